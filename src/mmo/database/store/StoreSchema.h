#pragma once

#include "mmo/database/store/StoreConnection.h"

namespace Orvane::MMO::StoreSchema {

/// The version that this program's schema has.
int LatestVersion();
/// The version the database holds, 0 for an empty one.
int CurrentVersion(StoreConnection& connection);
/// Brings the database to the latest version, one step in one transaction at a time, and returns that version.
/// A database from a newer program is refused, since this one would not know what its columns mean. What a step has
/// to say goes to the log under that tag.
int Migrate(StoreConnection& connection, std::string_view logTag);

} // namespace Orvane::MMO::StoreSchema
