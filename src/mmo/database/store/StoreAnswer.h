/*
 * Turns a value into base64 text and back. One function, Transfer, picks the layout from the type
 * at compile time and serves both directions: Encode runs it over a writer, Decode over a reader,
 * so the two cannot drift apart. Transfer writes no type tag, so Decode must be given the type
 * that was encoded.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/net/wire/WireRecord.h"
#include "mmo/database/store/StoreConnection.h"

/// The answers of the store's writes as the store remembers them beside their operation ids, so that a write sent
/// again is answered as it was the first time: numbers, flags, texts, records, and what holds them.
namespace Orvane::MMO::StoreAnswer {

template <class T>
void Transfer(auto& wire, T& value) {
    constexpr bool IS_READING = Engine::IS_READING<decltype(wire)>;
    // The order of the tests matters: bool is also integral, and std::string also has push_back.
    if constexpr (std::is_same_v<T, bool>) {
        wire.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        // Widened to int64_t, so the stored form does not depend on the enum's underlying type.
        auto raw = static_cast<int64_t>(value);
        wire.Fixed(raw);
        value = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        wire.Fixed(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        wire.String(value);
    } else if constexpr (Engine::WireSharedRecord<T>) {
        bool present = value != nullptr;
        wire.Bool(present);
        if constexpr (IS_READING)
            value = present ? std::make_shared<typename T::element_type>() : nullptr;
        if (present)
            wire.Record(*value);
    } else if constexpr (requires {
                             typename T::value_type;
                             value.has_value();
                         }) {
        bool present = value.has_value();
        wire.Bool(present);
        // An absent value is not reset here: the target must arrive empty, as it does from T{} and
        // emplace_back.
        if constexpr (IS_READING) {
            if (present)
                value.emplace();
        }
        if (present)
            Transfer(wire, *value);
    } else if constexpr (requires { std::tuple_size<T>::value; }) {
        // No count is written, since the length belongs to the type.
        for (auto& element : value)
            Transfer(wire, element);
    } else if constexpr (requires { value.push_back(typename T::value_type{}); }) {
        // The count goes first: three elements are stored as 3, then each in order.
        auto count = static_cast<int32_t>(value.size());
        wire.Fixed(count);
        if constexpr (IS_READING) {
            if (count < 0)
                throw Engine::WireError("a remembered answer holds a negative count");
            value.clear();
            for (int32_t i = 0; i < count; ++i)
                Transfer(wire, value.emplace_back());
        } else {
            for (auto& element : value)
                Transfer(wire, element);
        }
    } else {
        wire.Record(value);
    }
}

template <class T>
std::string Encode(const T& value) {
    Engine::WireWriter writer;
    Transfer(writer, const_cast<T&>(value));
    return StoreData::Encode(writer);
}

template <class T>
T Decode(const std::string& text) {
    const std::vector<uint8_t> bytes = StoreData::Decode(text);
    Engine::WireReader reader(bytes);
    T value{};
    Transfer(reader, value);
    // An optional text read as a plain bool would succeed on its flag alone; the bytes left over
    // reveal the wrong type.
    if (!reader.AtEnd())
        throw Engine::WireError("bytes are left after a remembered answer");
    return value;
}

} // namespace Orvane::MMO::StoreAnswer
