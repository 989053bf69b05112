#pragma once

#include "engine/base/Event.h"
#include "engine/net/messaging/NetEndpoint.h"
#include "engine/net/messaging/ServerClock.h"

namespace Orvane::Engine {

class NetServer;
class Transport;
struct TransportEvent;

/// The end that connects to a server. It may be stopped and started again from inside any of its own handlers.
class NetClient : public NetEndpoint {
public:
    /// The server has accepted it.
    Event<> onConnected;
    /// The connection ended or failed, other than by Stop. The bytes are those of a kick.
    Event<DisconnectReason, SocketError, ByteSpan> onDisconnected;
    /// For secure web sockets: a PEM file of the authorities whose certificates are trusted; empty for the system's.
    std::string webSocketAuthorityPath;
    /// The address of this machine that it connects from; empty for the one that the system chooses.
    std::string bindAddress;
    /// Above 0, a connected server that sends nothing for this many seconds counts as lost, with the reason Timeout,
    /// long before the transport would give up on it: a player then learns at once that the world has stopped. The
    /// client asks the time often enough that a live server always has something to say within the limit.
    double silenceLimitSeconds = 0;

    ~NetClient() override;

    /// False if it runs already or there is no socket. Whether the server is reached shows later, in the events. An
    /// address that names its transport ("wss://host", see TransportAddress) sets useWebSocket and webSocketSecure.
    bool Start(const std::string& address, uint16_t port);
    /// Connects to a running server of this process, without a socket.
    bool StartLocal(NetServer& server);
    void Stop();
    /// From its start, while connecting too.
    bool IsRunning() const { return _transport != nullptr; }
    bool IsConnected() const { return _isConnected; }

    /// Handles everything that has arrived.
    void Update();
    /// Puts everything that was sent on its way.
    void Flush();

    /// What the server calls this client, once it has said so.
    std::optional<ConnectionId> Id() const { return _id; }
    int64_t RoundTripMilliseconds() const;
    /// The server's Unix time in milliseconds, as well as this client can tell.
    int64_t ServerTimestamp() const { return _clock.Now(); }
    /// How long the server has sent nothing since the client asked it the time, which it answers at once, each second
    /// while connected; 0 while it answers. A server that was killed and started again knows nothing of the old
    /// connection and stays silent on it, which shows here long before the connection times out.
    double UnansweredSeconds() const;

    /// Sending while not connected does nothing.
    void SendBytes(Route route, ByteSpan message);
    void Send(Route route, MessageId id, const auto&... parts) { SendBytes(route, Compose(id, parts...)); }

    /// Returns whether it was sent. The callback runs exactly once either way.
    template <class Request, class Response>
    bool SendRequest(RequestType<Request, Response> type, const std::type_identity_t<Request>& request,
                     std::type_identity_t<ResponseCallback<Response>> callback = {},
                     const RequestOptions& options = {}) {
        const auto write = [&](WireWriter& writer) { writer.Record(request); };
        return BeginRequest(_isConnected ? _connection.get() : nullptr, type.id, write, Decoding(std::move(callback)),
                            options);
    }

    template <class Request, class Response>
    Task<RequestOutcome<Response>> Ask(RequestType<Request, Response> type,
                                       const std::type_identity_t<Request>& request = {},
                                       const RequestOptions& options = {}) {
        const Signal<RequestOutcome<Response>> outcome;
        SendRequest(type, request, Setting(outcome), options);
        return outcome.Wait();
    }

private:
    bool Intercept(const std::shared_ptr<Connection>& connection, MessageContext& message) override;
    void Handle(const TransportEvent& event);
    void Lose(DisconnectReason reason, SocketError socketError = {}, ByteSpan data = {});
    void AskForTime();
    bool IsSilentTooLong() const;

    std::shared_ptr<Transport> _transport;
    std::shared_ptr<Connection> _connection;
    std::optional<ConnectionId> _id;
    ServerClock _clock;
    double _nextClockQuestion = 0;
    /// When the first question since the server's last packet went; none while nothing waits for an answer.
    std::optional<double> _unansweredSince;
    /// When the server's last packet came, or the connection was made.
    double _heardAt = 0;
    bool _isConnected = false;
    bool _isLocal = false;
};

} // namespace Orvane::Engine
