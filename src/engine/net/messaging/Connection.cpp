#include "engine/net/messaging/Connection.h"

#include "engine/base/Log.h"

#include <utility>

namespace Orvane::Engine {

namespace {

/// An outbox that grew for a burst gives its memory back.
constexpr size_t MAX_KEPT_OUTBOX_BYTES = 1 << 20;
constexpr size_t MAX_KEPT_OUTBOX_ENTRIES = 1 << 16;

} // namespace

Outbox::Stored Outbox::Store(ByteSpan message) {
    const Stored stored{static_cast<uint32_t>(_bytes.size()), static_cast<uint16_t>(message.size())};
    _bytes.insert(_bytes.end(), message.begin(), message.end());
    return stored;
}

void Outbox::Pack() {
    if (_entries.empty()) {
        return;
    }
    // A counting sort by connection, which keeps each connection's messages in their order.
    ++_packNumber;
    _receivers.clear();
    _ends.clear();
    for (const Entry& entry : _entries) {
        Connection& connection = *entry.connection;
        if (connection._packNumber != _packNumber) {
            connection._packNumber = _packNumber;
            connection._packSlot = static_cast<uint32_t>(_receivers.size());
            _receivers.push_back(&connection);
            _ends.push_back(0);
        }
        ++_ends[connection._packSlot];
    }
    uint32_t start = 0;
    for (uint32_t& end : _ends) {
        start += std::exchange(end, start);
    }
    _sorted.resize(_entries.size());
    for (const Entry& entry : _entries) {
        _sorted[_ends[entry.connection->_packSlot]++] = entry;
    }
    // Packing hands full packets to the transport, which sends nothing back this way.
    uint32_t next = 0;
    for (size_t slot = 0; slot < _receivers.size(); ++slot) {
        _receivers[slot]->PackRun(std::span(_sorted).subspan(next, _ends[slot] - next), _bytes.data());
        next = _ends[slot];
    }
    _entries.clear();
    _bytes.clear();
    if (_bytes.capacity() > MAX_KEPT_OUTBOX_BYTES) {
        _bytes = {};
    }
    if (_entries.capacity() > MAX_KEPT_OUTBOX_ENTRIES) {
        _entries = {};
        _sorted = {};
    }
}

Connection::~Connection() {
    // Nothing in the outbox may name a connection that is gone.
    if (_outbox && !_outbox->IsEmpty()) {
        _isOpen = false;
        _outbox->Pack();
    }
}

bool Connection::CanCarry(Route route, size_t bytes) {
    if (bytes > MAX_MESSAGE_BYTES || route.channel >= Route::CHANNEL_COUNT) {
        Log::Error("Connection", "Cannot send a message of {} bytes on channel {}", bytes, route.channel);
        return false;
    }
    return true;
}

void Connection::Send(Route route, ByteSpan message) {
    if (!_isOpen || !CanCarry(route, message.size())) {
        return;
    }
    if (!_outbox) {
        Pack(route, message);
    } else if (message.size() + LENGTH_BYTES <= PACKET_BYTES) {
        _outbox->Add(*this, route, _outbox->Store(message));
    } else {
        // After what the outbox holds for the connection.
        _outbox->Pack();
        Pack(route, message);
    }
}

void Connection::Pack(Route route, ByteSpan message) {
    if (!_isOpen) {
        return;
    }
    Lane& lane = LaneFor(route);
    if (lane.packet.Size() + LENGTH_BYTES + message.size() > PACKET_BYTES) {
        Flush(lane);
    }
    lane.packet.CountedBytes(message);
    _hasPacked = true;
    if (lane.packet.Size() > PACKET_BYTES) {
        // One large message should not leave its memory with the connection for good.
        Flush(lane);
        lane.packet = {};
    }
}

bool Connection::Flush() {
    if (_outbox) {
        _outbox->Pack();
    }
    if (!std::exchange(_hasPacked, false)) {
        return false;
    }
    for (Lane& lane : _lanes) {
        Flush(lane);
    }
    return true;
}

void Connection::PackRun(std::span<const Outbox::Entry> entries, const uint8_t* bytes) {
    // Every message of the outbox fits into a packet with its length, so none is ever left over after a flush.
    Lane* lane = nullptr;
    Route route;
    for (const Outbox::Entry& entry : entries) {
        if (!_isOpen) {
            return;
        }
        if (!lane || entry.route != route) {
            route = entry.route;
            lane = &LaneFor(route);
        }
        if (lane->packet.Size() + LENGTH_BYTES + entry.size > PACKET_BYTES) {
            Flush(*lane);
        }
        lane->packet.CountedBytes({bytes + entry.offset, entry.size});
        _hasPacked = true;
    }
}

Connection::Lane& Connection::LaneFor(Route route) {
    uint8_t& index = _laneIndex[LaneSlot(route)];
    if (index == NO_LANE) {
        if (route.IsReliable()) {
            route.delivery = DeliveryMethod::ReliableOrdered;
        }
        index = static_cast<uint8_t>(_lanes.size());
        _lanes.emplace_back(route);
    }
    return _lanes[index];
}

void Connection::Flush(Lane& lane) {
    if (!_isOpen || lane.packet.Size() == 0) {
        lane.packet.Clear();
        return;
    }
    std::vector<uint8_t> packet = lane.packet.Release();
    _transport->Hand(_peer, lane.route, packet);
    lane.packet.Adopt(std::move(packet));
}

} // namespace Orvane::Engine
