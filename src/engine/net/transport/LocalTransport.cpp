/*
 * Passes packets between endpoints by pushing them straight into the receiver's inbox. Connect
 * stores a mirrored pair of links, one at each end, and Close removes both, so a link found here
 * has its twin there. Buffers go round: a sender fills one of the receiver's spares, and the
 * receiver's Poll after the one that returned the packet puts it back.
 */
#include "engine/net/transport/LocalTransport.h"

#include <utility>

namespace Orvane::Engine {

void LocalTransport::Connect(LocalTransport& other) {
    const PeerHandle here = _nextHandle++;
    const PeerHandle there = other._nextHandle++;
    _links.emplace(here, Link{&other, there});
    other._links.emplace(there, Link{this, here});
    _inbox.push_back({{.kind = TransportEvent::Kind::Connected, .peer = here}});
    other._inbox.push_back({{.kind = TransportEvent::Kind::Connected, .peer = there}});
}

std::optional<TransportEvent> LocalTransport::Poll() {
    if (_inbox.empty()) {
        return std::nullopt;
    }
    TransportEvent event = _inbox.front().event;
    // The previous packet's buffer is given up only now, since the event returned for it pointed
    // into it.
    Recycle(std::exchange(_polledBytes, std::move(_inbox.front().bytes)));
    _inbox.pop_front();
    event.packet = _polledBytes;
    // The other end may have closed while its packets still waited here: they are returned all the
    // same, with no count left to lower.
    if (const auto link = _links.find(event.peer); link != _links.end()) {
        link->second.unreadBytes -= _polledBytes.size();
    }
    return event;
}

void LocalTransport::Send(PeerHandle peer, Route route, ByteSpan packet) {
    const auto link = _links.find(peer);
    if (link == _links.end()) {
        return;
    }
    std::vector<uint8_t> bytes = link->second.other->TakeSpare();
    bytes.assign(packet.begin(), packet.end());
    Deliver(link->second, std::move(bytes));
}

void LocalTransport::Hand(PeerHandle peer, Route route, std::vector<uint8_t>& packet) {
    const auto link = _links.find(peer);
    if (link == _links.end()) {
        return;
    }
    Deliver(link->second, std::exchange(packet, link->second.other->TakeSpare()));
}

void LocalTransport::Deliver(const Link& link, std::vector<uint8_t> packet) {
    LocalTransport& other = *link.other;
    // Counted before the line below moves the packet away.
    other._links.at(link.handleThere).unreadBytes += packet.size();
    other._inbox.push_back({{.kind = TransportEvent::Kind::Packet, .peer = link.handleThere}, std::move(packet)});
}

std::vector<uint8_t> LocalTransport::TakeSpare() {
    if (_spares.empty()) {
        return {};
    }
    std::vector<uint8_t> spare = std::move(_spares.back());
    _spares.pop_back();
    spare.clear();
    return spare;
}

void LocalTransport::Recycle(std::vector<uint8_t> bytes) {
    if (bytes.capacity() != 0 && bytes.capacity() <= MAX_SPARE_BYTES && _spares.size() < MAX_SPARES) {
        _spares.push_back(std::move(bytes));
    }
}

void LocalTransport::Close(PeerHandle peer, DisconnectReason reason) {
    const auto link = _links.extract(peer);
    if (link.empty()) {
        return;
    }
    LocalTransport& other = *link.mapped().other;
    const PeerHandle there = link.mapped().handleThere;
    other._links.erase(there);
    other._inbox.push_back({{.kind = TransportEvent::Kind::Disconnected, .peer = there, .reason = reason}});
}

void LocalTransport::Shutdown() {
    // Close takes the link out of the map, so the loop ends.
    while (!_links.empty()) {
        Close(_links.begin()->first, DisconnectReason::RemoteConnectionClose);
    }
    _inbox.clear();
}

// The count is kept at the receiving end: after sends of 100 and 50 bytes, one Poll there leaves
// 50.
size_t LocalTransport::QueuedBytes(PeerHandle peer) const {
    const auto link = _links.find(peer);
    return link == _links.end() ? 0 : link->second.other->_links.at(link->second.handleThere).unreadBytes;
}

} // namespace Orvane::Engine
