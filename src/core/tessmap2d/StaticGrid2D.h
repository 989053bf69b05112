#pragma once

#include <deque>

#include "core/tessmap2d/GridBase2D.h"

namespace Orvane::Tessmap2D {

/// A grid that is filled once and then queried.
template <class T>
class StaticGrid2D : public GridBase2D<T> {
public:
    using GridBase2D<T>::GridBase2D;

    int32_t Count() const override { return static_cast<int32_t>(_wrappers.size()); }

    template <std::derived_from<IConvex2D> Shape>
    void Add(T unit, const Shape& shape) {
        this->File(_wrappers.emplace_back(std::move(unit), shape));
    }

    void Clear() override {
        GridBase2D<T>::Clear();
        _wrappers.clear();
    }

private:
    std::deque<typename GridBase2D<T>::UnitWrapper> _wrappers;
};

} // namespace Orvane::Tessmap2D
