#pragma once

#include "core/Vocabulary.h"
#include "core/logging/LogGUI.h"
#include "engine/scene/Component.h"
#include "gamedata/Forward.h"
#include "mmo/database/service/DatabaseNetworkManager.h"

namespace Orvane::MMO {

class CentralNetworkManager;
class MapNetworkManager;
class MapSpawnNetworkManager;

/// The one of each server process: it holds the process's managers, chooses the database that its servers use, the
/// database service's client unless a custom one is asked for, and carries the web-socket settings with which its
/// central and map servers take players.
class MMOServerInstance : public Engine::Component {
public:
    Ref<CentralNetworkManager> centralNetworkManager;
    Ref<MapSpawnNetworkManager> mapSpawnNetworkManager;
    /// The server of the process's map, in a map server's process.
    Ref<MapNetworkManager> mapNetworkManager;
    /// The database service's manager in the role of its client, or the service itself in its own process.
    Ref<DatabaseNetworkManager> databaseNetworkManager;
    bool useCustomDatabaseClient = false;
    /// Where the custom client is found; this instance's own object when unset.
    Ref<Engine::SceneObject> customDatabaseClientSource;
    bool useWebSocket = false;
    bool webSocketSecure = false;
    std::string webSocketCertPath;
    /// A secret: no built-in value, and never logged.
    std::string webSocketCertPassword;
    /// The log console of this instance's own object, kept once found.
    Ref<LogGUI> cacheLogGUI;
    bool startCentralOnAwake = false;
    bool startMapSpawnOnAwake = false;
    bool startDatabaseOnAwake = false;
    bool startMapOnAwake = false;
    /// The map that a map server's process serves.
    BaseMapInfo* startingMap = nullptr;
    int32_t databaseOptionIndex = 0;
    bool databaseDisableCacheReading = false;
    /// Found on the source object once, at creation.
    Engine::Ref<IDatabaseClient> customDatabaseClient;

    static void Describe(TypeBuilder<MMOServerInstance>& type);

    /// The first one made; a later one removes itself.
    static MMOServerInstance* Singleton() { return _singleton.Get(); }

    CentralNetworkManager* CentralNetworkManager() const;
    MapSpawnNetworkManager* MapSpawnNetworkManager() const;
    MapNetworkManager* MapNetworkManager() const;
    /// Read on every use, so that a change of `useCustomDatabaseClient` holds from the next.
    IDatabaseClient* DatabaseClient() const {
        return useCustomDatabaseClient ? customDatabaseClient.Get()
                                       : static_cast<IDatabaseClient*>(databaseNetworkManager.Get());
    }
    bool UseWebSocket() const { return useWebSocket; }
    bool WebSocketSecure() const { return webSocketSecure; }
    const std::string& WebSocketCertificateFilePath() const { return webSocketCertPath; }
    const std::string& WebSocketCertificatePassword() const { return webSocketCertPassword; }
    /// Looked up on first use, and again once the kept one has gone.
    LogGUI* CacheLogGUI();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline Ref<MMOServerInstance> _singleton;
};

} // namespace Orvane::MMO
