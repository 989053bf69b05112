#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

namespace Orvane::Engine {

/// Bytes that somebody else owns.
using ByteSpan = std::span<const uint8_t>;

/// An integer or an enumeration, but not a bool.
template <class T>
concept WireInteger = (std::integral<T> && !std::same_as<T, bool>) || std::is_enum_v<T>;

template <class T>
concept WireDictionary = requires { typename T::mapped_type; };

template <class T>
concept WireSharedRecord = std::same_as<T, std::shared_ptr<typename T::element_type>>;

/// The integer behind an enumeration, or the type itself.
template <class T>
using WireIntegerOf =
    typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;

} // namespace Orvane::Engine
