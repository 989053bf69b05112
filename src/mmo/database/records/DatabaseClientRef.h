#pragma once

#include "engine/base/Ref.h"
#include "mmo/database/records/IDatabaseClient.h"

namespace Orvane::MMO {

/// A database client held across waits. It looks the client up again at every use, so one that has been removed
/// meanwhile is never touched: an operation sent through it then answers Refused with GONE, since nothing was sent.
class DatabaseClientRef {
public:
    static constexpr std::string_view GONE = "the database client is gone";

    DatabaseClientRef() = default;
    DatabaseClientRef(std::nullptr_t) {}
    DatabaseClientRef(IDatabaseClient* client) : _client(client) {}

    /// The client for the current call; null once it has gone.
    IDatabaseClient* Get() const { return _client.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// False once the client has gone, as for one without a connection.
    bool IsReachable() const {
        const IDatabaseClient* client = Get();
        return client && client->IsReachable();
    }

#define ORVANE_DATABASE_CLIENT_REF_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                       \
    ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord) const {                              \
        if (IDatabaseClient* client = Get())                                                                           \
            return client->operation(std::move(request));                                                              \
        return Gone<ResponseRecord>();                                                                                 \
    }
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_DATABASE_CLIENT_REF_OPERATION)
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_DATABASE_CLIENT_REF_OPERATION)
#undef ORVANE_DATABASE_CLIENT_REF_OPERATION

private:
    template <class Response>
    static Engine::Task<DatabaseApiResultOf<Response>> Gone() {
        co_return DatabaseApiResultOf<Response>{.Outcome = DatabaseOutcome::Refused, .Error = std::string(GONE)};
    }

    Engine::Ref<IDatabaseClient> _client;
};

} // namespace Orvane::MMO
