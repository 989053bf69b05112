/*
 * Keeps one application server joined to the central server's cluster endpoint. OnClientReceive
 * drives it: while the client is down it starts an attempt once _nextAttempt has passed, and while
 * it runs it updates the client and probes once _nextProbe has passed. A made connection leads to
 * Register, whose answer either sets _isRegistered or stops the client for another try. A
 * disconnect or a probe that times out ends in Lose, after which the same loop connects again.
 */
#include "mmo/servers/cluster/ClusterClient.h"

#include "core/logging/LoggedNames.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "mmo/servers/MapSpawnNetworkManager.h"
#include "mmo/servers/config/ServerConfig.h"

namespace Orvane::MMO {
namespace {

// The message decides; the code counts only when the message is NONE, where it tells a request
// that ran out of time from a refusal without a reason.
std::string RefusalText(Engine::AckResponseCode code, UITextKeys message) {
    switch (message) {
    case UITextKeys::UI_ERROR_INVALID_SERVER_HASH:
        return "its check of the registration does not hold, so the two speak different versions";
    case UITextKeys::UI_ERROR_MAP_EXISTED:
        return "another server serves this map already";
    case UITextKeys::UI_ERROR_EVENT_EXISTED:
        return "another server serves this instance already";
    case UITextKeys::NONE:
        return code == Engine::AckResponseCode::Timeout ? "no answer in time" : "no reason given";
    default:
        return LoggedRefusal(message);
    }
}

} // namespace

// Only a reference to the server is kept, so it has to outlive this client.
ClusterClient::ClusterClient(IAppServer& appServer) : _appServer(appServer) {
    _client.RegisterResponse(ClusterRequests::AppServerRegister);
    _client.RegisterResponse(ClusterRequests::AppServerAddress);
    _client.RegisterResponse(ClusterRequests::UserCount);
    _client.RegisterResponse(ClusterRequests::SpawnMap);
    _client.onConnected.Add([this] {
        // An accepted connection ends the run of key and version refusals, even if the
        // registration that follows is refused.
        _refusals = 0;
        Register();
    });
    _client.onDisconnected.Add([this](Engine::DisconnectReason reason, Engine::SocketError, Engine::ByteSpan) {
        _nextAttempt = Engine::Time::UnscaledNow() + RETRY_SECONDS;
        SayRefusal(reason);
        Lose(reason);
    });
}

// Counts and logs only refusals over the key or the protocol version; other reasons return early
// and leave _refusals as it was.
void ClusterClient::SayRefusal(Engine::DisconnectReason reason) {
    if (reason != Engine::DisconnectReason::ConnectionRejected && reason != Engine::DisconnectReason::InvalidProtocol) {
        return;
    }
    const std::string address = fmt::format("{}:{}", _appServer.ClusterServerAddress(), _appServer.ClusterServerPort());
    const std::string why =
        reason == Engine::DisconnectReason::InvalidProtocol
            ? std::string("it speaks another version of the protocol")
            : fmt::format("their cluster connect keys differ ({}, or clusterConnectKey of the configuration file)",
                          ServerSecrets::CLUSTER_CONNECT_KEY);
    if (!std::exchange(_isRefusalSaid, true)) {
        Engine::Log::Error(LogTag(), "The central server at {} refused this server: {}", address, why);
    }
    // Equality makes this fire once in a run of refusals: at the 10th, and not again at the 11th.
    if (++_refusals == REFUSALS_FOR_GOOD) {
        Engine::Log::Error(LogTag(), "The central server at {} has refused this server {} times in a row: {}", address,
                           _refusals, why);
        if (onRefusedForGood) {
            onRefusedForGood();
        }
    }
}

// _isRegistered is cleared in the same step that tests it, so a second call for one loss neither
// logs nor runs onLost again. A connection that had not registered ends here silently.
void ClusterClient::Lose(Engine::DisconnectReason reason) {
    _isProbing = false;
    if (std::exchange(_isRegistered, false)) {
        // A central server that stops in order says goodbye, which is no fault of the cluster's.
        if (reason == Engine::DisconnectReason::RemoteConnectionClose) {
            Engine::Log::Info(LogTag(), "The central server has stopped; joining again when it is back");
        } else {
            Engine::Log::Warning(LogTag(), "Lost the central server; connecting again");
        }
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
            // Lose and OnAppStop clear the flag, so an answer that comes after either of them is
            // ignored.
            if (!_isProbing) {
                return;
            }
            _isProbing = false;
            // Counted from the answer, so probes do not overlap: one asked at 10.0 and answered at
            // 10.3 is followed by the next at 11.3 or later.
            _nextProbe = Engine::Time::UnscaledNow() + RETRY_SECONDS;
            if (code == Engine::AckResponseCode::Timeout && _client.IsRunning()) {
                // Connecting again at once: a central server that has come back registers this server again now.
                Engine::Log::Warning(LogTag(), "The central server no longer answers on this connection");
                _client.Stop();
                // Zero has already passed, so the next OnClientReceive connects without the usual
                // pause of a second.
                _nextAttempt = 0;
                Lose(Engine::DisconnectReason::Timeout);
            }
        },
        {.timeoutMilliseconds = PROBE_TIMEOUT_MILLISECONDS});
}

// The cast picks the other constructor; without it the call would resolve to this one again.
ClusterClient::ClusterClient(MapSpawnNetworkManager& manager) : ClusterClient(static_cast<IAppServer&>(manager)) {}

void ClusterClient::OnAppStart() {
    _isStarted = true;
    _nextAttempt = 0;
}

void ClusterClient::OnAppStop() {
    _isStarted = false;
    // Cleared before Stop, so that a disconnect reported during it would find nothing registered
    // and not run onLost.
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
    // Set before Start, so a start that fails also waits a second instead of being repeated every
    // frame.
    _nextAttempt = Engine::Time::UnscaledNow() + RETRY_SECONDS;
    // Copied for each attempt, so a changed key takes effect with the next connection.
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
                                _isRefusalSaid = false;
                                _nextProbe = Engine::Time::UnscaledNow() + RETRY_SECONDS;
                                Engine::Log::Info(LogTag(), "Registered at the central server");
                            } else {
                                // The flag is shared with SayRefusal: whichever refusal comes
                                // first is logged, and later ones are not logged here until a
                                // registration succeeds.
                                if (!std::exchange(_isRefusalSaid, true)) {
                                    Engine::Log::Warning(LogTag(), "The central server refused the registration: {}",
                                                         RefusalText(code, response.message));
                                }
                                // Another try in a second, on a new connection.
                                _client.Stop();
                                _nextAttempt = Engine::Time::UnscaledNow() + RETRY_SECONDS;
                            }
                            // Runs for refusals too, so the callee has to look at the code; on
                            // success _isRegistered is already set and it may Send at once.
                            if (onRegistered) {
                                onRegistered(code, response.message);
                            }
                        });
}

} // namespace Orvane::MMO
