#pragma once

#include "engine/base/Containers.h"
#include "engine/base/Event.h"
#include "engine/net/messaging/Connection.h"
#include "engine/net/messaging/NetEndpoint.h"
#include "engine/net/transport/Transport.h"

#include <array>
#include <deque>
#include <optional>
#include <unordered_set>

namespace Orvane::Engine {

class LocalTransport;
class Transport;
struct TransportEvent;

/// The end that clients connect to, over a socket or from the same process.
class NetServer : public NetEndpoint {
public:
    /// Empty for every interface.
    std::string bindAddress;
    /// A host's own client counts too.
    int maxConnections = 4;
    /// The most newcomers from one address at a time, and as many again whose connection is still under way; 0 for any
    /// number. A newcomer is a connection that has not logged in, greeted or not: players in play do not count, so
    /// that many may play from behind one address. A newcomer beyond it is refused.
    int maxConnectionsPerAddress = 0;
    /// For a server whose clients log in, told of each login by MarkLoggedIn: how long a connection may take from its
    /// arrival to its login before it is dropped. The newcomers hold only a share of the places, and the rest stay for
    /// those that have logged in; when their share is full, a newcomer takes the place of the oldest newcomer of the
    /// address that holds the most, so that one who comes to log in always meets the login step. 0 for a server whose
    /// clients need not log in.
    float loginSeconds = 0;
    /// For secure web sockets: the server's certificate chain and private key in one file, PEM or PKCS#12.
    std::string webSocketCertPath;
    /// Opens that file, or its encrypted key. A secret, which is never written to the log.
    std::string webSocketCertPassword;
    /// Whether its UDP socket sends on a thread of its own, for a server whose frames are mostly sending: a flush then
    /// costs a copy of the datagrams, and they leave a moment later, while the frame goes on.
    bool sendsOnItsOwnThread = false;

    Event<ConnectionId> onPeerConnected;
    /// Once for every peer that connected, unless the server is stopped first.
    Event<ConnectionId, DisconnectReason, SocketError> onPeerDisconnected;

    ~NetServer() override;

    /// False if it runs already or the port cannot be had. Port 0 is any free one.
    bool Start(uint16_t port);
    /// Why the last start could not have its port, in the system's words, such as "Address already in use"; empty
    /// after a start that could.
    const std::string& ListenFailure() const { return _listenFailure; }
    /// Without a socket: only clients of this process can connect.
    bool StartOffline();
    void Stop();
    bool IsRunning() const { return !_listeners.empty(); }
    /// 0 when offline.
    uint16_t Port() const { return _port; }

    /// Handles everything that has arrived.
    void Update();
    /// Puts everything that was sent on its way.
    void Flush();

    std::vector<ConnectionId> ConnectionIds() const;
    int ConnectionCount() const { return Count(_connections); }
    bool HasConnection(ConnectionId id) const { return _connections.contains(id); }
    /// Where a connection comes from, as "address:port", for the log; empty when it is not known.
    std::string AddressOf(ConnectionId id) const;
    /// Whether the client is in this process.
    bool IsLocal(ConnectionId id) const;
    /// The connection's client has logged in: its place is its own from now on.
    void MarkLoggedIn(ConnectionId id);
    /// Always true for a greeted connection of a server whose clients need not log in.
    bool IsLoggedIn(ConnectionId id) const;
    /// The places of connections that have not logged in, greeted or not; as many as there are peers on a server whose
    /// clients need not log in.
    size_t NewcomerPlaces() const;
    /// 0 for an unknown connection.
    int64_t RoundTripMilliseconds(ConnectionId id) const;
    /// What its sockets have sent since the server started.
    TransportCounters Counters() const;

    /// Sending to a connection that has ended does nothing.
    void SendBytes(ConnectionId to, Route route, ByteSpan message);
    void Send(ConnectionId to, Route route, MessageId id, const auto&... parts) {
        SendBytes(to, route, Compose(id, parts...));
    }
    void SendToEach(std::span<const ConnectionId> receivers, Route route, MessageId id, const auto&... parts) {
        SendBytesToEach(receivers, route, Compose(id, parts...), [](ConnectionId) { return true; });
    }
    /// To each receiver that `accepts`, a message kept once for all of them.
    void SendBytesToEach(std::span<const ConnectionId> receivers, Route route, ByteSpan message, const auto& accepts) {
        if (!Connection::CanCarry(route, message.size())) {
            return;
        }
        if (message.size() + Connection::LENGTH_BYTES > Connection::PACKET_BYTES) {
            for (const ConnectionId to : receivers) {
                if (accepts(to)) {
                    SendBytes(to, route, message);
                }
            }
            return;
        }
        std::optional<Outbox::Stored> stored;
        for (const ConnectionId to : receivers) {
            if (Connection* connection = accepts(to) ? FindConnection(to) : nullptr) {
                if (!stored) {
                    stored = _outbox->Store(message);
                }
                // Every connection shares the server's outbox, which asks whether it is still open when it packs:
                // a message for many then visits none of their memory.
                _outbox->Add(*connection, route, *stored);
            }
        }
    }
    /// A message kept once for several receivers, each of which gets it in its own turn among its other messages.
    struct KeptMessage {
        Route route;
        Outbox::Stored stored;
        uint32_t packNumber = 0;
    };
    /// None for a message that does not fit into a packet, or that the route cannot carry.
    std::optional<KeptMessage> Keep(Route route, ByteSpan message);
    /// False once the message has left with the others that were kept with it: it has to be kept anew.
    bool SendKept(ConnectionId to, const KeptMessage& message);
    void SendToAll(Route route, MessageId id, const auto&... parts) {
        SendToEach(ConnectionIds(), route, id, parts...);
    }

    /// Returns whether it was sent. The callback runs exactly once either way.
    template <class Request, class Response>
    bool SendRequest(ConnectionId to, RequestType<Request, Response> type, const std::type_identity_t<Request>& request,
                     std::type_identity_t<ResponseCallback<Response>> callback = {},
                     const RequestOptions& options = {}) {
        const auto write = [&](WireWriter& writer) { writer.Record(request); };
        return BeginRequest(FindConnection(to), type.id, write, Decoding(std::move(callback)), options);
    }

    template <class Request, class Response>
    Task<RequestOutcome<Response>> Ask(ConnectionId to, RequestType<Request, Response> type,
                                       const std::type_identity_t<Request>& request = {},
                                       const RequestOptions& options = {}) {
        const Signal<RequestOutcome<Response>> outcome;
        SendRequest(to, type, request, Setting(outcome), options);
        return outcome.Wait();
    }

    /// The connection ends at once and its client gets the data. onPeerDisconnected follows in the next Update.
    void Kick(ConnectionId id, ByteSpan data = {});
    /// Whether a connection that it ended is still handing its last messages over, the client's reason among them:
    /// stopped meanwhile, the server would cut them off.
    bool IsSeeingOff() const;

private:
    friend class NetClient;

    /// A transport, and every peer on it, greeted or not.
    struct Listener {
        std::shared_ptr<Transport> transport;
        std::unordered_map<uint32_t, std::shared_ptr<Connection>> peers;
    };
    /// A peer that has not presented its key yet, or, on a server whose clients log in, has not logged in yet.
    struct Stranger {
        std::shared_ptr<Connection> connection;
        /// Where it comes from, without its port; empty for a client of this process.
        std::string address;
        /// For its key.
        double deadline = 0;
        double arrival = 0;
    };
    struct Departure {
        ConnectionId id = 0;
        DisconnectReason reason{};
        SocketError socketError{};
    };

    bool Intercept(const std::shared_ptr<Connection>& connection, MessageContext& message) override;
    /// Asked for each receiver of every message for many: the recent table answers most without a search.
    Connection* FindConnection(ConnectionId id) const {
        const RecentConnection& recent = _recent[RecentSlot(id)];
        return recent.connection && recent.id == id ? recent.connection : SearchConnection(id);
    }
    Connection* SearchConnection(ConnectionId id) const;
    void Handle(Listener& listener, const TransportEvent& event);
    void Greet(const std::shared_ptr<Connection>& connection, WireReader& hello);
    /// Where a connection comes from, without its port.
    static std::string HostOf(const Connection& connection);
    void Dismiss(Connection& connection, DisconnectReason reason, ByteSpan data = {});
    void Forget(Connection& connection, DisconnectReason reason, SocketError socketError = {});
    /// Drops those that have not presented their key, or not logged in, in their time, and forgets those that have
    /// gone or logged in.
    void DropSilentStrangers();
    /// Makes room for one more newcomer from the address, which the oldest newcomer of the address with the most gives
    /// up when all the newcomers' places are taken, unless a request of its own is being answered: false when the
    /// address has all of its own, or when every newcomer who could give up its place is being answered.
    bool MakeRoomForNewcomer(const std::string& address);
    /// Sends the newcomer away, greeted or not.
    void SendAway(std::vector<Stranger>::iterator stranger);
    bool IsLoginKept() const { return loginSeconds > 0; }
    void AnnounceDepartures();

    std::vector<std::shared_ptr<Listener>> _listeners;
    std::shared_ptr<LocalTransport> _localTransport;
    /// What the connections were given since they were last flushed.
    std::shared_ptr<Outbox> _outbox = std::make_shared<Outbox>();
    OrderedMap<ConnectionId, std::shared_ptr<Connection>> _connections;
    /// The greeted connections by the low bits of their ids, the latest of each; empty where that one has gone.
    struct RecentConnection {
        ConnectionId id = 0;
        Connection* connection = nullptr;
    };
    static constexpr size_t RECENT_CONNECTIONS = 1024;
    static size_t RecentSlot(ConnectionId id) { return static_cast<size_t>(id) % RECENT_CONNECTIONS; }
    std::array<RecentConnection, RECENT_CONNECTIONS> _recent{};
    /// In the order of their arrival.
    std::vector<Stranger> _strangers;
    /// Peers refused at their greeting, for their key or their version, by the host that they came from: a peer that
    /// tries again each second is written once an interval, with a count.
    TalliedLog _refusalLog{{.verb = "Refused", .one = "a connection", .many = "connections"}};
    std::unordered_set<ConnectionId> _loggedIn;
    std::deque<Departure> _departures;
    ConnectionId _nextConnectionId = 0;
    uint16_t _port = 0;
    std::string _listenFailure;
};

} // namespace Orvane::Engine
