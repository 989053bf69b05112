#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

namespace Orvane::Engine {

/// A map that is walked in the order of insertion. Erasing is O(n); unordered_erase is O(1) and gives up the order.
/// Its iterators show constant values: change one through `iterator.value()` or `map[key]`. Inserting moves the values.
template <class Key, class Value, class Hash = std::hash<Key>>
using OrderedMap = tsl::ordered_map<Key, Value, Hash, std::equal_to<Key>, std::allocator<std::pair<Key, Value>>,
                                    std::vector<std::pair<Key, Value>>>;

/// A set that is walked in the order of insertion.
template <class Key, class Hash = std::hash<Key>>
using OrderedSet = tsl::ordered_set<Key, Hash, std::equal_to<Key>, std::allocator<Key>, std::vector<Key>>;

/// The value stored under a key, or null.
template <class Map>
auto* Find(Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    if constexpr (requires { map.begin().value(); })
        return found == map.end() ? nullptr : &map.at(key);
    else
        return found == map.end() ? nullptr : &found->second;
}

/// A copy of the value stored under a key, or the fallback: null, for a map of pointers.
template <class Map>
typename Map::mapped_type ValueOr(const Map& map, const typename Map::key_type& key,
                                  typename Map::mapped_type fallback = {}) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

/// The position of the first element equal to the value, or -1.
template <class List, class Value>
int IndexOf(const List& list, const Value& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(found - std::begin(list));
}

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return IndexOf(list, value) >= 0;
}

/// The size, signed like the indexes that it is compared with.
template <class List>
int Count(const List& list) {
    return static_cast<int>(std::size(list));
}

template <class List>
bool HasIndex(const List& list, int64_t index) {
    return index >= 0 && index < Count(list);
}

} // namespace Orvane::Engine
