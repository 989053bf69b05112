#pragma once

#include <span>

#include "engine/net/TickClock.h"
#include "engine/net/messaging/NetClient.h"
#include "engine/net/messaging/NetServer.h"
#include "engine/scene/Component.h"

namespace Orvane::Engine {

/// Runs a server, a client or both (a host) from the frame loop, and tells its subclass what happens to them.
/// A subclass that overrides one of the steps calls its base's.
class NetManager : public Component {
public:
    std::string networkAddress = "127.0.0.1";
    int networkPort = 7770;
    /// Where the server listens; empty for every interface.
    std::string bindAddress;
    int maxConnections = 4;
    std::string connectKey = "Orvane";
    float timeoutSeconds = 10;
    int ticksPerSecond = 20;
    /// Lets a game write lines that only its developers need.
    bool developerLog = false;
    /// Web sockets in place of UDP; the server and its clients must agree.
    bool useWebSocket = false;
    /// Encrypts the web sockets.
    bool webSocketSecure = false;
    /// A secure server's certificate chain and private key in one file, PEM or PKCS#12.
    std::string webSocketCertPath;
    /// Opens the certificate file. A secret: set by the program, never saved with the component nor logged.
    std::string webSocketCertPassword;
    /// The authorities that a secure client trusts, as a PEM file; empty for the system's.
    std::string webSocketAuthorityPath;

    static void Describe(TypeBuilder<NetManager>& type);

    NetManager();

    /// These return false if it runs already or the socket cannot be had.
    bool StartServer() { return StartServer(false); }
    bool StartClient() { return StartClient(networkAddress, networkPort); }
    /// On a manager that is a server the client connects to that one, whatever the address.
    bool StartClient(std::string address, int port);
    /// Connects to another manager's server, or a bare one, in this process and without a socket, as a remote client.
    bool StartClient(NetServer& server);
    /// An offline host opens no socket.
    bool StartHost(bool offline = false);

    void StopClient();
    /// A host's client stops first.
    void StopServer();
    /// Stops whatever runs.
    void StopHost();

    bool IsServer() const { return _server.IsRunning(); }
    /// From the client's start to its stop.
    bool IsClient() const { return _isClient; }
    bool IsClientConnected() const { return _client.IsConnected(); }
    bool IsNetworkActive() const { return IsServer() || IsClient(); }
    /// Whether the connection is that of this manager's own client.
    bool IsOwnConnection(ConnectionId id) const { return _client.Id() == id; }

    /// For registering handlers and for sending. They are the same objects from one start to the next.
    NetServer& Server() { return _server; }
    const NetServer& Server() const { return _server; }
    NetClient& Client() { return _client; }

    /// The client's round-trip time in milliseconds; 0 on a server.
    int64_t Rtt() const { return IsServer() ? 0 : _client.RoundTripMilliseconds(); }
    /// The server's Unix time in milliseconds.
    int64_t ServerTimestamp() const;
    /// The logic ticks that have run since it was made.
    int64_t TickCount() const { return _ticks.TickCount(); }
    /// The logic ticks that the last frame ran.
    int TicksThisFrame() const { return _ticksThisFrame; }
    /// The ticks given up because frames came too late to run them all.
    int64_t SkippedTicks() const { return _ticks.SkippedTicks(); }
    /// The length of a logic tick.
    float TickSeconds() const { return 1.0f / static_cast<float>(std::max(ticksPerSecond, 1)); }
    /// How long until the next logic tick is due, on the unscaled clock, counted from the start of the last frame that
    /// stepped the world; 0 if one is due already.
    double SecondsUntilTick() const { return _ticks.SecondsUntilTick(); }

    /// A frame between a dedicated server's ticks, which does not step the world, only reads and handles what has
    /// arrived (and so runs no tick), and then sends what that wrote. See `ServeBetweenTicks`.
    virtual void ServeNetwork();
    virtual void FlushNetwork();

protected:
    void OnStart() override { RegisterMessagesOnce(); }
    /// Handles what has arrived and runs the logic ticks that are due.
    void Update() override;
    /// Sends what the frame has written.
    void LateUpdate() override;
    void OnDestroy() override { StopHost(); }

    /// Runs once, on the first frame or before the first start.
    virtual void RegisterMessages() {}
    /// Runs before a server starts, and before a client starts without one.
    virtual void OnBeforeStart() {}

    virtual void OnStartServer() {}
    /// The server still runs.
    virtual void OnStopServer() {}
    virtual void OnPeerConnected(ConnectionId connectionId) {}
    virtual void OnPeerDisconnected(ConnectionId connectionId, DisconnectReason reason, SocketError socketError) {}
    virtual void OnServerUpdate(const TickClock& updater) {}

    virtual void OnStartClient(NetClient& client) {}
    /// The client has stopped, for any reason.
    virtual void OnStopClient() {}
    virtual void OnClientConnected() {}
    /// Not after an explicit stop. The client is stopped next, unless this has started it again.
    virtual void OnClientDisconnected(DisconnectReason reason, SocketError socketError, ByteSpan data) {}
    virtual void OnClientUpdate(const TickClock& updater) {}

    /// Before a host's client and server stop.
    virtual void OnStopHost() {}

private:
    bool StartServer(bool offline);
    void RegisterMessagesOnce();
    void Configure(NetEndpoint& endpoint) const;
    void HandleClientDisconnected(DisconnectReason reason, SocketError socketError, ByteSpan data);

    NetServer _server;
    NetClient _client;
    TickClock _ticks;
    int _ticksThisFrame = 0;
    bool _isClient = false;
    bool _isServerStopping = false;
    bool _areMessagesRegistered = false;
};

/// What a dedicated server does between its ticks, when a datagram wakes it: resumes the routines that are due, reads
/// and handles what has arrived at each manager, sends what that wrote, and resumes what waits for the frame's end. It
/// steps nothing of the world: its clock, components and systems wait for the frame of the next tick, which takes the
/// time in between as its own.
void ServeBetweenTicks(std::span<const Ref<NetManager>> managers);

} // namespace Orvane::Engine
