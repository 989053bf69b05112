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

DatabaseOutcome DatabaseNetworkManager::OutcomeOf(Engine::AckResponseCode code, std::span<const uint8_t> mark) {
    switch (code) {
    case Engine::AckResponseCode::Success:
        return DatabaseOutcome::Done;
    case Engine::AckResponseCode::Unimplemented:
        // The service does not know the request, so it did nothing.
        return DatabaseOutcome::Refused;
    case Engine::AckResponseCode::Error:
        // Only the service's own mark tells a refusal: an error without it may be an answer that could not be read.
        return mark.size() == 1 && mark[0] == static_cast<uint8_t>(DatabaseOutcome::Refused) ? DatabaseOutcome::Refused
                                                                                             : DatabaseOutcome::Unknown;
    case Engine::AckResponseCode::Timeout:
        break;
    }
    return DatabaseOutcome::Unknown;
}

void DatabaseNetworkManager::Update() {
    NetManager::Update();
    if (IsServer() || !IsClientConnected() || Client().UnansweredSeconds() < SILENCE_SECONDS)
        return;
    // The requests on their way end as they do when the connection is lost: unanswered, for their callers to settle.
    Log::Warning(LogTag, "The database service no longer answers on this connection; connecting again");
    StopClient();
    StartClient();
}

Engine::Task<> DatabaseNetworkManager::KeepConnected(Ref<DatabaseNetworkManager> client) {
    while (client) {
        if (!client->IsClient()) {
            client->StartClient();
        }
        co_await Engine::UnscaledDelay(1);
    }
}

template <class Request, class Response>
Engine::Task<DatabaseApiResultOf<Response>> DatabaseNetworkManager::SendRequest(Request request, uint16_t requestType,
                                                                                std::string_view functionName) {
    // Between losing the service and connecting again the request is not sent, so it was not done.
    if (!IsClient()) {
        LogNotConnected(functionName);
        co_return DatabaseApiResultOf<Response>{.Outcome = DatabaseOutcome::Refused, .Error = "not connected"};
    }
    const std::string name(functionName);
    const auto outcome = co_await Client().Ask(Engine::RequestType<Request, Response>{requestType}, request,
                                               {.timeoutMilliseconds = requestTimeoutMilliseconds});
    if (!outcome.IsSuccess())
        LogFailedExchange(name, outcome.code);
    co_return DatabaseApiResultOf<Response>{.Outcome = OutcomeOf(outcome.code, outcome.context.extra),
                                            .Response = outcome.response};
}

// Each operation is its request sent under its id; the answer comes back unchanged.
#define ORVANE_DEFINE_DATABASE_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                           \
    ORVANE_DATABASE_OPERATION_SIGNATURE(DatabaseNetworkManager::operation, RequestRecord, ResponseRecord) {            \
        return SendRequest<RequestRecord, ResponseRecord>(std::move(request), DatabaseRequestTypes::Request##name,     \
                                                          #operation);                                                 \
    }
ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_DEFINE_DATABASE_OPERATION)
ORVANE_GUILD_REQUEST_DATABASE_REQUESTS(ORVANE_DEFINE_DATABASE_OPERATION)
ORVANE_MAP_DATABASE_REQUESTS(ORVANE_DEFINE_DATABASE_OPERATION)
#undef ORVANE_DEFINE_DATABASE_OPERATION

} // namespace Orvane::MMO
