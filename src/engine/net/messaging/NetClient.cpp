/*
 * Connects to a server over UDP, web sockets or an in-process link, and treats all three alike
 * once the transport is open. Update polls transport events: a connected transport is greeted with
 * a HELLO, and the server's first message other than a goodbye or a clock answer marks the client
 * as accepted. Messages written meanwhile wait in the connection until Flush. Every loss goes
 * through Lose, which stops the client before telling the listeners, so they may start it again.
 */
#include "engine/net/messaging/NetClient.h"

#include "engine/base/Time.h"
#include "engine/net/messaging/Connection.h"
#include "engine/net/messaging/NetServer.h"
#include "engine/net/transport/LocalTransport.h"
#include "engine/net/transport/UdpTransport.h"
#include "engine/net/transport/WebSocketTransport.h"

namespace Orvane::Engine {
namespace {

// The longest wait between two clock questions; a short silence limit lowers it.
constexpr double CLOCK_QUESTION_SECONDS = 1;

} // namespace

// Unlike Stop, this flushes nothing.
NetClient::~NetClient() {
    if (_transport) {
        _transport->Shutdown();
    }
}

bool NetClient::Start(const std::string& address, uint16_t port) {
    if (IsRunning()) {
        return false;
    }
    _isLocal = false;
    const TransportAddress named = TransportAddress::Parse(address);
    // A kind named in the address wins over the configured flags; an unnamed one leaves them as
    // they are.
    if (named.kind != TransportAddress::Kind::Unnamed) {
        useWebSocket = named.kind != TransportAddress::Kind::Udp;
        webSocketSecure = named.kind == TransportAddress::Kind::SecureWebSocket;
    }
    _transport = useWebSocket ? ConnectWebSocket(named.host, port, Limits(),
                                                 {.isSecure = webSocketSecure, .authorityPath = webSocketAuthorityPath},
                                                 bindAddress)
                              : ConnectUdp(named.host, port, Limits(), bindAddress);
    if (!_transport) {
        Log::Error("NetClient", "Cannot open a socket");
    }
    return IsRunning();
}

bool NetClient::StartLocal(NetServer& server) {
    // The server must be running, because its local transport is dereferenced below.
    if (IsRunning() || !server.IsRunning()) {
        return false;
    }
    const auto transport = std::make_shared<LocalTransport>();
    transport->Connect(*server._localTransport);
    // Both ends share one process and its clock, so this switches off clock questions, the first
    // clock guess and the silence limit.
    _isLocal = true;
    _transport = transport;
    return true;
}

void NetClient::Stop() {
    if (!IsRunning()) {
        return;
    }
    if (const auto connection = std::exchange(_connection, nullptr)) {
        // Must come before MarkClosed: a closed connection clears its packets instead of handing
        // them to the transport.
        connection->Flush();
        connection->MarkClosed();
    }
    std::exchange(_transport, nullptr)->Shutdown();
    // Everything learnt from this server is forgotten, so that the next start begins like the
    // first.
    _isConnected = false;
    _id.reset();
    _clock = {};
    _nextClockQuestion = 0;
    _unansweredSince.reset();
    _heardAt = 0;
    AbandonRequests();
}

void NetClient::Update() {
    // A server that takes data too slowly lets the queue grow without end, so passing the limit
    // counts as a timeout.
    if (_connection && _connection->QueuedBytes() > maxQueuedBytes) {
        Lose(DisconnectReason::Timeout);
    }
    // The copy keeps the transport alive while an event is handled. Comparing it with the member
    // ends the loop once a handler has stopped or restarted the client, so old events never reach
    // a new connection.
    const std::shared_ptr<Transport> transport = _transport;
    for (int count = 0; count < MAX_EVENTS_PER_UPDATE && transport && transport == _transport; ++count) {
        const std::optional<TransportEvent> event = transport->Poll();
        if (!event) {
            break;
        }
        Handle(*event);
    }
    // Only after everything waiting has been read: a frame that took long is no silence of the server's.
    if (transport && transport == _transport && IsSilentTooLong()) {
        Log::Warning("NetClient", "The server has sent nothing for {} s; the connection is lost", silenceLimitSeconds);
        Lose(DisconnectReason::Timeout);
        return;
    }
    AskForTime();
    ExpireRequests();
}

void NetClient::Flush() {
    if (_connection) {
        // The connection first hands its part-filled packets to the transport, which can then send
        // them.
        _connection->Flush();
        _transport->Flush();
    }
}

int64_t NetClient::RoundTripMilliseconds() const {
    return _connection ? _connection->RoundTripMilliseconds() : 0;
}

void NetClient::SendBytes(Route route, ByteSpan message) {
    // Before the server accepts the client, messages are dropped without a word. The HELLO
    // therefore goes straight to the connection.
    if (_isConnected) {
        _connection->Send(route, message);
    }
}

void NetClient::Handle(const TransportEvent& event) {
    switch (event.kind) {
    case TransportEvent::Kind::Connected:
        _connection = std::make_shared<Connection>(_transport, event.peer, SERVER_CONNECTION_ID);
        _connection->Send({}, Compose(LayerMessage::HELLO, PROTOCOL_VERSION, connectKey));
        break;
    case TransportEvent::Kind::Packet:
        // Any packet counts as a sign of life, not just a clock answer.
        _unansweredSince.reset();
        _heardAt = Time::UnscaledNow();
        // A handler may stop the client, which lets go of _connection; this copy keeps it alive
        // until the packet is done.
        if (const std::shared_ptr<Connection> connection = _connection) {
            ReceivePacket(connection, event.packet);
        }
        break;
    case TransportEvent::Kind::Disconnected:
        Lose(event.reason, event.socketError);
        break;
    }
}

bool NetClient::Intercept(const std::shared_ptr<Connection>& connection, MessageContext& message) {
    WireReader& reader = message.reader;
    if (message.messageId == LayerMessage::GOODBYE) {
        const auto reason = reader.Read<DisconnectReason>();
        // The rest is a view into the received packet, so a listener that needs it later must copy
        // it.
        Lose(reason, {}, reader.Rest());
        return true;
    }
    if (message.messageId == LayerMessage::CLOCK) {
        // Read in a statement of its own, because C++ does not fix the order in which two
        // arguments are evaluated.
        const auto askedAt = reader.Read<int64_t>();
        _clock.Measure(askedAt, reader.Read<int64_t>());
        return true;
    }
    const bool isWelcome = message.messageId == LayerMessage::WELCOME;
    if (isWelcome) {
        // Set before onConnected is raised, so listeners can use the id, unless another message
        // overtook the welcome.
        _id = reader.Read<ConnectionId>();
        if (!_isLocal) {
            _clock.Guess(reader.Read<int64_t>());
        }
    }
    // A message on another channel can overtake the welcome, and means just as well that the client was accepted.
    if (!std::exchange(_isConnected, true)) {
        _heardAt = Time::UnscaledNow();
        onConnected.Raise();
    }
    // A listener of onConnected may have stopped the client, and the message must then go no
    // further.
    return isWelcome || !connection->IsOpen();
}

void NetClient::Lose(DisconnectReason reason, SocketError socketError, ByteSpan data) {
    Stop();
    Log::Guard("NetClient", [&] { onDisconnected.Raise(reason, socketError, data); });
}

double NetClient::UnansweredSeconds() const {
    return _unansweredSince ? Time::UnscaledNow() - *_unansweredSince : 0;
}

bool NetClient::IsSilentTooLong() const {
    // A limit of 0 or less turns the check off.
    return silenceLimitSeconds > 0 && _isConnected && !_isLocal &&
           Time::UnscaledNow() - _heardAt >= silenceLimitSeconds;
}

void NetClient::AskForTime() {
    if (_isConnected && !_isLocal && Time::UnscaledNow() >= _nextClockQuestion) {
        // Four questions within the limit, so that a lost answer or two is no reason to give up on the server.
        const double interval = silenceLimitSeconds > 0 ? std::min(CLOCK_QUESTION_SECONDS, silenceLimitSeconds / 4)
                                                        : CLOCK_QUESTION_SECONDS;
        _nextClockQuestion = Time::UnscaledNow() + interval;
        // Keeps the time of the oldest open question: asked at 10, 11 and 12 s with no packet in
        // between, UnansweredSeconds gives 2.5 at 12.5 s.
        if (!_unansweredSince) {
            _unansweredSince = Time::UnscaledNow();
        }
        // Unreliable, since a resent question would carry an outdated time.
        Send({.delivery = DeliveryMethod::Unreliable}, LayerMessage::CLOCK, Time::UnixMilliseconds());
    }
}

} // namespace Orvane::Engine
