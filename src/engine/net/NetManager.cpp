/*
 * Runs one server endpoint and one client endpoint from the frame loop. The starts copy this
 * component's settings into an endpoint and then open it; events come back through the handlers
 * attached in the constructor. Update reads what has arrived and then runs the ticks that are due,
 * and LateUpdate sends what both have written. The stops clear their flags before or around the
 * hooks, so a hook may call a stop again.
 */
#include "engine/net/NetManager.h"

#include "engine/base/Task.h"
#include "engine/base/Time.h"

namespace Orvane::Engine {
namespace {

// Accepts 0 to 65535, so the later casts to uint16_t lose nothing; -1 or 65536 is logged and
// refused.
bool IsPortNumber(int port) {
    if (std::in_range<uint16_t>(port)) {
        return true;
    }
    Log::Error("NetManager", "{} is not a port", port);
    return false;
}

} // namespace

// webSocketCertPassword has no entry here, which keeps the secret out of the described fields.
void NetManager::Describe(TypeBuilder<NetManager>& type) {
    type.Field("networkAddress", &NetManager::networkAddress);
    type.Field("networkPort", &NetManager::networkPort);
    type.Field("bindAddress", &NetManager::bindAddress);
    type.Field("maxConnections", &NetManager::maxConnections);
    type.Field("connectKey", &NetManager::connectKey);
    type.Field("timeoutSeconds", &NetManager::timeoutSeconds);
    type.Field("ticksPerSecond", &NetManager::ticksPerSecond);
    type.Field("developerLog", &NetManager::developerLog);
    type.Field("useWebSocket", &NetManager::useWebSocket);
    type.Field("webSocketSecure", &NetManager::webSocketSecure);
    type.Field("webSocketCertPath", &NetManager::webSocketCertPath);
    type.Field("webSocketAuthorityPath", &NetManager::webSocketAuthorityPath);
    type.Operation("StopHost", &NetManager::StopHost);
}

NetManager::NetManager() {
    // OnPeerConnected and its like are virtual, so a pointer to them still reaches the subclass's
    // override. A lost client goes through HandleClientDisconnected instead, because the manager
    // has to clean up after the hook.
    _server.onPeerConnected.Add(this, &NetManager::OnPeerConnected);
    _server.onPeerDisconnected.Add(this, &NetManager::OnPeerDisconnected);
    _client.onConnected.Add(this, &NetManager::OnClientConnected);
    _client.onDisconnected.Add(this, &NetManager::HandleClientDisconnected);
}

bool NetManager::StartServer(bool offline) {
    // A running client blocks this too, so a host must start its server first. An offline server
    // uses no port, so its number is not checked.
    if (IsNetworkActive() || (!offline && !IsPortNumber(networkPort))) {
        return false;
    }
    RegisterMessagesOnce();
    // Runs ahead of Configure, so that settings changed by an override still reach the server.
    OnBeforeStart();
    Configure(_server);
    _server.bindAddress = bindAddress;
    _server.maxConnections = maxConnections;
    _server.webSocketCertPath = webSocketCertPath;
    _server.webSocketCertPassword = webSocketCertPassword;
    if (!(offline ? _server.StartOffline() : _server.Start(static_cast<uint16_t>(networkPort)))) {
        return false;
    }
    OnStartServer();
    return true;
}

bool NetManager::StartClient(std::string address, int port) {
    // With a server running, the port goes unused and is not checked.
    if (_client.IsRunning() || (!IsServer() && !IsPortNumber(port))) {
        return false;
    }
    // A client that has just lost its connection has yet to be stopped.
    StopClient();
    RegisterMessagesOnce();
    if (IsServer()) {
        Configure(_client);
        _isClient = _client.StartLocal(_server);
    } else {
        networkAddress = std::move(address);
        networkPort = port;
        // What a manager fixes before it starts applies to this connection already.
        OnBeforeStart();
        Configure(_client);
        _client.webSocketAuthorityPath = webSocketAuthorityPath;
        _isClient = _client.Start(networkAddress, static_cast<uint16_t>(port));
    }
    if (!_isClient) {
        return false;
    }
    // The client has only started here; OnClientConnected follows from a later update, once the
    // server has answered.
    OnStartClient(_client);
    return true;
}

bool NetManager::StartClient(NetServer& server) {
    // A manager with a server of its own is refused: its client joins that server through the
    // other overload.
    if (_client.IsRunning() || IsServer() || &server == &_server) {
        return false;
    }
    StopClient();
    RegisterMessagesOnce();
    Configure(_client);
    OnBeforeStart();
    _isClient = _client.StartLocal(server);
    if (!_isClient) {
        return false;
    }
    OnStartClient(_client);
    return true;
}

bool NetManager::StartHost(bool offline) {
    // The server comes first, so that StartClient finds it and connects locally. IsServer is asked
    // again because OnStartServer may have stopped the server, and StartClient would then go out
    // to networkAddress.
    return StartServer(offline) && IsServer() && StartClient();
}

void NetManager::StopClient() {
    // Tests the flag and not the endpoint, so OnStopClient also runs for a client that has already
    // lost its connection. Clearing it first keeps a nested call from running the hook twice.
    if (std::exchange(_isClient, false)) {
        _client.Stop();
        Log::Guard("NetManager", [this] { OnStopClient(); });
    }
}

void NetManager::StopServer() {
    // The server still runs during the hooks below, so without this flag a hook that calls
    // StopServer would recurse.
    if (!IsServer() || std::exchange(_isServerStopping, true)) {
        return;
    }
    StopClient();
    Log::Guard("NetManager", [this] { OnStopServer(); });
    _server.Stop();
    _isServerStopping = false;
}

void NetManager::StopHost() {
    if (!IsServer()) {
        StopClient();
        return;
    }
    if (!_isServerStopping) {
        OnStopHost();
        StopServer();
    }
}

int64_t NetManager::ServerTimestamp() const {
    return IsServer() ? Time::UnixMilliseconds() : _client.ServerTimestamp();
}

void NetManager::Update() {
    _server.Update();
    _client.Update();
    // Reset before the early return, so that an idle frame reports no ticks.
    _ticksThisFrame = 0;
    if (!IsNetworkActive()) {
        return;
    }
    // At 20 ticks per second a tick is 0.05 s: a frame of 0.12 s runs two and carries over 0.02 s.
    // A stall of 0.5 s is cut to 0.2 s, which runs four ticks and counts six as skipped.
    _ticks.Advance(Time::UnscaledDeltaTime(), ticksPerSecond);
    while (_ticks.TakeTick()) {
        ++_ticksThisFrame;
        // Asked anew for each tick, since a hook may stop either side in between.
        if (IsServer()) {
            OnServerUpdate(_ticks);
        }
        if (IsClientConnected()) {
            OnClientUpdate(_ticks);
        }
    }
}

void NetManager::LateUpdate() {
    FlushNetwork();
}

void NetManager::ServeNetwork() {
    _server.Update();
    _client.Update();
    _ticksThisFrame = 0;
}

void NetManager::FlushNetwork() {
    _server.Flush();
    _client.Flush();
}

void NetManager::RegisterMessagesOnce() {
    // The flag is set before the call, so a start made from within RegisterMessages does not
    // register again.
    if (!std::exchange(_areMessagesRegistered, true)) {
        RegisterMessages();
    }
}

// NetClient::Start may overwrite the web socket flags from the address; running this for each
// start puts the manager's own back.
void NetManager::Configure(NetEndpoint& endpoint) const {
    endpoint.connectKey = connectKey;
    endpoint.timeoutSeconds = timeoutSeconds;
    endpoint.useWebSocket = useWebSocket;
    endpoint.webSocketSecure = webSocketSecure;
}

void NetManager::HandleClientDisconnected(DisconnectReason reason, SocketError socketError, ByteSpan data) {
    Log::Guard("NetManager", [&] { OnClientDisconnected(reason, socketError, data); });
    // The endpoint has already stopped when this is raised. If the hook started it again, it is
    // running and is left alone; if the hook called StopClient, _isClient is already false.
    if (_isClient && !_client.IsRunning()) {
        // A host without its player has nobody left to stop it.
        StopHost();
    }
}

void ServeBetweenTicks(std::span<const Ref<NetManager>> managers) {
    // In the order of a frame that steps the world: what the routines waited for came in an earlier frame.
    Scheduler::Run(ResumePoint::Frame);
    // All managers read before any of them sends, so what a handler writes through another manager
    // still leaves in this pass.
    for (const Ref<NetManager>& manager : managers) {
        if (manager)
            Log::Guard("NetManager", [&] { manager->ServeNetwork(); });
    }
    for (const Ref<NetManager>& manager : managers) {
        if (manager)
            Log::Guard("NetManager", [&] { manager->FlushNetwork(); });
    }
    Scheduler::Run(ResumePoint::EndOfFrame);
}

} // namespace Orvane::Engine
