#pragma once

#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/servers/config/ServerConfig.h"

namespace Orvane::Server {

/// Puts the database service on its own object, with both back-ends, and starts it serving as the settings say.
/// Returns null, having logged why, when it cannot listen.
MMO::DatabaseNetworkManager* StartDatabaseService(const MMO::ServerSettings& settings);

} // namespace Orvane::Server
