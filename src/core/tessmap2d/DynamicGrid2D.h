#pragma once

#include <stdexcept>
#include <unordered_map>

#include "core/tessmap2d/GridBase2D.h"

namespace Orvane::Tessmap2D {

/// A grid that keeps its units under keys, so that they can be moved and removed. A grid of many cells gives memory
/// only to those that have held something, however large the rectangle, until it is cleared; a small one keeps all of
/// them in one array.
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
        File(entry->second);
    }

    template <std::derived_from<IConvex2D> Shape>
    void Update(const TKey& key, const Shape& newShape) {
        Wrapper& wrapper = _wrappers.at(key);
        Unfile(wrapper);
        wrapper.SetShape(newShape);
        File(wrapper);
    }

    bool Remove(const TKey& key) {
        const auto found = _wrappers.find(key);
        if (found == _wrappers.end())
            return false;
        Unfile(found->second);
        _wrappers.erase(found);
        return true;
    }

    void Clear() override {
        _cells.clear();
        _denseCells.clear();
        _wrappers.clear();
    }

protected:
    typename GridBase2D<T>::Records RecordsIn(CellAddress address) const override {
        if (IsDense() && this->IsInside(address)) {
            if (_denseCells.empty())
                return {};
            return _denseCells[DenseIndexOf(address)];
        }
        const auto found = _cells.find(this->KeyOf(address));
        if (found == _cells.end())
            return {};
        return found->second;
    }

private:
    using Wrapper = typename GridBase2D<T>::UnitWrapper;
    using Cell = std::vector<typename GridBase2D<T>::Entry>;

    /// A grid of at most this many cells keeps them in one array, which spares it the hashing.
    static constexpr int64_t MAX_DENSE_CELLS = 16'384;

    bool IsDense() const { return int64_t{this->Columns()} * this->Rows() <= MAX_DENSE_CELLS; }
    size_t DenseIndexOf(CellAddress address) const {
        return static_cast<size_t>(address.x) * static_cast<size_t>(this->Rows()) + static_cast<size_t>(address.y);
    }

    Cell& CellToFile(CellAddress address) {
        if (!IsDense() || !this->IsInside(address))
            return _cells[this->KeyOf(address)];
        if (_denseCells.empty())
            _denseCells.resize(static_cast<size_t>(this->Columns()) * static_cast<size_t>(this->Rows()));
        return _denseCells[DenseIndexOf(address)];
    }

    /// The record must stay at its address while it is filed.
    void File(Wrapper& wrapper) {
        wrapper.Shape().Supercover(*this, [&](CellAddress address) {
            CellToFile(address).emplace_back(wrapper);
            return true;
        });
    }

    void Unfile(Wrapper& wrapper) {
        wrapper.Shape().Supercover(*this, [&](CellAddress address) {
            std::erase_if(CellToFile(address), [&](const auto& entry) { return entry.record == &wrapper; });
            return true;
        });
    }

    std::unordered_map<uint64_t, Cell> _cells;
    std::vector<Cell> _denseCells;
    std::unordered_map<TKey, Wrapper> _wrappers;
};

} // namespace Orvane::Tessmap2D
