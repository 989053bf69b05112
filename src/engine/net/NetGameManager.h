#pragma once

#include "engine/net/NetManager.h"
#include "engine/net/messaging/ThrottledLog.h"
#include "engine/net/objects/NetObjects.h"
#include "engine/net/objects/NetPlayers.h"
#include "engine/scene/Scenes.h"

namespace Orvane::Engine {

class InterestManager;

/// The server's answer to a client that enters the game.
struct EnterGameResponse : WireRecord<EnterGameResponse> {
    std::string sceneName;
    /// Counts the server's scenes, so that a late word about an earlier one can be told from one about this.
    uint32_t sceneNumber = 0;

    void Transfer(auto& wire) { wire.Values(sceneName, sceneNumber); }
};

/// What a client reports when it has loaded a scene.
struct ClientReadyRequest : WireRecord<ClientReadyRequest> {
    uint32_t sceneNumber = 0;

    void Transfer(auto& wire) { wire.Packed(sceneNumber); }
};

/// A manager with a scene that the clients follow, and objects in it that they see.
///
/// A client connects, enters the game, loads the scene named in the answer and reports that it is ready; only then
/// are objects spawned on it. After a scene change every client loads and reports again.
/// The manager's object survives scene changes.
class NetGameManager : public NetManager {
public:
    static constexpr RequestType<EmptyMessage, EnterGameResponse> ENTER_GAME{0};
    static constexpr RequestType<ClientReadyRequest, EmptyMessage> CLIENT_READY{1};

    /// (scene name, whether it is the online one, progress from 0 to 1).
    using SceneEvent = Event<const std::string&, bool, float>;

    /// Loaded when the server starts. With none the game plays in the world as it is, without scene objects.
    std::string onlineScene;
    /// Loaded when the game ends; none if empty.
    std::string offlineScene;
    /// Registered at every start.
    std::vector<NetIdentity*> spawnableTemplates;
    /// Otherwise a connected client waits until EnterGame is called.
    bool entersGameOnConnect = true;

    SceneEvent onLoadSceneStart;
    SceneEvent onLoadSceneProgress;
    SceneEvent onLoadSceneFinish;

    static void Describe(TypeBuilder<NetGameManager>& type);

    NetObjects& Objects() { return _objects; }
    const NetObjects& Objects() const { return _objects; }
    /// Empty on a client.
    NetPlayers& Players() { return _players; }
    /// The one on this object; a DistanceInterestManager is added if there is none.
    InterestManager& Interest();

    void EnterGame();
    /// Server only. Every object is despawned, and the server and its clients load the scene, even the same again.
    virtual void ServerSceneChange(const std::string& sceneName);

protected:
    void OnCreate() override;
    void RegisterMessages() override;
    void OnBeforeStart() override;
    void OnStartServer() override;
    void OnStopServer() override;
    void OnPeerConnected(ConnectionId connectionId) override;
    void OnPeerDisconnected(ConnectionId connectionId, DisconnectReason reason, SocketError socketError) override;
    void OnServerUpdate(const TickClock& updater) override;
    void OnStopClient() override;
    void OnClientConnected() override;
    void OnClientUpdate(const TickClock& updater) override;

    // A client's data for the server. The reader's bytes last until the routine is over. Answering false, or
    // throwing, refuses the client.
    virtual void SerializeEnterGameData(WireWriter& writer) {}
    virtual Task<bool> DeserializeEnterGameData(ConnectionId connectionId, WireReader reader) { co_return true; }
    virtual void SerializeClientReadyData(WireWriter& writer) {}
    virtual Task<bool> DeserializeClientReadyData(ConnectionId connectionId, WireReader reader) { co_return true; }

    virtual void HandleEnterGameResponse(const ResponseContext& responseHandler, AckResponseCode responseCode,
                                         const EnterGameResponse& response);
    virtual void HandleClientReadyResponse(AckResponseCode responseCode);
    /// On a client whose objects are all still there.
    virtual void HandleServerSceneChange(MessageContext& messageHandler);
    /// The server would not let the client in, or its scene cannot be loaded. This stops the client, or the host.
    virtual void OnClientConnectionRefused() { StopHost(); }

    /// The scene's own objects have been spawned.
    virtual void OnServerOnlineSceneLoaded() {}
    /// The ready data is written next.
    virtual void OnClientOnlineSceneLoaded() {}

private:
    Task<> HandleEnterGame(RequestContext context, EmptyMessage, RequestResult<EnterGameResponse> result);
    Task<> HandleClientReady(RequestContext context, ClientReadyRequest request, RequestResult<EmptyMessage> result);
    /// Moves a player on if it is at the stage expected.
    bool AdvancePlayer(ConnectionId connectionId, NetPlayer::Stage from, NetPlayer::Stage to);

    Task<> LoadServerScene(bool reload);
    Task<> FollowServerScene(EnterGameResponse scene, bool reload);
    Task<bool> LoadScene(std::string name, bool isOnline, bool reload);
    void EndGame();

    NetObjects _objects{*this};
    NetPlayers _players{*this};
    Ref<InterestManager> _interest;
    std::optional<SceneLoad> _lastLoad;
    Task<> _serverSceneRoutine;
    Task<> _clientSceneRoutine;
    uint32_t _sceneNumber = 0;
    bool _isServerSceneLoaded = false;
    ThrottledLog _refusalLog;
};

} // namespace Orvane::Engine
