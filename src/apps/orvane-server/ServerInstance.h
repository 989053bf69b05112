#pragma once

#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/servers/MMOServerInstance.h"
#include "mmo/servers/config/ServerConfig.h"

#include <optional>

namespace Orvane::Server {

/// Asks the process to stop in good order, as SIGTERM does, and then to end with the status: a failure, when a peer
/// refuses this server for good. The first status asked holds.
void AskToStopWith(int exitStatus);
/// The status that a stop was asked with; none when none was asked.
std::optional<int> AskedExitStatus();

/// The process's server instance, made at the first call. When the settings ask for a custom database client and the
/// process runs the central server or a map server, the REST database client sits on its object, with its address and
/// key from the server configuration file, and the servers use it in place of the database service. Null, having said
/// why, when that client has no key.
MMO::MMOServerInstance* ServerInstance(const MMO::ServerSettings& settings);

/// Connects this client of the database service, or a new one on the instance's object when none is given, and again
/// each second while it is not connected. Ends once it is connected, with null when it has gone meanwhile.
Task<Ref<MMO::DatabaseNetworkManager>> ConnectToDatabaseService(const MMO::ServerSettings& settings,
                                                                MMO::MMOServerInstance& instance,
                                                                Ref<MMO::DatabaseNetworkManager> client = {});

} // namespace Orvane::Server
