#include "engine/net/messaging/Connection.h"

#include "engine/base/Log.h"

namespace Orvane::Engine {

void Connection::Send(Route route, ByteSpan message) {
    if (!_isOpen) {
        return;
    }
    if (message.size() > MAX_MESSAGE_BYTES || route.channel >= Route::CHANNEL_COUNT) {
        Log::Error("Connection", "Cannot send a message of {} bytes on channel {}", message.size(), route.channel);
        return;
    }
    Lane& lane = LaneFor(route);
    if (lane.packet.Size() + LENGTH_BYTES + message.size() > PACKET_BYTES) {
        Flush(lane);
    }
    lane.packet.Packed(message.size());
    lane.packet.Bytes(message);
    if (lane.packet.Size() > PACKET_BYTES) {
        // One large message should not leave its memory with the connection for good.
        Flush(lane);
        lane.packet = {};
    }
}

void Connection::Flush() {
    for (Lane& lane : _lanes) {
        Flush(lane);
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
