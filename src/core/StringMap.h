#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace Orvane {

/// Hashes any kind of string alike.
struct StringViewHash : std::hash<std::string_view> {
    using is_transparent = void;
};

/// A map in no particular order that can be searched by a string_view, without a copy of the key.
template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringViewHash, std::equal_to<>>;

} // namespace Orvane
