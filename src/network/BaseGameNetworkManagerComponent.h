#pragma once

#include "core/Vocabulary.h"
#include "engine/net/NetBasics.h"

namespace Orvane::Engine {

class NetClient;
class WireReader;
class WireWriter;

} // namespace Orvane::Engine

namespace Orvane {

class BaseGameNetworkManager;

/// Named conditions, all of which must hold before the server spawns a map's world.
using ReadinessStates = OrderedMap<std::string, bool>;

/// An add-on beside the network manager. Each operation runs right after the manager's hook of the same name.
class BaseGameNetworkManagerComponent : public Component {
public:
    virtual void RegisterMessages(BaseGameNetworkManager& networkManager) {}
    virtual void Clean(BaseGameNetworkManager& networkManager) {}
    virtual void OnStartServer(BaseGameNetworkManager& networkManager) {}
    virtual void OnStopServer(BaseGameNetworkManager& networkManager) {}
    /// Before the new connection is sent the map and the time of day.
    virtual void OnPeerConnected(BaseGameNetworkManager& networkManager, Engine::ConnectionId connectionId) {}
    virtual void OnStartClient(BaseGameNetworkManager& networkManager, Engine::NetClient& client) {}
    virtual void OnStopClient(BaseGameNetworkManager& networkManager) {}
    virtual void InitPrefabs(BaseGameNetworkManager& networkManager) {}
    virtual void OnClientOnlineSceneLoaded(BaseGameNetworkManager& networkManager) {}
    virtual void OnServerOnlineSceneLoaded(BaseGameNetworkManager& networkManager) {}
    /// Reads exactly what WriteMapInfoExtra wrote.
    virtual void ReadMapInfoExtra(BaseGameNetworkManager& networkManager, Engine::WireReader& reader) {}
    virtual void WriteMapInfoExtra(BaseGameNetworkManager& networkManager, Engine::WireWriter& writer) {}
    virtual void UpdateReadyToInstantiateObjectsStates(BaseGameNetworkManager& networkManager,
                                                       ReadinessStates& readyToInstantiateObjectsStates) {}
};

} // namespace Orvane
