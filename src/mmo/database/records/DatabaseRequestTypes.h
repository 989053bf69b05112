#pragma once

#include "engine/base/Task.h"
#include "engine/net/messaging/Requests.h"
#include "mmo/database/records/DatabaseApiResult.h"
#include "mmo/database/records/DatabaseRecords.h"
#include "mmo/database/records/DatabaseRequestTable.h"

#include <string_view>

/// The id of each database request, under Request followed by its handler's name: `RequestValidateUserLogin` is 1.
namespace Orvane::MMO::DatabaseRequestTypes {

#define ORVANE_DEFINE_DATABASE_REQUEST_ID(id, name, operation, RequestRecord, ResponseRecord)                          \
    inline constexpr uint16_t Request##name = id;
ORVANE_ALL_DATABASE_REQUESTS(ORVANE_DEFINE_DATABASE_REQUEST_ID)
#undef ORVANE_DEFINE_DATABASE_REQUEST_ID

} // namespace Orvane::MMO::DatabaseRequestTypes

/// Each database request's id together with its records, under its handler's name: `DatabaseRequests::GetGold`.
namespace Orvane::MMO::DatabaseRequests {

#define ORVANE_DEFINE_DATABASE_REQUEST(id, name, operation, RequestRecord, ResponseRecord)                             \
    inline constexpr Engine::RequestType<RequestRecord, ResponseRecord> name{DatabaseRequestTypes::Request##name};
ORVANE_ALL_DATABASE_REQUESTS(ORVANE_DEFINE_DATABASE_REQUEST)
#undef ORVANE_DEFINE_DATABASE_REQUEST

} // namespace Orvane::MMO::DatabaseRequests

namespace Orvane::MMO {

/// A row of the table as names, for what is looked up by name: logs, paths of the HTTP database API.
struct DatabaseRequestRow {
    uint16_t id = 0;
    std::string_view handler;
    /// Empty where no client operation sends the request.
    std::string_view operation;
};

#define ORVANE_DATABASE_REQUEST_ROW(id, name, operation, RequestRecord, ResponseRecord) {id, #name, #operation},
/// The requests of IDatabaseClient's service: its operations in their order, then the two that no operation sends.
inline constexpr DatabaseRequestRow DATABASE_REQUEST_ROWS[] = {ORVANE_DATABASE_REQUESTS(ORVANE_DATABASE_REQUEST_ROW)};
/// The requests of IGuildRequestDatabaseClient, in its order.
inline constexpr DatabaseRequestRow GUILD_REQUEST_DATABASE_REQUEST_ROWS[] = {
    ORVANE_GUILD_REQUEST_DATABASE_REQUESTS(ORVANE_DATABASE_REQUEST_ROW)};
#undef ORVANE_DATABASE_REQUEST_ROW

} // namespace Orvane::MMO

// What a row becomes in the service and the clients, shown for ROW(4, GetGold, GetGoldAsync, GetGoldReq, GoldResp).

/// Engine::Task<DatabaseApiResultOf<GoldResp>> GetGoldAsync(GetGoldReq request); DatabaseApiResult for an
/// empty answer.
#define ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord)                                  \
    Engine::Task<DatabaseApiResultOf<ResponseRecord>> operation(RequestRecord request)

#define ORVANE_DECLARE_DATABASE_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                          \
    virtual ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord) = 0;

/// For the header of a client: `ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_OVERRIDE_DATABASE_OPERATION)`.
#define ORVANE_OVERRIDE_DATABASE_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                         \
    ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord) override;

/// Engine::Task<> GetGold(Engine::RequestContext requestHandler, GetGoldReq request,
/// Engine::RequestResult<GoldResp> result): starts the work and answers through the result, now or later.
#define ORVANE_DATABASE_HANDLER_SIGNATURE(name, RequestRecord, ResponseRecord)                                         \
    Engine::Task<> name(Engine::RequestContext requestHandler, RequestRecord request,                                  \
                        Engine::RequestResult<ResponseRecord> result)

/// For the header of the service: `ORVANE_ALL_DATABASE_REQUESTS(ORVANE_DECLARE_DATABASE_HANDLER)`.
#define ORVANE_DECLARE_DATABASE_HANDLER(id, name, operation, RequestRecord, ResponseRecord)                            \
    ORVANE_DATABASE_HANDLER_SIGNATURE(name, RequestRecord, ResponseRecord);
