#pragma once

#include "engine/net/transport/Transport.h"
#include "engine/net/wire/WireWriter.h"

#include <array>
#include <memory>
#include <vector>

namespace Orvane::Engine {

class Connection;

/// The messages that the connections of one endpoint were given since they last packed them. A message is kept once
/// however many receive it, and each connection packs its own when they are flushed, one connection after the other:
/// packing each message as it comes would visit the memory of a different connection every time.
class Outbox {
public:
    /// A message kept in the outbox.
    struct Stored {
        uint32_t offset = 0;
        uint16_t size = 0;
    };

    /// Only for messages that fit into a packet; larger ones go straight to their connection.
    Stored Store(ByteSpan message);
    void Add(Connection& connection, Route route, Stored message) {
        _entries.push_back({&connection, message.offset, message.size, route});
    }
    bool IsEmpty() const { return _entries.empty(); }
    /// Changes whenever the outbox packs, which lets go of every message stored before.
    uint32_t PackNumber() const { return _packNumber; }
    /// Hands every message to its connection's lanes, in the order in which each connection was given them.
    void Pack();

private:
    friend class Connection;

    struct Entry {
        Connection* connection = nullptr;
        uint32_t offset = 0;
        uint16_t size = 0;
        Route route;
    };
    static_assert(sizeof(Entry) == 16);

    std::vector<uint8_t> _bytes;
    std::vector<Entry> _entries;
    /// While packing: the connections in the order of their first message, where each one's messages end, and the
    /// entries sorted by connection.
    std::vector<Connection*> _receivers;
    std::vector<uint32_t> _ends;
    std::vector<Entry> _sorted;
    uint32_t _packNumber = 0;
};

/// One peer of an endpoint. It packs the messages of each route into packets that fill a datagram, because a packet
/// costs the transport far more than its bytes do. In a packet each message follows its packed length.
class Connection {
public:
    /// What fits into a datagram beside the transport's own headers.
    static constexpr size_t PACKET_BYTES = 1350;
    static constexpr size_t MAX_MESSAGE_BYTES = 4 << 20;
    /// The most that a message's length can take.
    static constexpr size_t LENGTH_BYTES = 4;

    /// With an outbox, messages wait there until the connection is flushed.
    Connection(std::shared_ptr<Transport> transport, PeerHandle peer, ConnectionId id,
               std::shared_ptr<Outbox> outbox = nullptr)
        : _transport(std::move(transport)), _outbox(std::move(outbox)), _peer(peer), _id(id) {}
    Connection(const Connection&) = delete;
    ~Connection();

    ConnectionId Id() const { return _id; }
    PeerHandle Peer() const { return _peer; }
    Transport& GetTransport() const { return *_transport; }
    int64_t RoundTripMilliseconds() const { return _transport->RoundTripMilliseconds(_peer); }
    size_t QueuedBytes() const { return _transport->QueuedBytes(_peer); }

    bool IsOpen() const { return _isOpen; }
    /// From now on nothing is sent, and what is left of a received packet is ignored.
    void MarkClosed() { _isOpen = false; }

    /// The requests of the peer that this side has received and not answered yet, counted by their replies.
    size_t RequestsBeingAnswered() const { return _requestsBeingAnswered; }

    void Send(Route route, ByteSpan message);
    /// Says why not if not.
    static bool CanCarry(Route route, size_t bytes);
    /// Hands the packets that are not full yet to the transport. Returns whether anything was packed since the last
    /// flush, full packets included.
    bool Flush();

private:
    friend class Outbox;
    friend class RequestReply;

    struct Lane {
        Route route;
        WireWriter packet;
    };

    void Pack(Route route, ByteSpan message);
    /// The connection's run of the outbox's messages, in their order: the lane is looked up only when the route
    /// changes, and each message is written into the packet without a call of its own.
    void PackRun(std::span<const Outbox::Entry> entries, const uint8_t* bytes);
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
    std::shared_ptr<Outbox> _outbox;
    /// Where the connection stands in its outbox's packing of that number.
    uint32_t _packNumber = 0;
    uint32_t _packSlot = 0;
    PeerHandle _peer;
    ConnectionId _id;
    bool _isOpen = true;
    size_t _requestsBeingAnswered = 0;
    /// Whether a message was packed since the last flush: most connections of a server are given nothing between its
    /// ticks, and a flush then need not visit their lanes.
    bool _hasPacked = false;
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
