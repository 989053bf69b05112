#pragma once

#include "engine/net/NetManager.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/servers/MMOServerInstance.h"
#include "mmo/servers/config/ServerConfig.h"

namespace Orvane::Server {

/// Starts the central server and the map-spawn server that the settings ask for, in that order, once the database
/// is reachable: through the service of this process when it runs one, else through a client that keeps trying
/// each second until it gets through. Stops the program, having said why, when a role cannot start.
Task<> StartClusterRoles(MMO::ServerSettings settings, Ref<MMO::DatabaseNetworkManager> service);

/// The cluster's connect key, made for this run when one process is the whole cluster and no key was given.
/// Throws a ServerConfigError when a role that needs it has none.
void EnsureClusterConnectKey(MMO::ServerSettings& settings);

/// How the servers of the process that players connect to listen: UDP, or web sockets with their certificate. The
/// process's server instance carries them.
void UseWebSocketSettings(const MMO::ServerSettings& settings, MMO::MMOServerInstance& instance);
/// A server that players connect to listens as its process's server instance says.
void UseWebSocketSettings(const MMO::MMOServerInstance& instance, Engine::NetManager& manager);
/// How a server that players log in to waits for their logins.
enum class LoginStep {
    /// The client logs in as soon as it is connected, as at a map server.
    AtOnce,
    /// Its player types a name and a password first, or registers, as at the central server.
    Typed,
};
/// A server that players log in to keeps a share of its places for those who have, drops those who take too long, and
/// takes only so many newcomers from one address.
void GuardPlaces(const MMO::ServerSettings& settings, LoginStep step, Engine::NetServer& server);
/// The transport that a server listens on, in words for the log.
std::string_view TransportName(const Engine::NetManager& manager);

} // namespace Orvane::Server
