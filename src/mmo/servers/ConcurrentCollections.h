/*
 * Provides a mutex-guarded queue and ordered set whose operations return copies or moved-out
 * values, so no reference into the guarded container reaches a caller. Each call is atomic by
 * itself, but two calls in a row are not.
 */
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace Orvane::MMO {

/// A queue that any thread may fill; each operation holds it alone.
template <class T>
class ConcurrentQueue {
public:
    void Enqueue(T value) {
        const std::lock_guard lock(_mutex);
        _items.push_back(std::move(value));
    }
    std::optional<T> TryDequeue() {
        const std::lock_guard lock(_mutex);
        // The emptiness test and the removal share one lock, so two consumers cannot both take the
        // last item; callers loop on this result, not on Count.
        if (_items.empty()) {
            return std::nullopt;
        }
        T value = std::move(_items.front());
        _items.pop_front();
        return value;
    }
    size_t Count() const {
        const std::lock_guard lock(_mutex);
        return _items.size();
    }

private:
    mutable std::mutex _mutex;
    std::deque<T> _items;
};

/// A set that any thread may change; each operation holds it alone.
template <class T>
class ConcurrentSet {
public:
    bool Add(const T& value) {
        const std::lock_guard lock(_mutex);
        return _items.insert(value).second;
    }
    bool Remove(const T& value) {
        const std::lock_guard lock(_mutex);
        return _items.erase(value) > 0;
    }
    bool Contains(const T& value) const {
        const std::lock_guard lock(_mutex);
        return _items.contains(value);
    }
    // Copies in ascending order, which lets a caller remove elements while it walks the copy, as
    // Reap does.
    std::vector<T> Snapshot() const {
        const std::lock_guard lock(_mutex);
        return {_items.begin(), _items.end()};
    }
    size_t Count() const {
        const std::lock_guard lock(_mutex);
        return _items.size();
    }

private:
    mutable std::mutex _mutex;
    std::set<T> _items;
};

} // namespace Orvane::MMO
