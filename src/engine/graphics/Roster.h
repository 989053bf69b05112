#pragma once

#include <unordered_map>
#include <vector>

namespace Orvane::Engine {

/// The enabled components of one kind, in no particular order. They join in OnEnable and leave in OnDisable.
template <class T>
class Roster {
public:
    static const std::vector<T*>& Members() { return _members; }

    static void Join(T* member) {
        if (_places.try_emplace(member, _members.size()).second)
            _members.push_back(member);
    }

    static void Leave(T* member) {
        const auto found = _places.find(member);
        if (found == _places.end())
            return;
        const size_t place = found->second;
        _members[place] = _members.back();
        _places[_members[place]] = place;
        _members.pop_back();
        _places.erase(member);
    }

private:
    static inline std::vector<T*> _members;
    static inline std::unordered_map<T*, size_t> _places;
};

} // namespace Orvane::Engine
