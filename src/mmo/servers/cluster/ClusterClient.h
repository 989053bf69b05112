#pragma once

#include "engine/base/Task.h"
#include "engine/net/messaging/NetClient.h"
#include "mmo/servers/cluster/ClusterMessages.h"

#include <functional>

namespace Orvane::MMO {

class MapSpawnNetworkManager;

/// An application server's connection to the central server's cluster endpoint. Once started it connects, registers,
/// and keeps trying each second until it has; after a loss it connects and registers again, and `onRegistered` lets
/// its server tell the central server anew what it holds. Once registered it asks the central server something small
/// each second: a central server that was restarted knows nothing of the old connection and leaves the question
/// unanswered, and the connection is then given up at once and made anew, instead of waiting for it to time out.
class ClusterClient {
public:
    static constexpr double RETRY_SECONDS = 1;
    /// How long the central server may take to answer the question of each second.
    static constexpr int PROBE_TIMEOUT_MILLISECONDS = 2000;
    static constexpr Engine::Route ROUTE{0, Engine::DeliveryMethod::ReliableOrdered};
    /// So many refusals of this server's key or version in a row, a second apart, and the central server is taken to
    /// refuse it for good, not to be on its way back from a restart.
    static constexpr int REFUSALS_FOR_GOOD = 10;

    /// What the central server's cluster endpoint asks of every peer.
    std::string connectKey;
    /// After each answer to a registration: the acknowledgement and its code.
    std::function<void(Engine::AckResponseCode, UITextKeys)> onRegistered;
    /// The connection was lost after it had registered.
    std::function<void()> onLost;
    /// The central server has refused this server's key or version REFUSALS_FOR_GOOD times in a row, which the log
    /// says. The client goes on trying.
    std::function<void()> onRefusedForGood;

    explicit ClusterClient(IAppServer& appServer);
    explicit ClusterClient(MapSpawnNetworkManager& manager);
    ClusterClient(const ClusterClient&) = delete;

    /// "ClusterClient:" and the kind of its server.
    std::string LogTag() const { return "ClusterClient:" + PeerTypeName(_appServer.PeerType()); }

    /// Starts connecting, and keeps the connection from then on.
    void OnAppStart();
    /// Leaves the cluster for good.
    void OnAppStop();
    /// Once a frame: handles what has arrived and tries again when it is time.
    void OnClientReceive();
    void Flush();

    bool IsStarted() const { return _isStarted; }
    bool IsRegistered() const { return _isRegistered; }
    Engine::NetClient& Client() { return _client; }

    /// To the central server; nothing before it has registered.
    void Send(Engine::MessageId id, const auto&... parts) {
        if (_isRegistered) {
            _client.Send(ROUTE, id, parts...);
        }
    }

    /// A wait of one second in real time.
    static Engine::Wait DelayOneSec() { return Engine::UnscaledDelay(RETRY_SECONDS); }

private:
    void Register();
    /// Asks the central server whether it still knows this connection, once a second while registered.
    void Probe();
    /// After the connection has ended or been given up.
    void Lose(Engine::DisconnectReason reason);
    /// A central server that refuses this one says why at once; that is logged once until it lets this one in, and
    /// again when it has refused it for good.
    void SayRefusal(Engine::DisconnectReason reason);

    IAppServer& _appServer;
    Engine::NetClient _client;
    double _nextAttempt = 0;
    double _nextProbe = 0;
    bool _isProbing = false;
    bool _isStarted = false;
    bool _isRegistered = false;
    bool _isRefusalSaid = false;
    /// The central server's refusals of this server's key or version since it last let it in.
    int _refusals = 0;
};

} // namespace Orvane::MMO
