#pragma once

#include <optional>

namespace Orvane {

/// A value that a definition derives from its settings when it is first asked for, and then keeps.
template <class T>
class Lazy {
public:
    /// `fill` receives an empty T, the first time only.
    T& Get(auto&& fill) const {
        if (!_value)
            fill(_value.emplace());
        return *_value;
    }

private:
    mutable std::optional<T> _value;
};

} // namespace Orvane
