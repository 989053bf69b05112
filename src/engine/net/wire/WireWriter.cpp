/*
 * Encodes values at the end of a buffer that grows ahead of the writing. Extend hands out the room
 * and calls Grow only when the buffer is too small; _size, not the buffer's own size, marks where
 * the message ends.
 */
#include "engine/net/wire/WireWriter.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Engine {
namespace {

constexpr size_t ADOPTED_STEP_BYTES = 256;

} // namespace

void WireWriter::Vector(const glm::vec2& value) {
    Values(value.x, value.y);
}

void WireWriter::Vector(const glm::vec3& value) {
    Values(value.x, value.y, value.z);
}

void WireWriter::Rotation(const glm::quat& value) {
    Values(value.x, value.y, value.z, value.w);
}

void WireWriter::Direction(const glm::vec2& value) {
    Hundredths(value.x);
    Hundredths(value.y);
}

void WireWriter::Direction(const glm::vec3& value) {
    Hundredths(value.x);
    Hundredths(value.y);
    Hundredths(value.z);
}

void WireWriter::String(std::string_view value) {
    if (value.empty() || value.size() > MAX_STRING_BYTES) {
        Fixed(uint16_t{0});
        return;
    }
    // The longest text, 65534 bytes, gives 65535, the most that the prefix can hold.
    Fixed(static_cast<uint16_t>(value.size() + 1));
    std::memcpy(Extend(value.size()), value.data(), value.size());
}

void WireWriter::IntArray(std::span<const int32_t> values) {
    values = values.first(std::min<size_t>(values.size(), UINT16_MAX));
    Fixed(static_cast<uint16_t>(values.size()));
    for (const int32_t value : values) {
        Fixed(value);
    }
}

void WireWriter::Grow(size_t count) {
    const size_t needed = _size + count;
    if (needed <= _buffer.capacity()) {
        // Adopted memory. Making it part of the buffer zeroes it, so it is taken only a little ahead of the writing.
        _buffer.resize(std::min(_buffer.capacity(), std::max(needed, _buffer.size() + ADOPTED_STEP_BYTES)));
        return;
    }
    _buffer.resize(std::max({needed, _buffer.size() * 2, size_t{64}}));
}

void WireWriter::CountedLargeBytes(ByteSpan bytes) {
    PackLarge(bytes.size());
    Bytes(bytes);
}

// Expects a value above 240, since PackUnsigned writes smaller ones itself. For 500, 260 >> 8 is
// 1, so the bytes are 242 and 4, the low eight bits of 260.
void WireWriter::PackLarge(uint64_t value) {
    if (value <= 2287) {
        Byte(241 + ((value - 240) >> 8));
        Byte(value - 240);
    } else if (value <= 67823) {
        Byte(249);
        Byte((value - 2288) >> 8);
        Byte(value - 2288);
    } else {
        // 70000 needs 17 bits, so it takes three bytes after a lead of 250.
        const size_t width = static_cast<size_t>(std::bit_width(value) + 7) / 8;
        Byte(247 + width);
        std::memcpy(Extend(width), &value, width);
    }
}

void WireWriter::Hundredths(float component) {
    const float scaled = component * 100;
    // The remainder keeps the cast within the range of an int. -0.5 becomes -50, stored as 206,
    // which the reader's signed byte turns back into -50.
    Byte(std::isfinite(scaled) ? static_cast<int>(std::fmod(scaled, 256.0f)) : 0);
}

} // namespace Orvane::Engine
