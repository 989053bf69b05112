#pragma once

#include "engine/net/NetBasics.h"
#include "engine/net/wire/WireTraits.h"

#include <array>
#include <bitset>
#include <optional>

namespace Orvane::Engine {

/// What a transport puts before each packet of a peer's sequenced and unreliable lanes, and what it makes of them on
/// arrival. The number lets the receiver drop a sequenced packet that a later one of its channel has overtaken, and a
/// packet of either kind that the network delivers twice.
class UnreliableLanes {
public:
    /// Heads each such packet, before the caller's bytes.
    struct Label {
        static constexpr size_t SIZE = 3;

        /// The channel in the low four bits, the delivery above them.
        uint8_t lane = 0;
        uint16_t number = 0;

        uint8_t Channel() const { return lane & CHANNEL_MASK; }
        bool IsSequenced() const { return (lane & ~CHANNEL_MASK) == SEQUENCED; }
        void Write(uint8_t* out) const;
        /// Null if the bytes are too short, or name no lane.
        static std::optional<Label> Read(ByteSpan bytes);
    };

    /// How far behind the newest unreliable packet a late one may arrive and still be told from a copy. Older ones are
    /// dropped as lost.
    static constexpr int UNRELIABLE_WINDOW = 256;

    /// The label of the next packet on an unreliable route.
    Label Next(Route route);
    /// Whether a packet with this label is to be delivered: not if it comes a second time, nor if it is sequenced and a
    /// later one of its channel came first. Numbers wrap around, so "later" means less than half their range ahead.
    bool Admit(const Label& label);
    /// As for a new peer.
    void Reset() { *this = {}; }

private:
    static constexpr uint8_t CHANNEL_MASK = 0x0F;
    static constexpr uint8_t SEQUENCED = 0x10;
    static constexpr uint8_t UNRELIABLE = 0x20;

    struct Newest {
        uint16_t number = 0;
        bool hasArrived = false;
    };

    std::array<uint16_t, Route::CHANNEL_COUNT> _nextSequenced{};
    uint16_t _nextUnreliable = 0;
    std::array<Newest, Route::CHANNEL_COUNT> _newestSequenced{};
    Newest _newestUnreliable;
    /// Bit n: the unreliable packet numbered n below the newest has arrived.
    std::bitset<UNRELIABLE_WINDOW> _recentUnreliable;
};

} // namespace Orvane::Engine
