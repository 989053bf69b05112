/*
 * Brings up the server of one map as a coroutine: it checks the settings, prepares the process's
 * server instance, waits for the database client if one is needed, then builds the map manager and
 * starts it. The shared instance carries the starting map, the transport settings and the database
 * client from the early steps to the later ones. Everything is set on the manager before it starts
 * to listen. Failures found here are logged or passed on as a quit with a failing status.
 */
#include "apps/orvane-server/MapServerRole.h"

#include "apps/orvane-server/ClusterRoles.h"
#include "apps/orvane-server/ServerInstance.h"

#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/servers/MMOServerInstance.h"
#include "mmo/servers/map/MapNetworkManager.h"
#include "mmo/servers/map/MapServerAddOns.h"

namespace Orvane::Server {
namespace {

constexpr std::string_view LOG_TAG = "OrvaneServer";

} // namespace

// The settings are taken by value because the coroutine may be suspended while it connects, and a
// reference could outlive the caller's copy.
Task<> StartMapServerRole(MMO::ServerSettings settings) {
    // Checked first, as the at() further down would throw for an unknown map.
    if (!GameInstance::MapInfos.contains(settings.mapId)) {
        Log::Error(LOG_TAG, "The game has no map \"{}\": set -mapId to one of its maps", settings.mapId);
        Engine::Application::Quit(EXIT_FAILURE);
        co_return;
    }
    if (!settings.secrets.clusterConnectKey) {
        Log::Error(LOG_TAG, "The map server needs the cluster's connect key: set {}",
                   MMO::ServerSecrets::CLUSTER_CONNECT_KEY);
        Engine::Application::Quit(EXIT_FAILURE);
        co_return;
    }
    MMO::MMOServerInstance* instance = ServerInstance(settings);
    if (!instance) {
        Engine::Application::Quit(EXIT_FAILURE);
        co_return;
    }
    instance->startMapOnAwake = true;
    instance->startingMap = GameInstance::MapInfos.at(settings.mapId);
    UseWebSocketSettings(settings, *instance);
    // With a custom database client there is no service to reach, so the wait is skipped.
    if (!instance->useCustomDatabaseClient) {
        const Ref<MMO::DatabaseNetworkManager> client = co_await ConnectToDatabaseService(settings, *instance);
        if (!client) {
            co_return;
        }
        // A manager that the instance already holds is kept rather than replaced by this client.
        if (!instance->databaseNetworkManager) {
            instance->databaseNetworkManager = client.Get();
        }
    }

    Engine::SceneObject* owner = World::Create("MapServer");
    MMO::AddMapServerAddOns(*owner, settings);
    auto* map = owner->AddComponent<MMO::MapNetworkManager>();
    World::KeepAcrossScenes(map->Owner());
    map->networkPort = settings.mapPort;
    map->maxConnections = settings.mapMaxConnections;
    // A map server's clients log in as soon as they connect, hence AtOnce.
    GuardPlaces(settings, LoginStep::AtOnce, map->Server());
    // A crowded map's frame is mostly the sending of its players' states.
    map->Server().sendsOnItsOwnThread = true;
    map->clusterServerAddress = settings.centralAddress;
    map->clusterServerPort = settings.clusterPort;
    map->machineAddress = settings.machineAddress;
    map->clusterConnectKey = settings.secrets.clusterConnectKey.value();
    // Players may be on the map by the time this is called, so it asks for a stop instead of
    // quitting outright as the failures in this function do.
    map->Cluster().onRefusedForGood = [] { AskToStopWith(EXIT_FAILURE); };
    UseWebSocketSettings(*instance, *map);
    // Has to follow the connection above, which may be what gives the instance its client.
    map->SetDatabaseClient(instance->DatabaseClient());
    // The world is stepped once a tick, by the tick's time; a frame without a tick only reads the network and answers.
    map->simulatesOnTicks = true;
    // An empty id means an ordinary map, and the instance's position and rotation are then
    // ignored.
    if (!settings.instanceId.empty()) {
        map->SetMapInstanceId(settings.instanceId);
        map->SetMapInstanceWarpToPosition(
            {settings.instancePositionX, settings.instancePositionY, settings.instancePositionZ});
        map->SetMapInstanceWarpOverrideRotation(settings.instanceOverrideRotation);
        map->SetMapInstanceWarpToRotation(
            {settings.instanceRotationX, settings.instanceRotationY, settings.instanceRotationZ});
    }
    instance->mapNetworkManager = map;
    // The listen failure may be empty when the start fails for another reason, and the message
    // then leaves out the brackets.
    if (!map->StartMapServer(instance->startingMap->Id())) {
        const std::string& failure = map->Server().ListenFailure();
        Log::Error(MMO::MapNetworkManager::LogTag, "Cannot serve map \"{}\" on port {}{}", settings.mapId,
                   settings.mapPort, failure.empty() ? "" : " (" + failure + ")");
        Engine::Application::Quit(EXIT_FAILURE);
        co_return;
    }
    Log::Info(MMO::MapNetworkManager::LogTag, "Serving map \"{}\"{} on port {} over {}", settings.mapId,
              settings.instanceId.empty() ? "" : " as instance " + settings.instanceId, settings.mapPort,
              TransportName(*map));
}

} // namespace Orvane::Server
