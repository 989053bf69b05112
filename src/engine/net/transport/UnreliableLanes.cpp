/*
 * Numbers outgoing packets and filters arriving ones by number. Next counts per channel for
 * sequenced packets but across all channels for unreliable ones, so Admit keeps one newest number
 * per channel or a single shared window. Admit records what it accepts, so ask once per packet.
 */
#include "engine/net/transport/UnreliableLanes.h"

namespace Orvane::Engine {
namespace {

/// How far the number is ahead of the newest: negative if it is behind.
int Ahead(uint16_t number, uint16_t newest) {
    // The signed cast handles wrap-around: 2 against 65535 gives 3, not -65533.
    return static_cast<int16_t>(static_cast<uint16_t>(number - newest));
}

} // namespace

void UnreliableLanes::Label::Write(uint8_t* out) const {
    out[0] = lane;
    out[1] = static_cast<uint8_t>(number);
    out[2] = static_cast<uint8_t>(number >> 8);
}

std::optional<UnreliableLanes::Label> UnreliableLanes::Label::Read(ByteSpan bytes) {
    if (bytes.size() < SIZE) {
        return std::nullopt;
    }
    const Label label{bytes[0], static_cast<uint16_t>(bytes[1] | bytes[2] << 8)};
    // Lane 0x13 passes as sequenced channel 3; 0x30 has both delivery bits and is refused.
    const uint8_t delivery = label.lane & ~CHANNEL_MASK;
    if (delivery != SEQUENCED && delivery != UNRELIABLE) {
        return std::nullopt;
    }
    return label;
}

UnreliableLanes::Label UnreliableLanes::Next(Route route) {
    if (route.delivery == DeliveryMethod::Sequenced) {
        return {static_cast<uint8_t>(SEQUENCED | (route.channel & CHANNEL_MASK)),
                _nextSequenced[route.channel & CHANNEL_MASK]++};
    }
    return {static_cast<uint8_t>(UNRELIABLE | (route.channel & CHANNEL_MASK)), _nextUnreliable++};
}

bool UnreliableLanes::Admit(const Label& label) {
    if (label.IsSequenced()) {
        Newest& newest = _newestSequenced[label.Channel()];
        if (newest.hasArrived && Ahead(label.number, newest.number) <= 0) {
            return false;
        }
        newest = {label.number, true};
        return true;
    }
    // A first packet counts as a full window ahead, so it starts an empty history.
    const int ahead = _newestUnreliable.hasArrived ? Ahead(label.number, _newestUnreliable.number) : UNRELIABLE_WINDOW;
    if (ahead > 0) {
        // Shifting keeps bits relative to the newest: going from 10 to 13 moves 10's bit from 0 to
        // 3.
        _recentUnreliable = ahead >= UNRELIABLE_WINDOW ? decltype(_recentUnreliable){} : _recentUnreliable << ahead;
        _recentUnreliable.set(0);
        _newestUnreliable = {label.number, true};
        return true;
    }
    // The range check must come first, as test throws beyond bit 255.
    if (-ahead >= UNRELIABLE_WINDOW || _recentUnreliable.test(-ahead)) {
        return false;
    }
    _recentUnreliable.set(-ahead);
    return true;
}

} // namespace Orvane::Engine
