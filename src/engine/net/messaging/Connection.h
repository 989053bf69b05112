#pragma once

#include "engine/net/transport/Transport.h"
#include "engine/net/wire/WireWriter.h"

#include <memory>
#include <vector>

namespace Orvane::Engine {

/// One peer of an endpoint. It packs the messages of each route into packets that fill a datagram, because a packet
/// costs the transport far more than its bytes do. In a packet each message follows its packed length.
class Connection {
public:
    /// What fits into a datagram beside the transport's own headers.
    static constexpr size_t PACKET_BYTES = 1350;
    static constexpr size_t MAX_MESSAGE_BYTES = 4 << 20;
    /// The most that a message's length can take.
    static constexpr size_t LENGTH_BYTES = 4;

    Connection(std::shared_ptr<Transport> transport, PeerHandle peer, ConnectionId id)
        : _transport(std::move(transport)), _peer(peer), _id(id) {}

    ConnectionId Id() const { return _id; }
    PeerHandle Peer() const { return _peer; }
    Transport& GetTransport() const { return *_transport; }
    int64_t RoundTripMilliseconds() const { return _transport->RoundTripMilliseconds(_peer); }
    size_t QueuedBytes() const { return _transport->QueuedBytes(_peer); }

    bool IsOpen() const { return _isOpen; }
    /// From now on nothing is sent, and what is left of a received packet is ignored.
    void MarkClosed() { _isOpen = false; }

    void Send(Route route, ByteSpan message);
    /// Hands the packets that are not full yet to the transport.
    void Flush();

private:
    struct Lane {
        Route route;
        WireWriter packet;
    };

    Lane& LaneFor(Route route);
    void Flush(Lane& lane);

    std::shared_ptr<Transport> _transport;
    PeerHandle _peer;
    ConnectionId _id;
    bool _isOpen = true;
    std::vector<Lane> _lanes;
};

} // namespace Orvane::Engine
