#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::MMO {

/// Names one write to the database, so that the same write sent again is known as such: the store remembers the
/// answer that it gave an id and gives it again, changing nothing. The sender makes a fresh id for each write and
/// keeps it while it sends that write again. An id of all zeros names nothing, and its write is done each time.
struct OperationId {
    /// It travels beside a request's JSON body, not in it.
    static constexpr bool IS_OUTSIDE_JSON = true;
    static constexpr size_t SIZE = 16;

    std::array<uint8_t, SIZE> bytes{};

    /// A fresh random id.
    static OperationId Make();
    /// The id of 32 hexadecimal digits, of either case; none for any other text.
    static std::optional<OperationId> FromHex(std::string_view text);

    bool IsNone() const;
    /// 32 lowercase hexadecimal digits.
    std::string Hex() const;

    template <class Wire>
    void Transfer(Wire& wire) {
        for (uint8_t& byte : bytes)
            wire.Byte(byte);
    }

    bool operator==(const OperationId&) const = default;
};

/// The hold under which a map server writes a character: the epoch that its read for play was given, and the number of
/// the write within it, counting up. Once another read for play has raised the character's epoch, writes under an older
/// one are refused as stale, and so is a write whose number is below the last one stored. An epoch of 0 is no hold, and
/// such a write is not fenced.
struct CharacterFence {
    /// It travels beside a request's JSON body, not in it.
    static constexpr bool IS_OUTSIDE_JSON = true;

    int64_t Epoch = 0;
    int64_t Seq = 0;

    bool IsNone() const { return Epoch == 0; }

    template <class Wire>
    void Transfer(Wire& wire) {
        wire.Fixed(Epoch);
        wire.Fixed(Seq);
    }

    bool operator==(const CharacterFence&) const = default;
};

/// Whether a read of a character is the read of a map server that takes it into play, which raises its epoch.
struct PlayClaim {
    static constexpr bool IS_OUTSIDE_JSON = true;

    bool IsForPlay = false;

    template <class Wire>
    void Transfer(Wire& wire) {
        wire.Bool(IsForPlay);
    }
};

} // namespace Orvane::MMO
