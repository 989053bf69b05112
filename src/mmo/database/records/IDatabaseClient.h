#pragma once

#include "mmo/database/records/DatabaseRequestTypes.h"

namespace Orvane::MMO {

/// How the MMO servers reach their persistent data: one operation for each database request, each taking its record
/// by value. A failed exchange comes back as a reply that is Refused or Unknown, never as a thrown error; only an error
/// raised while sending reaches the caller's wait. Any number of operations may be in flight at once. It is implemented
/// by a Referable, and held across waits by a DatabaseClientRef.
class IDatabaseClient {
public:
    virtual ~IDatabaseClient() = default;

    /// Whether a request sent now goes to the database: false while a client that keeps a connection to it has none,
    /// when a request fails at once without having been done.
    virtual bool IsReachable() const { return true; }

    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_DECLARE_DATABASE_OPERATION)
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_DECLARE_DATABASE_OPERATION)
};

} // namespace Orvane::MMO
