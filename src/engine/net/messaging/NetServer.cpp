#include "engine/net/messaging/NetServer.h"

#include "engine/base/Time.h"
#include "engine/net/messaging/Connection.h"
#include "engine/net/transport/LocalTransport.h"
#include "engine/net/transport/UdpTransport.h"
#include "engine/net/transport/WebSocketTransport.h"

#include <algorithm>
#include <unordered_map>

namespace Orvane::Engine {
namespace {

/// Room for peers that are being greeted, turned away or seen off, so that a full server can still say that it is.
constexpr size_t SPARE_PEERS = 32;
/// On a server whose clients log in, the share of its connections that the newcomers may hold beside them, at least
/// the spare ones.
constexpr size_t NEWCOMER_SHARE_DIVISOR = 4;
/// How long a newcomer of such a server may take to present its key: a client does so as soon as it is connected.
constexpr double KEY_SECONDS = 5;

/// The address of "address:port", which may be an IPv6 one.
std::string AddressWithoutPort(const std::string& addressAndPort) {
    const size_t colon = addressAndPort.rfind(':');
    return colon == std::string::npos ? addressAndPort : addressAndPort.substr(0, colon);
}

} // namespace

NetServer::~NetServer() {
    for (const auto& listener : _listeners) {
        listener->transport->Shutdown();
    }
}

bool NetServer::Start(uint16_t port) {
    if (IsRunning()) {
        return false;
    }
    const size_t maxPeers =
        static_cast<size_t>(std::max(maxConnections, 0)) + (IsLoginKept() ? NewcomerPlaces() : SPARE_PEERS);
    TransportLimits limits = Limits();
    limits.maxPeersPerAddress = static_cast<size_t>(std::max(maxConnectionsPerAddress, 0));
    limits.sendsOnItsOwnThread = sendsOnItsOwnThread;
    // A server whose clients log in has few seconds for anybody who has not.
    limits.handshakeMilliseconds =
        static_cast<uint32_t>((IsLoginKept() ? std::min<double>(timeoutSeconds, KEY_SECONDS) : timeoutSeconds) * 1000);
    std::unique_ptr<Transport> transport;
    uint16_t boundPort = 0;
    if (useWebSocket) {
        WebSocketListener listener = ListenWebSocket(bindAddress, port, maxPeers, limits,
                                                     {.isSecure = webSocketSecure,
                                                      .certificatePath = webSocketCertPath,
                                                      .certificatePassword = webSocketCertPassword});
        transport = std::move(listener.transport);
        boundPort = listener.port;
        _listenFailure = std::move(listener.failure);
    } else {
        UdpListener listener = ListenUdp(bindAddress, port, maxPeers, limits);
        transport = std::move(listener.transport);
        boundPort = listener.port;
        _listenFailure = std::move(listener.failure);
    }
    if (!transport) {
        Log::Error("NetServer", "Cannot listen on port {} ({})", port, _listenFailure);
        return false;
    }
    StartOffline();
    _port = boundPort;
    _listeners.push_back(std::make_shared<Listener>(std::move(transport)));
    return true;
}

bool NetServer::StartOffline() {
    if (IsRunning()) {
        return false;
    }
    _localTransport = std::make_shared<LocalTransport>();
    _listeners.push_back(std::make_shared<Listener>(_localTransport));
    return true;
}

void NetServer::Stop() {
    for (const auto& listener : std::exchange(_listeners, {})) {
        for (const auto& [peer, connection] : listener->peers) {
            connection->Flush();
            connection->MarkClosed();
        }
        listener->transport->Shutdown();
    }
    _localTransport = nullptr;
    _connections.clear();
    _recent.fill({});
    _strangers.clear();
    _loggedIn.clear();
    _departures.clear();
    _refusalLog.WriteAll();
    _port = 0;
    AbandonRequests();
}

void NetServer::Update() {
    // A handler may stop the server. The listener is then still here, and has nothing more to report.
    for (size_t index = 0; index < _listeners.size(); ++index) {
        const std::shared_ptr<Listener> listener = _listeners[index];
        for (int count = 0; count < MAX_EVENTS_PER_UPDATE; ++count) {
            const std::optional<TransportEvent> event = listener->transport->Poll();
            if (!event) {
                break;
            }
            Handle(*listener, *event);
        }
    }
    DropSilentStrangers();
    AnnounceDepartures();
    ExpireRequests();
    _refusalLog.Sweep();
}

void NetServer::Flush() {
    _outbox->Pack();
    std::vector<std::shared_ptr<Connection>> clogged;
    for (const auto& [id, connection] : _connections) {
        // A queue grows only by what is handed to it.
        if (connection->Flush() && connection->QueuedBytes() > maxQueuedBytes) {
            clogged.push_back(connection);
        }
    }
    for (const auto& connection : clogged) {
        Log::Warning("NetServer", "Connection {} has stopped reading", connection->Id());
        connection->GetTransport().Drop(connection->Peer(), DisconnectReason::Timeout);
        Forget(*connection, DisconnectReason::Timeout);
    }
    for (const auto& listener : _listeners) {
        listener->transport->Flush();
    }
}

std::vector<ConnectionId> NetServer::ConnectionIds() const {
    std::vector<ConnectionId> ids;
    for (const auto& [id, connection] : _connections) {
        ids.push_back(id);
    }
    return ids;
}

bool NetServer::IsLocal(ConnectionId id) const {
    const Connection* connection = FindConnection(id);
    return connection && &connection->GetTransport() == _localTransport.get();
}

void NetServer::MarkLoggedIn(ConnectionId id) {
    if (IsLoginKept() && HasConnection(id)) {
        _loggedIn.insert(id);
    }
}

bool NetServer::IsLoggedIn(ConnectionId id) const {
    return HasConnection(id) && (!IsLoginKept() || _loggedIn.contains(id));
}

size_t NetServer::NewcomerPlaces() const {
    if (!IsLoginKept()) {
        return static_cast<size_t>(std::max(maxConnections, 0)) + SPARE_PEERS;
    }
    return std::max(static_cast<size_t>(std::max(maxConnections, 0)) / NEWCOMER_SHARE_DIVISOR, SPARE_PEERS);
}

int64_t NetServer::RoundTripMilliseconds(ConnectionId id) const {
    const Connection* connection = FindConnection(id);
    return connection ? connection->RoundTripMilliseconds() : 0;
}

TransportCounters NetServer::Counters() const {
    TransportCounters total;
    for (const auto& listener : _listeners) {
        const TransportCounters counters = listener->transport->Counters();
        total.datagramsSent += counters.datagramsSent;
        total.bytesSent += counters.bytesSent;
    }
    return total;
}

void NetServer::SendBytes(ConnectionId to, Route route, ByteSpan message) {
    if (Connection* connection = FindConnection(to)) {
        connection->Send(route, message);
    }
}

std::optional<NetServer::KeptMessage> NetServer::Keep(Route route, ByteSpan message) {
    if (message.size() + Connection::LENGTH_BYTES > Connection::PACKET_BYTES ||
        !Connection::CanCarry(route, message.size())) {
        return std::nullopt;
    }
    return KeptMessage{route, _outbox->Store(message), _outbox->PackNumber()};
}

bool NetServer::SendKept(ConnectionId to, const KeptMessage& message) {
    if (message.packNumber != _outbox->PackNumber()) {
        return false;
    }
    if (Connection* connection = FindConnection(to)) {
        _outbox->Add(*connection, message.route, message.stored);
    }
    return true;
}

void NetServer::Kick(ConnectionId id, ByteSpan data) {
    if (const auto connection = ValueOr(_connections, id)) {
        Dismiss(*connection, DisconnectReason::DisconnectPeerCalled, data);
    }
}

bool NetServer::IsSeeingOff() const {
    return std::ranges::any_of(_listeners, [](const auto& listener) { return listener->transport->IsClosing(); });
}

Connection* NetServer::SearchConnection(ConnectionId id) const {
    const auto found = _connections.find(id);
    return found == _connections.end() ? nullptr : found->second.get();
}

void NetServer::Handle(Listener& listener, const TransportEvent& event) {
    std::shared_ptr<Connection> connection = ValueOr(listener.peers, event.peer);
    if (connection && event.kind == TransportEvent::Kind::Packet) {
        ReceivePacket(connection, event.packet);
        return;
    }
    if (connection) {
        Forget(*connection, event.reason, event.socketError);
        // Somebody who reconnects must be seen to leave before being seen to arrive.
        AnnounceDepartures();
    }
    if (event.kind == TransportEvent::Kind::Connected && IsRunning()) {
        std::string address;
        if (&*listener.transport != _localTransport.get()) {
            address = AddressWithoutPort(listener.transport->PeerAddress(event.peer));
            if (!MakeRoomForNewcomer(address)) {
                listener.transport->Drop(event.peer, DisconnectReason::ConnectionRejected);
                return;
            }
        }
        connection = std::make_shared<Connection>(listener.transport, event.peer, _nextConnectionId++, _outbox);
        listener.peers[event.peer] = connection;
        const double now = Time::Steady();
        _strangers.push_back({connection, std::move(address),
                              now + (IsLoginKept() ? std::min<double>(timeoutSeconds, KEY_SECONDS) : timeoutSeconds),
                              now});
    }
}

bool NetServer::Intercept(const std::shared_ptr<Connection>& connection, MessageContext& message) {
    const bool isGreeted = HasConnection(connection->Id());
    if (isGreeted == (message.messageId == LayerMessage::HELLO)) {
        throw WireError("it is out of turn");
    }
    if (!isGreeted) {
        Greet(connection, message.reader);
        return true;
    }
    if (message.messageId == LayerMessage::CLOCK) {
        connection->Send({.delivery = DeliveryMethod::Unreliable},
                         Compose(LayerMessage::CLOCK, message.reader.Read<int64_t>(), Time::UnixMilliseconds()));
        return true;
    }
    return false;
}

std::string NetServer::HostOf(const Connection& connection) {
    // Each try of a peer comes from a port of its own.
    const std::string address = AddressWithoutPort(connection.GetTransport().PeerAddress(connection.Peer()));
    return address.empty() ? "this process" : address;
}

std::string NetServer::AddressOf(ConnectionId id) const {
    const Connection* connection = FindConnection(id);
    return connection ? connection->GetTransport().PeerAddress(connection->Peer()) : std::string();
}

void NetServer::Greet(const std::shared_ptr<Connection>& connection, WireReader& hello) {
    // The peer is told why with its goodbye, and whoever runs this server reads it here.
    if (const auto version = hello.Read<uint16_t>(); version != PROTOCOL_VERSION) {
        _refusalLog.Note(HostOf(*connection),
                         fmt::format("it speaks version {} of the protocol, not {}", version, PROTOCOL_VERSION));
        Dismiss(*connection, DisconnectReason::InvalidProtocol);
        return;
    }
    if (hello.Read<std::string>() != connectKey) {
        _refusalLog.Note(HostOf(*connection), "its connect key is not this server's");
        Dismiss(*connection, DisconnectReason::ConnectionRejected);
        return;
    }
    // Connections that have not logged in have their own share of the places.
    const int taken = IsLoginKept() ? Count(_loggedIn) : ConnectionCount();
    if (taken >= maxConnections) {
        Dismiss(*connection, DisconnectReason::ConnectionRejected);
        return;
    }
    _connections.emplace(connection->Id(), connection);
    _recent[RecentSlot(connection->Id())] = {connection->Id(), connection.get()};
    connection->Send({}, Compose(LayerMessage::WELCOME, connection->Id(), Time::UnixMilliseconds()));
    onPeerConnected.Raise(connection->Id());
}

void NetServer::Dismiss(Connection& connection, DisconnectReason reason, ByteSpan data) {
    // The data may be a message that this server has just composed.
    WireWriter goodbye;
    WriteMessage(goodbye, LayerMessage::GOODBYE, reason);
    goodbye.Bytes(data);
    connection.Send({}, goodbye.Data());
    connection.Flush();
    connection.GetTransport().Close(connection.Peer(), reason);
    Forget(connection, reason);
}

void NetServer::Forget(Connection& connection, DisconnectReason reason, SocketError socketError) {
    connection.MarkClosed();
    if (_connections.unordered_erase(connection.Id()) > 0) {
        _departures.push_back({connection.Id(), reason, socketError});
    }
    _loggedIn.erase(connection.Id());
    if (RecentConnection& recent = _recent[RecentSlot(connection.Id())]; recent.id == connection.Id()) {
        recent = {};
    }
    for (const auto& listener : _listeners) {
        if (listener->transport.get() == &connection.GetTransport()) {
            listener->peers.erase(connection.Peer());
        }
    }
}

void NetServer::DropSilentStrangers() {
    const double now = Time::Steady();
    std::erase_if(_strangers, [&](const Stranger& stranger) {
        Connection& connection = *stranger.connection;
        if (!connection.IsOpen() || IsLoggedIn(connection.Id())) {
            return true;
        }
        // A greeted connection has told its key, and has the rest of its time to log in.
        if (HasConnection(connection.Id())) {
            if (now < stranger.arrival + loginSeconds) {
                return false;
            }
            Dismiss(connection, DisconnectReason::Timeout);
            return true;
        }
        if (now < stranger.deadline) {
            return false;
        }
        connection.GetTransport().Drop(connection.Peer(), DisconnectReason::Timeout);
        Forget(connection, DisconnectReason::Timeout);
        return true;
    });
}

bool NetServer::MakeRoomForNewcomer(const std::string& address) {
    DropSilentStrangers();
    // Every stranger left is a newcomer whose connection is open.
    if (const auto perAddress = static_cast<size_t>(std::max(maxConnectionsPerAddress, 0));
        perAddress != 0 && !address.empty() &&
        static_cast<size_t>(std::ranges::count_if(
            _strangers, [&](const Stranger& stranger) { return stranger.address == address; })) >= perAddress) {
        return false;
    }
    if (!IsLoginKept() || _strangers.size() < NewcomerPlaces()) {
        return true;
    }
    // Strangers who keep coming back from a few addresses then push out only each other, never the one newcomer of
    // another address, however fast they come. A newcomer whose login or registration is being answered keeps its
    // place: sending it away would waste the work done for it, and the one that takes its place would be pushed out
    // in its turn.
    std::unordered_map<std::string_view, size_t> held;
    size_t most = 0;
    for (const Stranger& stranger : _strangers) {
        most = std::max(most, ++held[stranger.address]);
    }
    const auto oldest = std::ranges::find_if(_strangers, [&](const Stranger& stranger) {
        return held[stranger.address] == most && stranger.connection->RequestsBeingAnswered() == 0;
    });
    if (oldest == _strangers.end()) {
        return false;
    }
    SendAway(oldest);
    return true;
}

void NetServer::SendAway(std::vector<Stranger>::iterator stranger) {
    const std::shared_ptr<Connection> connection = stranger->connection;
    _strangers.erase(stranger);
    if (HasConnection(connection->Id())) {
        Dismiss(*connection, DisconnectReason::Timeout);
    } else {
        connection->GetTransport().Drop(connection->Peer(), DisconnectReason::Timeout);
        Forget(*connection, DisconnectReason::Timeout);
    }
}

void NetServer::AnnounceDepartures() {
    while (!_departures.empty()) {
        const Departure departure = _departures.front();
        _departures.pop_front();
        AbandonRequests(departure.id);
        Log::Guard("NetServer",
                   [&] { onPeerDisconnected.Raise(departure.id, departure.reason, departure.socketError); });
    }
}

} // namespace Orvane::Engine
