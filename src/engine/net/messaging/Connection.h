#pragma once

#include "engine/net/transport/Transport.h"
#include "engine/net/wire/WireWriter.h"

#include <array>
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

    /// A channel has three lanes: its reliable traffic in one order, its sequenced and its unreliable messages.
    static constexpr size_t LANES_PER_CHANNEL = 3;
    static constexpr uint8_t NO_LANE = UINT8_MAX;
    static size_t LaneSlot(Route route) {
        const size_t kind = route.IsReliable() ? 0 : route.delivery == DeliveryMethod::Sequenced ? 1 : 2;
        return route.channel * LANES_PER_CHANNEL + kind;
    }

    std::shared_ptr<Transport> _transport;
    PeerHandle _peer;
    ConnectionId _id;
    bool _isOpen = true;
    std::vector<Lane> _lanes;
    /// Each lane's place in _lanes, by LaneSlot.
    std::array<uint8_t, Route::CHANNEL_COUNT * LANES_PER_CHANNEL> _laneIndex = EmptyLaneIndex();

    static constexpr std::array<uint8_t, Route::CHANNEL_COUNT * LANES_PER_CHANNEL> EmptyLaneIndex() {
        std::array<uint8_t, Route::CHANNEL_COUNT * LANES_PER_CHANNEL> index{};
        index.fill(NO_LANE);
        return index;
    }
};

} // namespace Orvane::Engine
