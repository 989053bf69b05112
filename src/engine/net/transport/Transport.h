#pragma once

#include "engine/net/NetBasics.h"
#include "engine/net/wire/WireTraits.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvane::Engine {

/// Names a peer within one transport. It may be given out again once that peer is gone.
using PeerHandle = uint32_t;

/// One thing that happened on a transport.
struct TransportEvent {
    enum class Kind { Connected, Packet, Disconnected };

    Kind kind = Kind::Connected;
    PeerHandle peer = 0;
    /// Lasts until the next Poll, even if the transport is shut down in between.
    ByteSpan packet;
    DisconnectReason reason = DisconnectReason::RemoteConnectionClose;
    SocketError socketError{};
};

/// What a transport has put on the wire since it began.
struct TransportCounters {
    uint64_t datagramsSent = 0;
    uint64_t bytesSent = 0;
};

/// The limits of a transport over a socket.
struct TransportLimits {
    size_t maxPacketBytes = 0;
    /// How long a peer may stay silent, or take to answer a connection attempt.
    uint32_t timeoutMilliseconds = 0;
    /// For a server: the most peers from one address at a time whose connection is still under way; 0 for any number.
    /// Those connected are the server's to count.
    size_t maxPeersPerAddress = 0;
    /// For a server: how long a peer may take from its first word to an open connection, all steps together; 0 for
    /// the time-out.
    uint32_t handshakeMilliseconds = 0;
    /// For a server: whether its socket sends on a thread of its own, which spares the frame the cost of sending.
    bool sendsOnItsOwnThread = false;
};

/// Carries packets to and from any number of peers, and knows nothing of what is in them. It never blocks.
class Transport {
public:
    virtual ~Transport() = default;

    virtual std::optional<TransportEvent> Poll() = 0;
    virtual void Send(PeerHandle peer, Route route, ByteSpan packet) = 0;
    /// Sends a packet that the caller gives away, which spares a copy. What `packet` holds afterwards is memory to
    /// reuse, of no particular content.
    virtual void Hand(PeerHandle peer, Route route, std::vector<uint8_t>& packet) { Send(peer, route, packet); }
    /// Puts what was sent on its way.
    virtual void Flush() = 0;
    /// Ends a connection once what was sent has arrived. The peer learns the reason.
    virtual void Close(PeerHandle peer, DisconnectReason reason) = 0;
    /// Ends a connection at once and forgets what it had queued.
    virtual void Drop(PeerHandle peer, DisconnectReason reason) = 0;
    /// Ends every connection and gives up the socket.
    virtual void Shutdown() = 0;
    /// Whether a connection that was closed is still handing over what was sent to it before its end.
    virtual bool IsClosing() const { return false; }

    virtual int64_t RoundTripMilliseconds(PeerHandle peer) const = 0;
    /// The bytes sent that the peer has not taken yet.
    virtual size_t QueuedBytes(PeerHandle peer) const = 0;
    /// Nothing for a transport without a socket.
    virtual TransportCounters Counters() const { return {}; }
    /// Where the peer is, as "address:port", for the log; empty for a transport without a socket.
    virtual std::string PeerAddress(PeerHandle peer) const { return {}; }
};

} // namespace Orvane::Engine
