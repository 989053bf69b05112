#pragma once

#include "core/Vocabulary.h"
#include "engine/net/NetManager.h"
#include "mmo/servers/ConcurrentCollections.h"
#include "mmo/servers/cluster/ClusterClient.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>

namespace Orvane::MMO {

/// Starts map servers: one for each map it serves once it has joined the cluster, and an instance whenever the central
/// server asks for one. Each child is started from an argument vector, never through a shell, and receives its
/// secrets in its environment, never on its command line. A port that cannot be had, as one that another program holds,
/// is passed by while it cannot. Children are reaped each frame; an ordinary map's server starts again after a pause
/// that grows while it keeps failing, at once on another port when its own could not be had, and not again once it has
/// failed MAX_START_FAILURES times in a row; an instance's never does. A clean ends them all, and they end with this
/// process in any case.
class MapSpawnNetworkManager : public Engine::NetManager, public IAppServer {
public:
    static constexpr std::string_view LogTag = "MapSpawnNetworkManager";
    static constexpr double FIRST_RESTART_SECONDS = 1;
    static constexpr double LONGEST_RESTART_SECONDS = 30;
    /// A child that ran this long counts as healthy: its next failure waits the shortest pause again.
    static constexpr double HEALTHY_SECONDS = 60;
    /// Ends of a map's server in a row, each before it had run HEALTHY_SECONDS, after which the map is not started
    /// again and the operator is told why. The other maps are served as before.
    static constexpr int MAX_START_FAILURES = 5;
    /// How long a clean lets its children end before it kills them. It waits for them without holding the frame.
    static constexpr double STOP_GRACE_SECONDS = 5;

    std::string clusterServerAddress = "127.0.0.1";
    int32_t clusterServerPort = 6010;
    std::string machineAddress = "127.0.0.1";
    std::string exePath = "./Build.exe";
    bool notSpawnInBatchMode = false;
    int32_t startPort = 8000;
    std::string batchModeArguments = "-headless";
    bool isOverrideExePath = false;
    std::string overrideExePath = "./Build.exe";
    bool editorNotSpawnInBatchMode = false;

    /// The maps whose servers it keeps running; empty for every ordinary map of the game.
    std::vector<std::string> spawnMaps;
    /// Given to every child after its own options, such as where the database service is.
    std::vector<std::string> childArguments;
    /// "NAME=value" entries added to every child's environment: its secrets.
    std::vector<std::string> childEnvironment;
    /// What the central server's cluster endpoint asks of every peer.
    std::string clusterConnectKey;
    /// Whether its map servers take players over web sockets, whose ports are TCP ones.
    bool mapsUseWebSocket = false;

    static void Describe(TypeBuilder<MapSpawnNetworkManager>& type);

    MapSpawnNetworkManager();
    ~MapSpawnNetworkManager() override;

    std::string ClusterServerAddress() const override { return clusterServerAddress; }
    int32_t ClusterServerPort() const override { return clusterServerPort; }
    std::string AppAddress() const override { return machineAddress; }
    int32_t AppPort() const override { return networkPort; }
    std::string AppExtra() const override { return {}; }
    CentralServerPeerType PeerType() const override { return CentralServerPeerType::MapSpawnServer; }

    std::string ExePath() const { return exePath; }
    bool NotSpawnInBatchMode() const { return notSpawnInBatchMode; }

    /// Uses the plain transport and takes any number of connections.
    virtual void Initialize();
    /// Ends every child it started and returns to its first state.
    virtual void Clean();
    void OnResponseAppServerRegister(Engine::AckResponseCode responseCode);
    void FreePort(int32_t port);

    ClusterClient& Cluster() { return *_clusterClient; }
    /// The children that run, or have ended and wait to be reaped.
    std::vector<int32_t> Processes() const { return _processes.Snapshot(); }
    /// The process of the map's server, if one runs; 0 when none.
    int32_t ProcessOfMap(const std::string& mapId) const;
    int32_t PortCounter() const { return _portCounter; }
    int32_t SpawningPort() const { return _spawningPort; }
    size_t FreePortCount() const { return _freePorts.Count(); }
    size_t RestartingSceneCount() const { return _restartingScenes.Count(); }
    /// The ports of the range that could not be had when last tried, each with the system's reason; passed by until
    /// they can.
    const std::map<int32_t, std::string>& HeldPorts() const { return _heldPorts; }
    /// Whether the map's server is no longer started, after it failed MAX_START_FAILURES times in a row.
    bool HasGivenUp(const std::string& mapId) const;
    /// The children that a clean asked to end and that have not yet ended or been killed. A process that stops waits
    /// for them to reach none, its frame going on, so that they can still save their players through it.
    int EndingCount() const { return _ending->load(); }

    /// Starts the server of a map or an instance. Returns the code of the outcome: NONE when it was started.
    UITextKeys SpawnMap(const RequestSpawnMapMessage& request);

protected:
    void RegisterMessages() override;
    void OnBeforeStart() override { Initialize(); }
    void OnStartServer() override;
    void OnStopServer() override;
    void OnStartClient(Engine::NetClient& client) override;
    void OnStopClient() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    void HandleRequestSpawnMap(Engine::RequestContext context, RequestSpawnMapMessage request,
                               Engine::RequestResult<ResponseSpawnMapMessage> result);

private:
    struct Child {
        std::string mapId;
        std::string instanceId;
        int32_t port = 0;
        double startedAt = 0;
    };

    /// The first port that can be had: one given back, one that was held and has been let go, else the next of the
    /// range. 0 when none is left.
    int32_t TakePort();
    /// Whether the port can be had now; if not, it is held, with the reason.
    bool CanHave(int32_t port);
    /// Counts a failure of the map's server. False, once the operator has been told, when it is not to start again.
    bool MayStartAgain(const std::string& mapId, const std::string& why);
    std::vector<std::string> ChildArguments(const RequestSpawnMapMessage& request, int32_t port) const;
    /// The child's process id, or 0 when it could not be started.
    int32_t Launch(const std::vector<std::string>& arguments) const;
    void Reap();
    /// Asks each child to end and forgets it; those that have not ended after the grace are killed.
    void EndChildren();
    void RestartDueMaps();
    std::vector<std::string> MapsToServe() const;

    std::unique_ptr<ClusterClient> _clusterClient;
    int32_t _spawningPort = -1;
    int32_t _portCounter = -1;
    ConcurrentQueue<int32_t> _freePorts;
    ConcurrentQueue<std::function<void()>> _mainThreadActions;
    ConcurrentSet<int32_t> _processes;
    ConcurrentQueue<std::string> _restartingScenes;

    std::map<int32_t, Child> _children;
    /// When each map that waits to start again may do so, and its pause after the next failure.
    std::map<std::string, double> _restartAt;
    std::map<std::string, double> _restartPause;
    /// The failures of each map's server in a row; a map that has reached MAX_START_FAILURES is not started again.
    std::map<std::string, int> _startFailures;
    std::map<int32_t, std::string> _heldPorts;
    bool _hasSpawnedMaps = false;
    /// Shared with the threads that wait for ending children, which may outlive the manager.
    std::shared_ptr<std::atomic<int>> _ending = std::make_shared<std::atomic<int>>(0);
};

} // namespace Orvane::MMO
