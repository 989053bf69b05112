#pragma once

#include "core/Vocabulary.h"
#include "mmo/servers/config/ServerConfig.h"

namespace Orvane::Server {

/// Runs the server of one map, or of one instance of it, as the settings say: it reaches the database service through
/// a client that keeps trying each second, and joins the central server's cluster. Stops the program, having said why,
/// when the map is not one of the game's or its port is taken.
Task<> StartMapServerRole(MMO::ServerSettings settings);

} // namespace Orvane::Server
