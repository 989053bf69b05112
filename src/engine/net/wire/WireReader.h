#pragma once

#include "engine/net/wire/WireTraits.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvane::Engine {

/// Bytes that are not the message they claim to be. Whoever dispatches the message catches this and drops it.
class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads what a WireWriter wrote, from bytes that it does not own and does not trust.
///
/// A short read, or a count beyond the bytes left, throws WireError, so a handler never acts on half a message. Read
/// everything first and change the game afterwards.
class WireReader {
public:
    WireReader() = default;
    explicit WireReader(ByteSpan bytes) : _rest(bytes) {}

    /// The bytes not yet read.
    ByteSpan Rest() const { return _rest; }
    size_t Remaining() const { return _rest.size(); }
    bool AtEnd() const { return _rest.empty(); }

    template <class T>
        requires WireInteger<T> || std::floating_point<T>
    void Fixed(T& value) {
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
    }

    template <WireInteger T>
    void Packed(T& value) {
        using Integer = WireIntegerOf<T>;
        if constexpr (std::is_unsigned_v<Integer>) {
            value = static_cast<T>(static_cast<Integer>(UnpackUnsigned()));
        } else if constexpr (sizeof(Integer) == 8) {
            const uint64_t high = static_cast<uint32_t>(Read<int32_t>());
            value = static_cast<T>(high << 32 | static_cast<uint32_t>(Read<int32_t>()));
        } else {
            const auto folded = static_cast<uint32_t>(UnpackUnsigned());
            value = static_cast<T>(static_cast<Integer>(folded >> 1 ^ (0u - (folded & 1))));
        }
    }

    template <WireInteger T>
    void Byte(T& value) {
        value = static_cast<T>(Take(1)[0]);
    }
    void Bool(bool& value) { value = Take(1)[0] == 1; }
    void Float(float& value) { Fixed(value); }
    void Vector(glm::vec2& value);
    void Vector(glm::vec3& value);
    void Rotation(glm::quat& value);
    void Direction(glm::vec2& value);
    void Direction(glm::vec3& value);

    /// Bytes that are not UTF-8 become replacement characters.
    void String(std::string& value);

    /// The next bytes, as a view that lasts as long as the reader's own.
    ByteSpan Take(size_t count) {
        if (count > _rest.size()) {
            throw WireError("the message is cut short");
        }
        const ByteSpan taken = _rest.first(count);
        _rest = _rest.subspan(count);
        return taken;
    }

    /// A shared pointer gets a new record: whoever else holds the old one does not see it change.
    template <class T>
    void Record(T& record) {
        if constexpr (WireSharedRecord<T>) {
            record = std::make_shared<typename T::element_type>();
            Record(*record);
        } else if constexpr (requires { record.Deserialize(*this); }) {
            record.Deserialize(*this);
        } else {
            record.Transfer(*this);
        }
    }

    template <class T>
    void List(T& elements) {
        elements.clear();
        for (size_t left = CheckedCount(ReadFixed<int32_t>()); left > 0; --left) {
            elements.push_back(Read<typename T::value_type>());
        }
    }

    template <WireDictionary T>
    void Dictionary(T& entries) {
        entries.clear();
        for (size_t left = CheckedCount(ReadFixed<int32_t>()); left > 0; --left) {
            auto key = Read<typename T::key_type>();
            entries.insert_or_assign(std::move(key), Read<typename T::mapped_type>());
        }
    }

    void IntArray(std::vector<int32_t>& values);

    template <class T>
    void Value(T& value) {
        if constexpr (std::same_as<T, bool>) {
            Bool(value);
        } else if constexpr (WireInteger<T> && sizeof(T) > 1) {
            Packed(value);
        } else if constexpr (WireInteger<T> || std::floating_point<T>) {
            Fixed(value);
        } else if constexpr (std::same_as<T, std::string>) {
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

    void Values(auto&... values) { (Value(values), ...); }

    /// The next Value: `reader.Read<uint32_t>()` reads a packed one.
    template <class T>
    T Read() {
        T value{};
        Value(value);
        return value;
    }

    template <class T>
    T ReadFixed() {
        T value{};
        Fixed(value);
        return value;
    }

    /// Vets an element count that a record has read in its own way. A negative count is an empty collection.
    size_t CheckedCount(int64_t count) const;

private:
    uint64_t UnpackUnsigned();
    float Hundredths();

    ByteSpan _rest;
};

} // namespace Orvane::Engine
