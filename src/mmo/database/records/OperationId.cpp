/*
 * Makes the random ids that name database writes and turns them to and from hexadecimal text, so
 * that FromHex reads back what Hex writes.
 */
#include "mmo/database/records/OperationId.h"

#include <algorithm>
#include <random>

namespace Orvane::MMO {

OperationId OperationId::Make() {
    // The system's own source: ids from two processes must not meet, whatever either seeds its generators with.
    thread_local std::random_device source;
    OperationId id;
    // All zeros would name nothing, so such a draw is thrown away and made again.
    do {
        // Each 32-bit draw fills four bytes, lowest first; SIZE must stay a multiple of 4 or the
        // last draw would write past the array.
        for (size_t i = 0; i < SIZE; i += 4) {
            const uint32_t draw = source();
            for (size_t b = 0; b < 4; ++b)
                id.bytes[i + b] = static_cast<uint8_t>(draw >> (8 * b));
        }
    } while (id.IsNone());
    return id;
}

std::optional<OperationId> OperationId::FromHex(std::string_view text) {
    if (text.size() != SIZE * 2)
        return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    OperationId id;
    for (size_t i = 0; i < SIZE; ++i) {
        const int high = digit(text[2 * i]);
        const int low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The high digit comes first: "a7" gives 10 * 16 + 7 = 167.
        id.bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    // Text of 32 zeros passes too, as an id for which IsNone is true.
    return id;
}

bool OperationId::IsNone() const {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte == 0; });
}

std::string OperationId::Hex() const {
    static constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    text.reserve(SIZE * 2);
    for (const uint8_t byte : bytes) {
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0x0F];
    }
    return text;
}

} // namespace Orvane::MMO
