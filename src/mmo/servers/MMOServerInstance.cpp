/*
 * Sets up the single server instance of a process and gives access to the managers it refers to.
 * On creation the first instance claims the static _singleton, makes its object tree outlast scene
 * changes, and looks for a custom database client on the source object. A later instance destroys
 * its own object before doing any of this. On destruction the claim is given up, so another
 * instance can take it.
 */
#include "mmo/servers/MMOServerInstance.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "mmo/servers/MapSpawnNetworkManager.h"
#include "mmo/servers/central/CentralNetworkManager.h"
#include "mmo/servers/map/MapNetworkManager.h"

namespace Orvane::MMO {

// webSocketCertPassword is deliberately absent from these fields, in keeping with its rule as a
// secret.
void MMOServerInstance::Describe(TypeBuilder<MMOServerInstance>& type) {
    type.Field("centralNetworkManager", &MMOServerInstance::centralNetworkManager);
    type.Field("mapSpawnNetworkManager", &MMOServerInstance::mapSpawnNetworkManager);
    type.Field("mapNetworkManager", &MMOServerInstance::mapNetworkManager);
    type.Field("databaseNetworkManager", &MMOServerInstance::databaseNetworkManager);
    type.Field("useCustomDatabaseClient", &MMOServerInstance::useCustomDatabaseClient);
    type.Field("customDatabaseClientSource", &MMOServerInstance::customDatabaseClientSource);
    type.Field("useWebSocket", &MMOServerInstance::useWebSocket);
    type.Field("webSocketSecure", &MMOServerInstance::webSocketSecure);
    type.Field("webSocketCertPath", &MMOServerInstance::webSocketCertPath);
    type.Field("startCentralOnAwake", &MMOServerInstance::startCentralOnAwake);
    type.Field("startMapSpawnOnAwake", &MMOServerInstance::startMapSpawnOnAwake);
    type.Field("startDatabaseOnAwake", &MMOServerInstance::startDatabaseOnAwake);
    type.Field("startMapOnAwake", &MMOServerInstance::startMapOnAwake);
    type.Field("startingMap", &MMOServerInstance::startingMap);
    type.Field("databaseOptionIndex", &MMOServerInstance::databaseOptionIndex);
    type.Field("databaseDisableCacheReading", &MMOServerInstance::databaseDisableCacheReading);
}

CentralNetworkManager* MMOServerInstance::CentralNetworkManager() const {
    return centralNetworkManager.Get();
}

MapSpawnNetworkManager* MMOServerInstance::MapSpawnNetworkManager() const {
    return mapSpawnNetworkManager.Get();
}

MapNetworkManager* MMOServerInstance::MapNetworkManager() const {
    return mapNetworkManager.Get();
}

LogGUI* MMOServerInstance::CacheLogGUI() {
    // When the object has no console, nothing is kept, so each call looks again and returns null;
    // callers must check, as OnCreate does.
    if (!cacheLogGUI) {
        cacheLogGUI = Owner().GetComponent<LogGUI>();
    }
    return cacheLogGUI.Get();
}

void MMOServerInstance::OnCreate() {
    if (_singleton && _singleton.Get() != this) {
        // Destroys the whole object and not only this component; returning at once leaves the
        // first instance's claim untouched.
        Engine::Destroy(&Owner());
        return;
    }
    Engine::World::KeepAcrossScenes(Owner().Root());
    _singleton = this;
    if (!customDatabaseClientSource) {
        customDatabaseClientSource = &Owner();
    }
    customDatabaseClient = nullptr;
    // The first component that implements IDatabaseClient wins, in component order. With none, the
    // client stays null, and DatabaseClient returns null while useCustomDatabaseClient is set.
    for (const std::unique_ptr<Engine::Component>& component : customDatabaseClientSource->Components()) {
        if (auto* client = dynamic_cast<IDatabaseClient*>(component.get())) {
            customDatabaseClient = client;
            break;
        }
    }
    // A server has no screen for its console.
    if (LogGUI* console = CacheLogGUI()) {
        console->SetEnabled(false);
    }
}

void MMOServerInstance::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the claim of the first.
    if (_singleton.Get() == this) {
        _singleton = nullptr;
    }
}

} // namespace Orvane::MMO
