#pragma once

#include "engine/net/wire/WireTraits.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <bit>
#include <cstring>
#include <ranges>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane::Engine {

/// Appends values to a byte buffer. WireReader has the same operations, so that one `Transfer(auto& wire)` serves both.
///
/// Clearing keeps the memory: a writer that is reused allocates nothing.
class WireWriter {
public:
    static constexpr size_t MAX_STRING_BYTES = 65534;

    ByteSpan Data() const { return {_buffer.data(), _size}; }
    size_t Size() const { return _size; }
    void Clear() { _size = 0; }
    /// Gives away what was written, and leaves the writer empty.
    std::vector<uint8_t> Release() {
        _buffer.resize(_size);
        _size = 0;
        return std::exchange(_buffer, {});
    }
    /// Writes from now on into this memory, as into one that was cleared.
    void Adopt(std::vector<uint8_t> memory) {
        _buffer = std::move(memory);
        _size = 0;
    }

    /// A number or an enumeration at its full width, little-endian.
    template <class T>
        requires WireInteger<T> || std::floating_point<T>
    void Fixed(T value) {
        static_assert(std::endian::native == std::endian::little);
        std::memcpy(Extend(sizeof value), &value, sizeof value);
    }

    /// An integer or an enumeration in as few bytes as its value needs.
    template <WireInteger T>
    void Packed(T value) {
        using Integer = WireIntegerOf<T>;
        if constexpr (std::is_unsigned_v<Integer>) {
            PackUnsigned(static_cast<uint64_t>(value));
        } else if constexpr (sizeof(Integer) == 8) {
            Packed(static_cast<int32_t>(static_cast<int64_t>(value) >> 32));
            Packed(static_cast<int32_t>(value));
        } else {
            const auto narrow = static_cast<int32_t>(value);
            PackUnsigned(static_cast<uint32_t>(narrow) << 1 ^ static_cast<uint32_t>(narrow >> 31));
        }
    }

    /// The low eight bits of an integer or an enumeration.
    void Byte(WireInteger auto value) { *Extend(1) = static_cast<uint8_t>(value); }
    void Bool(bool value) { Byte(value ? 1 : 0); }
    void Float(float value) { Fixed(value); }
    void Vector(const glm::vec2& value);
    void Vector(const glm::vec3& value);
    void Rotation(const glm::quat& value);

    /// One signed byte for each component, in hundredths.
    void Direction(const glm::vec2& value);
    void Direction(const glm::vec3& value);

    /// A text longer than MAX_STRING_BYTES is written as empty.
    void String(std::string_view value);

    /// Bytes as they are, without a length.
    void Bytes(ByteSpan bytes) { std::copy(bytes.begin(), bytes.end(), Extend(bytes.size())); }
    /// The bytes after their count, packed: the same as Packed and then Bytes, with one test of the room for both.
    void CountedBytes(ByteSpan bytes) {
        if (bytes.size() > 240) {
            CountedLargeBytes(bytes);
            return;
        }
        uint8_t* const at = Extend(1 + bytes.size());
        *at = static_cast<uint8_t>(bytes.size());
        if (!bytes.empty()) {
            std::memcpy(at + 1, bytes.data(), bytes.size());
        }
    }

    /// Anything with a `Serialize` or a `Transfer`, or a shared pointer to it. Null is written as a new record.
    template <class T>
    void Record(const T& record) {
        if constexpr (WireSharedRecord<T>) {
            record ? Record(*record) : Record(typename T::element_type{});
        } else if constexpr (requires { record.Serialize(*this); }) {
            record.Serialize(*this);
        } else {
            const_cast<T&>(record).Transfer(*this);
        }
    }

    /// A fixed 32-bit count, then each element as a Value.
    void List(const std::ranges::sized_range auto& elements) {
        Fixed(static_cast<int32_t>(std::ranges::size(elements)));
        for (const auto& element : elements) {
            Value(element);
        }
    }

    /// A fixed 32-bit count, then each key and its value as Values.
    void Dictionary(const WireDictionary auto& entries) {
        Fixed(static_cast<int32_t>(entries.size()));
        for (const auto& [key, value] : entries) {
            Value(key);
            Value(value);
        }
    }

    /// A 16-bit count, then fixed 32-bit values. Elements beyond 65,535 are left out.
    void IntArray(std::span<const int32_t> values);

    /// Any value in the usual form of its type: integers and enumerations wider than a byte are packed.
    template <class T>
    void Value(const T& value) {
        if constexpr (std::same_as<T, bool>) {
            Bool(value);
        } else if constexpr (WireInteger<T> && sizeof(T) > 1) {
            Packed(value);
        } else if constexpr (WireInteger<T> || std::floating_point<T>) {
            Fixed(value);
        } else if constexpr (std::convertible_to<T, std::string_view>) {
            String(value);
        } else if constexpr (std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3>) {
            Vector(value);
        } else if constexpr (std::same_as<T, glm::quat>) {
            Rotation(value);
        } else if constexpr (WireDictionary<T>) {
            Dictionary(value);
        } else if constexpr (std::ranges::range<T>) {
            List(value);
        } else {
            Record(value);
        }
    }

    /// Several Values in a row.
    void Values(const auto&... values) { (Value(values), ...); }

private:
    uint8_t* Extend(size_t count) {
        if (_size + count > _buffer.size()) {
            Grow(count);
        }
        _size += count;
        return _buffer.data() + _size - count;
    }
    void Grow(size_t count);
    void PackUnsigned(uint64_t value) { value <= 240 ? Byte(value) : PackLarge(value); }
    void PackLarge(uint64_t value);
    void CountedLargeBytes(ByteSpan bytes);
    void Hundredths(float component);

    std::vector<uint8_t> _buffer;
    size_t _size = 0;
};

} // namespace Orvane::Engine
