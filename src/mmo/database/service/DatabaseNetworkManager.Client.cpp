#include "mmo/database/service/DatabaseNetworkManager.h"

namespace Orvane::MMO {
namespace {

void LogFailedExchange(std::string_view functionName, Engine::AckResponseCode code) {
    Log::Error(DatabaseNetworkManager::LogTag, "Cannot {0} status: {1}", functionName, EnumName(code));
}

void LogNotConnected(std::string_view functionName) {
    Log::Error(DatabaseNetworkManager::LogTag, "Cannot {0}: not connected to the database service", functionName);
}

} // namespace

void DatabaseNetworkManager::Update() {
    NetManager::Update();
    if (IsServer() || !IsClientConnected() || Client().UnansweredSeconds() < SILENCE_SECONDS)
        return;
    // The requests on their way end as they do when the connection is lost: unanswered, for their callers to settle.
    Log::Warning(LogTag, "The database service no longer answers on this connection; connecting again");
    StopClient();
    StartClient();
}

template <class Request, class Response>
Engine::Task<DatabaseApiResultOf<Response>> DatabaseNetworkManager::SendRequest(Request request, uint16_t requestType,
                                                                                std::string_view functionName) {
    // Between losing the service and connecting again the request fails, as it would had the service not answered.
    if (!IsClient()) {
        LogNotConnected(functionName);
        co_return DatabaseApiResultOf<Response>{.IsError = true};
    }
    const std::string name(functionName);
    const auto outcome = co_await Client().Ask(Engine::RequestType<Request, Response>{requestType}, request,
                                               {.timeoutMilliseconds = requestTimeoutMilliseconds});
    if (!outcome.IsSuccess())
        LogFailedExchange(name, outcome.code);
    co_return DatabaseApiResultOf<Response>{.IsError = !outcome.IsSuccess(),
                                            .Response = outcome.response,
                                            .IsUnanswered = outcome.code == Engine::AckResponseCode::Timeout};
}

template <class Request>
Engine::Task<DatabaseApiResult> DatabaseNetworkManager::SendRequest(Request request, uint16_t requestType,
                                                                    std::string_view functionName) {
    if (!IsClient()) {
        LogNotConnected(functionName);
        co_return DatabaseApiResult{.IsError = true};
    }
    const std::string name(functionName);
    const auto outcome = co_await Client().Ask(Engine::RequestType<Request, Engine::EmptyMessage>{requestType}, request,
                                               {.timeoutMilliseconds = requestTimeoutMilliseconds});
    if (!outcome.IsSuccess())
        LogFailedExchange(name, outcome.code);
    co_return DatabaseApiResult{.IsError = !outcome.IsSuccess(),
                                .IsUnanswered = outcome.code == Engine::AckResponseCode::Timeout};
}

template <class Request, class Response>
Engine::Task<DatabaseApiResultFor<Response>>
DatabaseNetworkManager::SendOperation(Request request, uint16_t requestType, std::string_view functionName) {
    if constexpr (std::is_same_v<Response, Engine::EmptyMessage>)
        return SendRequest(std::move(request), requestType, functionName);
    else
        return SendRequest<Request, Response>(std::move(request), requestType, functionName);
}

// Each operation is its request sent under its id; the answer comes back unchanged.
#define ORVANE_DEFINE_DATABASE_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                           \
    ORVANE_DATABASE_OPERATION_SIGNATURE(DatabaseNetworkManager::operation, RequestRecord, ResponseRecord) {            \
        return SendOperation<RequestRecord, ResponseRecord>(std::move(request), DatabaseRequestTypes::Request##name,   \
                                                            #operation);                                               \
    }
ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_DEFINE_DATABASE_OPERATION)
ORVANE_GUILD_REQUEST_DATABASE_REQUESTS(ORVANE_DEFINE_DATABASE_OPERATION)
#undef ORVANE_DEFINE_DATABASE_OPERATION

} // namespace Orvane::MMO
