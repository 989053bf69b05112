#pragma once

#include <algorithm>
#include <vector>

namespace Orvane::Engine {

/// The newest of several things that play at once fades in while the others fade out. The weights add up to 1.
template <class T>
class FadeStack {
public:
    struct Entry {
        T value;
        float weight = 0;
    };

    bool IsEmpty() const { return _entries.empty(); }
    bool IsFading() const { return _entries.size() > 1; }
    T& Newest() { return _entries.back().value; }
    const T& Newest() const { return _entries.back().value; }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

    /// Without a fade time, or anything to fade from, it takes over at once.
    void Push(T value, float fadeSeconds) {
        if (!(fadeSeconds > 0))
            _entries.clear();
        _fadeSeconds = fadeSeconds;
        _entries.push_back({std::move(value), _entries.empty() ? 1.0f : 0.0f});
    }

    void Advance(float seconds) {
        if (!IsFading())
            return;
        const float before = _entries.back().weight;
        const float after = std::min(before + seconds / _fadeSeconds, 1.0f);
        const float remaining = after < 1 ? (1 - after) / (1 - before) : 0;
        const auto newest = _entries.end() - 1;
        std::for_each(_entries.begin(), newest, [&](Entry& entry) { entry.weight *= remaining; });
        newest->weight = after;

        // Fades that keep interrupting each other would otherwise pile up.
        const auto isGone = [](const Entry& entry) { return entry.weight < FAINTEST; };
        _entries.erase(std::remove_if(_entries.begin(), newest, isGone), newest);
        if (!IsFading())
            _entries.back().weight = 1;
    }

    void Clear() { _entries.clear(); }

private:
    static constexpr float FAINTEST = 1e-4f;

    std::vector<Entry> _entries;
    float _fadeSeconds = 0;
};

} // namespace Orvane::Engine
