#pragma once

namespace Orvane::MMO {

/// Lets content and the server program name the database service and its back-ends.
void RegisterDatabaseServiceTypes();

} // namespace Orvane::MMO
