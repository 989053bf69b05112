#pragma once

namespace Orvane::MMO {

/// Lets content name the database back-ends and the password setup.
void RegisterDatabaseStoreTypes();

} // namespace Orvane::MMO
