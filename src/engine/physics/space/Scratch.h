#pragma once

#include <vector>

namespace Orvane::Engine {

/// An empty list for the length of a scope, whose memory is used again afterwards. Unlike a shared buffer it is safe
/// when a listener asks a question in the middle of another. Main thread only.
template <class T>
class Scratch {
public:
    Scratch() {
        if (!Spares().empty()) {
            _list = std::move(Spares().back());
            Spares().pop_back();
        }
    }
    ~Scratch() {
        _list.clear();
        Spares().push_back(std::move(_list));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return _list; }
    std::vector<T>* operator->() { return &_list; }

private:
    static std::vector<std::vector<T>>& Spares() {
        static std::vector<std::vector<T>> spares;
        return spares;
    }

    std::vector<T> _list;
};

} // namespace Orvane::Engine
