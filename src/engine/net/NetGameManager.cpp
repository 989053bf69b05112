/*
 * Takes the server and its clients through the same scenes and marks a client ready only once its
 * scene is loaded. A client asks to enter, is answered with a scene name and number, loads that
 * scene in FollowServerScene and reports back with the number, while the server checks each step
 * against the player's stage. ServerSceneChange raises the number and starts the loading part
 * again, so that reports about an earlier scene can be told apart. A host has both sides in one
 * world, so its client part waits for the server's load and leaves the shared objects alone.
 */
#include "engine/net/NetGameManager.h"

#include "engine/base/ScopeExit.h"
#include "engine/net/objects/InterestManager.h"
#include "engine/scene/World.h"

namespace Orvane::Engine {
namespace {

/// A client's data that cannot be read, or that trips its reader, refuses the client. Clients can do that as often as
/// they connect, so the log hears of it only now and then.
Task<bool> Verdict(ThrottledLog& log, std::function<Task<bool>()> readClientData) {
    // Awaiting inside the try also catches what the reader throws after it has been suspended;
    // handing its task on without co_await would let that escape.
    try {
        co_return co_await readClientData();
    } catch (const WireError& error) {
        log.Write(Log::Level::Warning, "Refused a client: {}", error.what());
    } catch (const std::exception& error) {
        log.Write(Log::Level::Exception, "Refused a client: {}", error.what());
    }
    co_return false;
}

} // namespace

void NetGameManager::Describe(TypeBuilder<NetGameManager>& type) {
    type.Base<NetManager>();
    type.Field("onlineScene", &NetGameManager::onlineScene);
    type.Field("offlineScene", &NetGameManager::offlineScene);
    type.Field("spawnableTemplates", &NetGameManager::spawnableTemplates);
    type.Field("entersGameOnConnect", &NetGameManager::entersGameOnConnect);
    type.Field("onLoadSceneStart", &NetGameManager::onLoadSceneStart);
    type.Field("onLoadSceneProgress", &NetGameManager::onLoadSceneProgress);
    type.Field("onLoadSceneFinish", &NetGameManager::onLoadSceneFinish);
}

InterestManager& NetGameManager::Interest() {
    if (!_interest) {
        _interest = GetOrAddComponent<InterestManager, DistanceInterestManager>();
    }
    return *_interest;
}

void NetGameManager::OnCreate() {
    World::KeepAcrossScenes(Owner().Root());
}

void NetGameManager::RegisterMessages() {
    _objects.RegisterMessages();
    Server().RegisterRequestHandler(ENTER_GAME, std::bind_front(&NetGameManager::HandleEnterGame, this));
    Server().RegisterRequestHandler(CLIENT_READY, std::bind_front(&NetGameManager::HandleClientReady, this));
    Client().RegisterResponse(ENTER_GAME);
    Client().RegisterResponse(CLIENT_READY);
    Client().RegisterMessage(LayerMessage::CHANGE_SCENE,
                             std::bind_front(&NetGameManager::HandleServerSceneChange, this));
}

void NetGameManager::OnBeforeStart() {
    for (const NetIdentity* original : spawnableTemplates) {
        if (original) {
            _objects.RegisterTemplate(*original);
        }
    }
}

void NetGameManager::OnStartServer() {
    Interest();
    _serverSceneRoutine = LoadServerScene(false);
}

void NetGameManager::OnStopServer() {
    // Stopped first, or a load still under way could go on to adopt objects into a game that has
    // ended.
    _serverSceneRoutine.Stop();
    _isServerSceneLoaded = false;
    _players.Clear();
    EndGame();
}

void NetGameManager::OnPeerConnected(ConnectionId connectionId) {
    _players.Add(connectionId);
}

void NetGameManager::OnPeerDisconnected(ConnectionId connectionId, DisconnectReason reason, SocketError socketError) {
    _players.Remove(connectionId);
}

void NetGameManager::OnServerUpdate(const TickClock& updater) {
    _players.SpawnPending();
    _objects.Tick();
}

void NetGameManager::OnStopClient() {
    _clientSceneRoutine.Stop();
    // On a host the objects are the server's too, so OnStopServer ends the game.
    if (!IsServer()) {
        EndGame();
    }
}

void NetGameManager::OnClientConnected() {
    if (entersGameOnConnect) {
        EnterGame();
    }
}

void NetGameManager::OnClientUpdate(const TickClock& updater) {
    // On a host OnServerUpdate already ticks the same objects.
    if (!IsServer()) {
        _objects.Tick();
    }
}

void NetGameManager::EnterGame() {
    const auto onResponse = [this](const ResponseContext& context, AckResponseCode code,
                                   const EnterGameResponse& response) {
        // A lost connection ends the request too, and is reported in its own way.
        if (IsClientConnected()) {
            HandleEnterGameResponse(context, code, response);
        }
    };
    Client().SendRequest(ENTER_GAME, {}, onResponse,
                         {.extra = [this](WireWriter& writer) { SerializeEnterGameData(writer); }});
}

Task<> NetGameManager::HandleEnterGame(RequestContext context, EmptyMessage, RequestResult<EnterGameResponse> result) {
    using enum NetPlayer::Stage;
    const ConnectionId connectionId = context.connectionId;
    // The order matters. Entering is set before the wait, so a second request in the meantime
    // finds the wrong stage and is refused; the step to Entered fails if the player has been
    // removed by then. A client refused for its data stays at Entering, so asking again does not
    // help it.
    if (AdvancePlayer(connectionId, Connected, Entering) &&
        co_await Verdict(_refusalLog, [&] { return DeserializeEnterGameData(connectionId, context.Reader()); }) &&
        AdvancePlayer(connectionId, Entering, Entered)) {
        // Read after the wait, so a scene change during it is answered with the new scene.
        // ServerSceneChange tells only players at Entered and leaves this one to the answer.
        result.Success({.sceneName = onlineScene, .sceneNumber = _sceneNumber});
    } else {
        result.Error();
    }
}

void NetGameManager::HandleEnterGameResponse(const ResponseContext& responseHandler, AckResponseCode responseCode,
                                             const EnterGameResponse& response) {
    if (responseCode == AckResponseCode::Success) {
        _clientSceneRoutine = FollowServerScene(response, false);
    } else {
        OnClientConnectionRefused();
    }
}

Task<> NetGameManager::HandleClientReady(RequestContext context, ClientReadyRequest request,
                                         RequestResult<EmptyMessage> result) {
    using enum NetPlayer::Stage;
    const ConnectionId connectionId = context.connectionId;
    // Asked again after each wait, since the scene may have changed or the client gone. If the
    // server moves from scene 3 to 4 while a report for 3 waits, the wait ends and the report is
    // refused.
    const auto isCurrent = [&] { return request.sceneNumber == _sceneNumber && Server().HasConnection(connectionId); };
    if (!isCurrent() || !AdvancePlayer(connectionId, Entered, GettingReady)) {
        result.Error();
        co_return;
    }
    // A client can be quicker to load the scene than its server.
    co_await Until([&] { return _isServerSceneLoaded || !isCurrent(); });
    if (isCurrent() &&
        co_await Verdict(_refusalLog, [&] { return DeserializeClientReadyData(connectionId, context.Reader()); }) &&
        isCurrent()) {
        _players.SetReady(connectionId);
        result.Success();
    } else {
        result.Error();
    }
}

void NetGameManager::HandleClientReadyResponse(AckResponseCode responseCode) {
    if (responseCode != AckResponseCode::Success) {
        OnClientConnectionRefused();
    }
}

bool NetGameManager::AdvancePlayer(ConnectionId connectionId, NetPlayer::Stage from, NetPlayer::Stage to) {
    NetPlayer* player = _players.Edit(connectionId);
    if (!player || player->stage != from) {
        return false;
    }
    player->stage = to;
    return true;
}

void NetGameManager::ServerSceneChange(const std::string& sceneName) {
    if (!IsServer()) {
        return;
    }
    onlineScene = sceneName;
    // Raised before anything is sent or loaded, so that reports on the former scene are stale from
    // here on, even if the name stays the same.
    const EnterGameResponse order{.sceneName = onlineScene, .sceneNumber = ++_sceneNumber};
    _objects.Clear();
    for (const auto& [connectionId, player] : _players.All()) {
        if (player.stage == NetPlayer::Stage::Entered) {
            Server().Send(connectionId, {}, LayerMessage::CHANGE_SCENE, order);
        }
    }
    _serverSceneRoutine.Stop();
    _serverSceneRoutine = LoadServerScene(true);
}

void NetGameManager::HandleServerSceneChange(MessageContext& messageHandler) {
    const auto order = messageHandler.reader.Read<EnterGameResponse>();
    // Also drops the wait for an answer about the former scene, whose refusal would otherwise stop
    // the client.
    _clientSceneRoutine.Stop();
    // A host's objects were cleared in ServerSceneChange, and by now may belong to the new scene.
    if (!IsServer()) {
        _objects.Clear();
    }
    _clientSceneRoutine = FollowServerScene(order, true);
}

Task<> NetGameManager::LoadServerScene(bool reload) {
    _isServerSceneLoaded = false;
    if (!co_await LoadScene(onlineScene, true, reload)) {
        StopHost();
        co_return;
    }
    if (!onlineScene.empty()) {
        _objects.AdoptSceneObjects();
    }
    // Set only after the scene's objects are adopted, because ready clients and the host's own
    // client wait for it and are to find them in place.
    _isServerSceneLoaded = true;
    OnServerOnlineSceneLoaded();
}

// Takes the scene by value, as the routine outlives the message or response that it came from.
Task<> NetGameManager::FollowServerScene(EnterGameResponse scene, bool reload) {
    if (IsServer()) {
        // If the server has moved on since, the next order stops this routine.
        co_await Until([&] { return _isServerSceneLoaded && scene.sceneNumber == _sceneNumber; });
    } else if (!co_await LoadScene(scene.sceneName, true, reload)) {
        OnClientConnectionRefused();
        co_return;
    } else if (!scene.sceneName.empty()) {
        _objects.AdoptSceneObjects();
    }
    OnClientOnlineSceneLoaded();
    const auto writeData = [this](WireWriter& writer) { SerializeClientReadyData(writer); };
    // Sends the number that came with the scene, as _sceneNumber is raised only on a server.
    const auto answer = co_await Client().Ask(CLIENT_READY, {.sceneNumber = scene.sceneNumber}, {.extra = writeData});
    if (IsClientConnected()) {
        HandleClientReadyResponse(answer.code);
    }
}

Task<bool> NetGameManager::LoadScene(std::string name, bool isOnline, bool reload) {
    // Another load under way could finish later and replace the scene: if Arena is loading while
    // Menu is still current, a call for Menu must not take the shortcut below.
    const bool isAnotherOnItsWay = _lastLoad && !_lastLoad->IsDone();
    if (name.empty() || (!reload && !isAnotherOnItsWay && name == Scenes::Current())) {
        co_return true;
    }
    onLoadSceneStart.Raise(name, isOnline, 0);
    const SceneLoad load = Scenes::LoadAsync(name);
    _lastLoad = load;
    const auto reportProgress = [&] { onLoadSceneProgress.Raise(name, isOnline, load.Progress()); };
    const Task<> reporter = Repeat(*this, 0, 0, reportProgress);
    {
        // The reporter uses name and load from this routine's frame, so it is stopped however the
        // block is left, an exception included. The block ends before onLoadSceneFinish, so that
        // no progress is reported after it.
        const ScopeExit stopReporting([&] { reporter.Stop(); });
        // Waiting for the load itself resumes this before the scene's objects have had a frame.
        co_await load.Done();
    }
    onLoadSceneFinish.Raise(name, isOnline, 1);
    co_return !load.HasFailed();
}

void NetGameManager::EndGame() {
    _objects.Clear();
    // The objects are cleared in either case, but a destroyed manager starts no load.
    if (!IsDestroyed()) {
        LoadScene(offlineScene, false, false);
    }
}

} // namespace Orvane::Engine
