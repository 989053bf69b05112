#pragma once

#include <stdexcept>

#include "core/tessmap2d/GridBase2D.h"

namespace Orvane::Tessmap2D {

/// A grid that keeps its units under keys, so that they can be moved and removed.
template <class TKey, class T>
class DynamicGrid2D : public GridBase2D<T> {
public:
    using GridBase2D<T>::GridBase2D;

    int32_t Count() const override { return static_cast<int32_t>(_wrappers.size()); }
    /// Throws std::out_of_range for an unknown key, as Update does.
    const T& operator[](const TKey& key) const { return _wrappers.at(key).unit; }

    /// In no particular order.
    std::vector<T> Units() const {
        std::vector<T> units;
        for (const auto& entry : _wrappers)
            units.push_back(entry.second.unit);
        return units;
    }

    /// Throws std::invalid_argument for a key that is in use.
    template <std::derived_from<IConvex2D> Shape>
    void Add(const TKey& key, T unit, const Shape& shape) {
        const auto [entry, isNew] = _wrappers.try_emplace(key, std::move(unit), shape);
        if (!isNew)
            throw std::invalid_argument("The grid already holds a unit with this key");
        this->File(entry->second);
    }

    template <std::derived_from<IConvex2D> Shape>
    void Update(const TKey& key, const Shape& newShape) {
        Wrapper& wrapper = _wrappers.at(key);
        this->Unfile(wrapper);
        wrapper.SetShape(newShape);
        this->File(wrapper);
    }

    bool Remove(const TKey& key) {
        const auto found = _wrappers.find(key);
        if (found == _wrappers.end())
            return false;
        this->Unfile(found->second);
        _wrappers.erase(found);
        return true;
    }

    void Clear() override {
        GridBase2D<T>::Clear();
        _wrappers.clear();
    }

private:
    using Wrapper = typename GridBase2D<T>::UnitWrapper;

    std::unordered_map<TKey, Wrapper> _wrappers;
};

} // namespace Orvane::Tessmap2D
