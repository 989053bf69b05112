#pragma once

#include <concepts>
#include <initializer_list>
#include <ranges>
#include <vector>

namespace Orvane {

/// A parameter that takes a T, a record that names one (such as an ItemAmount), or a list of either.
/// It holds the Ts that are not null.
template <class T>
class OneOrMany {
public:
    OneOrMany(std::initializer_list<T*> list) { Append(list); }

    template <class Source>
    OneOrMany(const Source& source) {
        Append(source);
    }

    auto begin() const { return _all.begin(); }
    auto end() const { return _all.end(); }

private:
    template <class Source>
    void Append(const Source& source) {
        if constexpr (std::convertible_to<const Source&, T*>) {
            if (T* one = source)
                _all.push_back(one);
        } else if constexpr (std::ranges::range<Source>) {
            for (const auto& element : source)
                Append(element);
        } else {
            Append(source.Definition());
        }
    }

    std::vector<T*> _all;
};

} // namespace Orvane
