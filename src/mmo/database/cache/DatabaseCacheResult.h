#pragma once

#include <utility>

namespace Orvane::MMO {

/// What a look-up in the database cache found: the entry, or nothing when the cache holds none for the key.
template <class T>
struct DatabaseCacheResult {
    bool HasValue = false;
    /// At its default (null, zero, an empty record) when there is no value.
    T Value{};

    DatabaseCacheResult() = default;
    DatabaseCacheResult(T value) : HasValue(true), Value(std::move(value)) {}
};

} // namespace Orvane::MMO
