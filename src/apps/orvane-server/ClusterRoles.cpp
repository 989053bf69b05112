/*
 * Starts the central server and the map spawn server in this process, as the settings ask.
 * StartClusterRoles copies the settings to the shared server instance, obtains a database client
 * if the central server needs one, then starts the central server and after it the spawner. Both
 * need the cluster's connect key, so EnsureClusterConnectKey has to run on the settings first. A
 * server that cannot listen is logged with its port and reason, and the program is told to quit.
 */
#include "apps/orvane-server/ClusterRoles.h"
#include "apps/orvane-server/ServerInstance.h"

#include "core/GenericUtils.h"
#include "engine/base/Files.h"
#include "engine/scene/Application.h"
#include "mmo/servers/MMOServerInstance.h"
#include "mmo/servers/MapSpawnNetworkManager.h"
#include "mmo/servers/central/CentralNetworkManager.h"
#include "mmo/servers/config/ProcessArguments.h"

#include <fmt/ranges.h>

namespace Orvane::Server {
namespace {

constexpr int CLUSTER_KEY_LENGTH = 48;

/// Why the server could not have its port, in the system's words.
std::string_view WhyNotListening(const Engine::NetServer& server) {
    // With no reason from the system, the port number itself is taken to be at fault.
    return server.ListenFailure().empty() ? std::string_view("it is not a port to listen on") : server.ListenFailure();
}

// Opens two ports, one for players and one for the cluster, and returns null unless both are
// listening. The instance must already hold the web socket settings and the database client, as
// both are read from it here.
MMO::CentralNetworkManager* StartCentral(const MMO::ServerSettings& settings, const MMO::MMOServerInstance& instance) {
    auto* central = World::Create("CentralServer")->AddComponent<MMO::CentralNetworkManager>();
    // The manager has to outlive a change of scene, since it serves for as long as the process
    // does.
    World::KeepAcrossScenes(central->Owner());
    central->networkPort = settings.centralPort;
    central->maxConnections = settings.centralMaxConnections;
    GuardPlaces(settings, LoginStep::Typed, central->Server());
    central->clusterServerPort = settings.clusterPort;
    // An absent key makes value() throw, which EnsureClusterConnectKey rules out beforehand.
    central->clusterConnectKey = settings.secrets.clusterConnectKey.value();
    UseWebSocketSettings(instance, *central);
    central->SetDatabaseClient(instance.DatabaseClient());
    if (!central->StartServer()) {
        Log::Error(MMO::CentralNetworkManager::LogTag,
                   "Cannot listen on port {} and cluster port {}: port {} cannot be had ({})", settings.centralPort,
                   settings.clusterPort, settings.centralPort, WhyNotListening(central->Server()));
        return nullptr;
    }
    // StartServer can succeed while the cluster port is taken, so that port is checked by itself.
    if (!central->Cluster().IsRunning()) {
        Log::Error(MMO::CentralNetworkManager::LogTag,
                   "Cannot listen on port {} and cluster port {}: cluster port {} cannot be had ({})",
                   settings.centralPort, settings.clusterPort, settings.clusterPort,
                   WhyNotListening(central->Cluster().Server()));
        return nullptr;
    }
    Log::Info(MMO::CentralNetworkManager::LogTag, "Serving players on port {} over {} and the cluster on port {}",
              settings.centralPort, TransportName(*central), settings.clusterPort);
    return central;
}

// Sets up the server that launches map servers. Most of the work is composing their command line
// and environment, because a child process sees none of these settings otherwise.
MMO::MapSpawnNetworkManager* StartMapSpawn(const MMO::ServerSettings& settings) {
    namespace Args = MMO::ProcessArguments;
    auto* spawner = World::Create("MapSpawnServer")->AddComponent<MMO::MapSpawnNetworkManager>();
    World::KeepAcrossScenes(spawner->Owner());
    spawner->networkPort = settings.mapSpawnPort;
    spawner->clusterServerAddress = settings.centralAddress;
    spawner->clusterServerPort = settings.clusterPort;
    spawner->clusterConnectKey = settings.secrets.clusterConnectKey.value();
    // A refusal that is final leaves this process nothing to wait for, so it stops with a failure
    // code.
    spawner->Cluster().onRefusedForGood = [] { AskToStopWith(EXIT_FAILURE); };
    spawner->machineAddress = settings.machineAddress;
    if (settings.spawnExePath.empty()) {
        // This very program, which needs no batch-mode switch.
        spawner->exePath = (Engine::Files::ProgramFolder() / "orvane-server").string();
        spawner->batchModeArguments.clear();
    } else {
        spawner->exePath = settings.spawnExePath;
    }
    spawner->notSpawnInBatchMode = settings.notSpawnInBatchMode;
    spawner->startPort = settings.spawnStartPort;
    spawner->spawnMaps = settings.spawnMaps;
    spawner->mapsUseWebSocket = settings.useWebSocket;
    // Options that take a value are followed by it as an element of its own; the switches added
    // below stand alone.
    spawner->childArguments = {std::string(Args::ARG_DATABASE_ADDRESS),
                               settings.databaseManagerAddress,
                               std::string(Args::ARG_DATABASE_PORT),
                               std::to_string(settings.databaseManagerPort),
                               std::string(Args::ARG_GUILD_WAR_SERVICE_URL),
                               settings.guildWarServiceUrl,
                               std::string(Args::ARG_GUILD_WAR_SERVICE_URL_FOR_CLIENT),
                               settings.guildWarServiceUrlForClient,
                               std::string(Args::ARG_MAX_CONNECTIONS_PER_ADDRESS),
                               std::to_string(settings.maxConnectionsPerAddress)};
    // Its map servers take players the way the central server does; the certificate's password is among the secrets.
    if (settings.useWebSocket) {
        spawner->childArguments.emplace_back(Args::ARG_USE_WEB_SOCKET);
    }
    if (settings.webSocketSecure) {
        spawner->childArguments.emplace_back(Args::ARG_WEB_SOCKET_SECURE);
    }
    if (!settings.webSocketCertPath.empty()) {
        // The path is made absolute because a child may run in another working folder:
        // certs/a.pem, given in /srv, becomes /srv/certs/a.pem.
        spawner->childArguments.insert(spawner->childArguments.end(),
                                       {std::string(Args::ARG_WEB_SOCKET_CERT_PATH),
                                        std::filesystem::absolute(settings.webSocketCertPath).string()});
    }
    if (settings.useCustomDatabaseClient) {
        spawner->childArguments.emplace_back(Args::ARG_USE_CUSTOM_DATABASE_CLIENT);
    }
    // Its map servers serve the same content as the rest of the cluster, wherever they are started from.
    if (!settings.contentFolders.empty()) {
        // All folders travel as one argument, joined by a bar: /srv/base and /srv/extra become
        // /srv/base|/srv/extra.
        std::vector<std::string> folders;
        for (const std::string& folder : settings.contentFolders) {
            folders.push_back(std::filesystem::absolute(folder).string());
        }
        spawner->childArguments.insert(spawner->childArguments.end(), {std::string(Args::ARG_CONTENT_FOLDERS),
                                                                       fmt::format("{}", fmt::join(folders, "|"))});
    }
    // The secrets go by environment and not with the arguments above, which a process list would
    // show.
    spawner->childEnvironment = settings.secrets.Environment();
    if (!spawner->StartServer()) {
        Log::Error(MMO::MapSpawnNetworkManager::LogTag, "Cannot listen on port {} ({})", settings.mapSpawnPort,
                   WhyNotListening(spawner->Server()));
        return nullptr;
    }
    Log::Info(MMO::MapSpawnNetworkManager::LogTag, "Joining the cluster at {}:{}", settings.centralAddress,
              settings.clusterPort);
    return spawner;
}

} // namespace

// First step of the settings' way to a server: from the settings to the instance. An absent
// certificate password becomes an empty string.
void UseWebSocketSettings(const MMO::ServerSettings& settings, MMO::MMOServerInstance& instance) {
    instance.useWebSocket = settings.useWebSocket;
    instance.webSocketSecure = settings.webSocketSecure;
    instance.webSocketCertPath = settings.webSocketCertPath;
    instance.webSocketCertPassword = settings.secrets.webSocketCertPassword.value_or(std::string());
}

// Second step, from the instance to a manager. It belongs after the first step and before the
// manager's StartServer.
void UseWebSocketSettings(const MMO::MMOServerInstance& instance, Engine::NetManager& manager) {
    manager.useWebSocket = instance.UseWebSocket();
    manager.webSocketSecure = instance.WebSocketSecure();
    manager.webSocketCertPath = instance.WebSocketCertificateFilePath();
    manager.webSocketCertPassword = instance.WebSocketCertificatePassword();
}

// Limits how long a connection may hold a place without logging in, and how many places one
// address may hold. The step tells whether the client logs in by itself or a person has to type.
void GuardPlaces(const MMO::ServerSettings& settings, LoginStep step, Engine::NetServer& server) {
    // A client that logs in at once has done so within a few seconds, or is no player. A player at the login screen
    // may take a while to type, and to register first; under a crowd the newest take the oldest newcomers' places
    // whatever this is.
    constexpr float AT_ONCE_SECONDS = 5;
    constexpr float TYPED_SECONDS = 120;
    server.loginSeconds = step == LoginStep::AtOnce ? AT_ONCE_SECONDS : TYPED_SECONDS;
    server.maxConnectionsPerAddress = settings.maxConnectionsPerAddress;
}

// Reads the flags of the manager's server, not the manager's own fields, so StartCentral asks for
// the name once the server has started. The secure flag counts just when web sockets are on;
// otherwise the answer is UDP.
std::string_view TransportName(const Engine::NetManager& manager) {
    return !manager.Server().useWebSocket     ? "UDP"
           : manager.Server().webSocketSecure ? "secure web sockets"
                                              : "web sockets";
}

// Leaves a key that is set as it is, and asks for none if neither cluster role starts here. A
// process with both roles makes up its own key; one with a single role throws, because the other
// process could not learn a key made up here.
void EnsureClusterConnectKey(MMO::ServerSettings& settings) {
    if (settings.secrets.clusterConnectKey || (!settings.startCentralServer && !settings.startMapSpawnServer)) {
        return;
    }
    if (settings.startCentralServer && settings.startMapSpawnServer) {
        // The whole cluster in one process: its own children receive the key in their environment.
        settings.secrets.clusterConnectKey = GenericUtils::GetUniqueId(CLUSTER_KEY_LENGTH);
        return;
    }
    throw MMO::ServerConfigError(
        fmt::format("The cluster needs its connect key: set {} or the member clusterConnectKey",
                    MMO::ServerSecrets::CLUSTER_CONNECT_KEY));
}

// The settings are taken by value because the coroutine may be suspended at co_await, when a
// caller's object could already be gone.
Task<> StartClusterRoles(MMO::ServerSettings settings, Ref<MMO::DatabaseNetworkManager> service) {
    MMO::MMOServerInstance* instance = ServerInstance(settings);
    if (!instance) {
        Engine::Application::Quit(EXIT_FAILURE);
        co_return;
    }
    UseWebSocketSettings(settings, *instance);
    instance->databaseOptionIndex = settings.databaseOptionIndex;
    instance->databaseDisableCacheReading = settings.databaseDisableCacheReading;
    instance->startCentralOnAwake = settings.startCentralServer;
    instance->startMapSpawnOnAwake = settings.startMapSpawnServer;
    instance->startDatabaseOnAwake = settings.startDatabaseServer;

    if (settings.startCentralServer) {
        // A custom client needs no database manager, so the connection is skipped.
        if (!instance->useCustomDatabaseClient) {
            // Its own service's manager is also its client, by way of the same process; another process's is reached
            // by a client of its own.
            instance->databaseNetworkManager = co_await ConnectToDatabaseService(settings, *instance, service);
            if (!instance->databaseNetworkManager) {
                co_return;
            }
        }
        // Comes after the database connection, since StartCentral hands the instance's database
        // client to the new server.
        instance->centralNetworkManager = StartCentral(settings, *instance);
        if (!instance->centralNetworkManager) {
            Engine::Application::Quit(EXIT_FAILURE);
            co_return;
        }
    }
    // The spawner comes second, so in a process with both roles the cluster port is already open
    // when it joins.
    if (settings.startMapSpawnServer) {
        instance->mapSpawnNetworkManager = StartMapSpawn(settings);
        // The central server may be running by now; quitting ends it too, so the process does not
        // go on with half its roles.
        if (!instance->mapSpawnNetworkManager) {
            Engine::Application::Quit(EXIT_FAILURE);
        }
    }
}

} // namespace Orvane::Server
