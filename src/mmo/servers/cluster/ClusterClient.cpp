#include "mmo/servers/cluster/ClusterClient.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "mmo/servers/MapSpawnNetworkManager.h"

namespace Orvane::MMO {

ClusterClient::ClusterClient(IAppServer& appServer) : _appServer(appServer) {
    _client.RegisterResponse(ClusterRequests::AppServerRegister);
    _client.RegisterResponse(ClusterRequests::AppServerAddress);
    _client.RegisterResponse(ClusterRequests::UserCount);
    _client.RegisterResponse(ClusterRequests::SpawnMap);
    _client.onConnected.Add([this] { Register(); });
    _client.onDisconnected.Add([this](Engine::DisconnectReason, Engine::SocketError, Engine::ByteSpan) {
        _nextAttempt = Engine::Time::UnscaledNow() + RETRY_SECONDS;
        Lose();
    });
}

void ClusterClient::Lose() {
    _isProbing = false;
    if (std::exchange(_isRegistered, false)) {
        Engine::Log::Warning(LogTag(), "Lost the central server; connecting again");
        if (onLost) {
            onLost();
        }
    }
}

void ClusterClient::Probe() {
    _isProbing = true;
    _client.SendRequest(
        ClusterRequests::UserCount, {},
        [this](const Engine::ResponseContext&, Engine::AckResponseCode code, const ResponseUserCountMessage&) {
            if (!_isProbing) {
                return;
            }
            _isProbing = false;
            _nextProbe = Engine::Time::UnscaledNow() + RETRY_SECONDS;
            if (code == Engine::AckResponseCode::Timeout && _client.IsRunning()) {
                // Connecting again at once: a central server that has come back registers this server again now.
                Engine::Log::Warning(LogTag(), "The central server no longer answers on this connection");
                _client.Stop();
                _nextAttempt = 0;
                Lose();
            }
        },
        {.timeoutMilliseconds = PROBE_TIMEOUT_MILLISECONDS});
}

ClusterClient::ClusterClient(MapSpawnNetworkManager& manager) : ClusterClient(static_cast<IAppServer&>(manager)) {}

void ClusterClient::OnAppStart() {
    _isStarted = true;
    _nextAttempt = 0;
}

void ClusterClient::OnAppStop() {
    _isStarted = false;
    _isRegistered = false;
    _isProbing = false;
    _client.Stop();
}

void ClusterClient::OnClientReceive() {
    if (!_isStarted) {
        return;
    }
    if (_client.IsRunning()) {
        _client.Update();
        if (_isRegistered && !_isProbing && Engine::Time::UnscaledNow() >= _nextProbe) {
            Probe();
        }
        return;
    }
    if (Engine::Time::UnscaledNow() < _nextAttempt) {
        return;
    }
    _nextAttempt = Engine::Time::UnscaledNow() + RETRY_SECONDS;
    _client.connectKey = connectKey;
    if (!_client.Start(_appServer.ClusterServerAddress(), static_cast<uint16_t>(_appServer.ClusterServerPort()))) {
        Engine::Log::Warning(LogTag(), "Cannot start connecting to {}:{}", _appServer.ClusterServerAddress(),
                             _appServer.ClusterServerPort());
    }
}

void ClusterClient::Flush() {
    if (_client.IsRunning()) {
        _client.Flush();
    }
}

void ClusterClient::Register() {
    RequestAppServerRegisterMessage request;
    request.peerInfo = {.peerType = _appServer.PeerType(),
                        .networkAddress = _appServer.AppAddress(),
                        .networkPort = _appServer.AppPort(),
                        .extra = _appServer.AppExtra()};
    _client.SendRequest(ClusterRequests::AppServerRegister, request,
                        [this](const Engine::ResponseContext&, Engine::AckResponseCode code,
                               const ResponseAppServerRegisterMessage& response) {
                            if (code == Engine::AckResponseCode::Success) {
                                _isRegistered = true;
                                _nextProbe = Engine::Time::UnscaledNow() + RETRY_SECONDS;
                                Engine::Log::Info(LogTag(), "Registered at the central server");
                            } else {
                                Engine::Log::Warning(LogTag(), "The central server refused the registration ({})",
                                                     static_cast<int>(response.message));
                                // Another try in a second, on a new connection.
                                _client.Stop();
                                _nextAttempt = Engine::Time::UnscaledNow() + RETRY_SECONDS;
                            }
                            if (onRegistered) {
                                onRegistered(code, response.message);
                            }
                        });
}

} // namespace Orvane::MMO
