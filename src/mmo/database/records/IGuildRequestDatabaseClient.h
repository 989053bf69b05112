#pragma once

#include "mmo/database/records/DatabaseRequestTypes.h"

namespace Orvane::MMO {

/// The requests to join a guild and the guild search, with the same contract as IDatabaseClient, apart from it so that
/// IDatabaseClient keeps the operations that every database client shares.
class IGuildRequestDatabaseClient {
public:
    virtual ~IGuildRequestDatabaseClient() = default;

    ORVANE_GUILD_REQUEST_DATABASE_REQUESTS(ORVANE_DECLARE_DATABASE_OPERATION)
};

} // namespace Orvane::MMO
