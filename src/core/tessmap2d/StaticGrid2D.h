#pragma once

#include <algorithm>
#include <bit>

#include "core/tessmap2d/GridBase2D.h"

namespace Orvane::Tessmap2D {

/// A grid that is filled once and then queried. Its cells lie side by side in one array, sorted by cell, which the
/// first query after an Add sorts anew: filling between queries sorts again each time. A compact grid finds a cell by
/// its place, a sparse or very wide one by hashing only the cells that hold something, so that its memory follows
/// the number of units and the cells they cover, never the size of the rectangle.
template <class T>
class StaticGrid2D : public GridBase2D<T> {
    using Wrapper = typename GridBase2D<T>::UnitWrapper;
    using Entry = typename GridBase2D<T>::Entry;

public:
    /// The memory of a grid, which one that is done with can hand on to the next, so that filing about as many units
    /// again allocates nothing.
    class Buffers {
        friend StaticGrid2D;

        /// A cell that a unit's shape covers, in the order of filing.
        struct Filing {
            uint64_t cell;
            uint32_t record;
        };

        /// Where the entries of a cell lie, in a sparse grid. A slot that holds no cell has no entries.
        struct Slot {
            uint64_t cell = 0;
            uint32_t start = 0;
            uint32_t count = 0;
        };

        std::vector<Wrapper> records;
        std::vector<Filing> filings;
        /// The records again, once for each cell that they cover, sorted by cell.
        std::vector<Entry> entries;
        /// In a compact grid, where the entries of each cell start, and then where the last one ends.
        std::vector<uint32_t> starts;
        /// In a sparse one, the cells that hold entries, hashed.
        std::vector<Slot> slots;
    };

    using GridBase2D<T>::GridBase2D;
    StaticGrid2D(const GridLayout& layout, Buffers buffers) : GridBase2D<T>(layout), _buffers(std::move(buffers)) {
        Clear();
    }

    int32_t Count() const override { return static_cast<int32_t>(_buffers.records.size()); }

    template <std::derived_from<IConvex2D> Shape>
    void Add(T unit, const Shape& shape) {
        const auto record = static_cast<uint32_t>(_buffers.records.size());
        _buffers.records.emplace_back(std::move(unit), shape);
        shape.Supercover(*this, [this, record](CellAddress address) {
            _buffers.filings.push_back({this->KeyOf(address), record});
            _isCompactable = _isCompactable && this->IsInside(address);
            return true;
        });
        _isSorted = false;
    }

    /// Keeps the memory for the units that come next.
    void Clear() override {
        _buffers.records.clear();
        _buffers.filings.clear();
        _buffers.entries.clear();
        _isCompactable = true;
        _isSorted = false;
    }

    /// Empties the grid and hands over its memory.
    Buffers Release() {
        Clear();
        return std::exchange(_buffers, {});
    }

protected:
    typename GridBase2D<T>::Records RecordsIn(CellAddress address) const override {
        if (!_isSorted)
            Sort();
        const auto& entries = _buffers.entries;
        if (_isCompact) {
            if (!this->IsInside(address))
                return {};
            const size_t cell = CompactIndexOf(this->KeyOf(address));
            return {entries.data() + _buffers.starts[cell], entries.data() + _buffers.starts[cell + 1]};
        }
        const uint64_t cell = this->KeyOf(address);
        for (size_t slot = SlotOf(cell);; slot = (slot + 1) & (_buffers.slots.size() - 1)) {
            const typename Buffers::Slot& found = _buffers.slots[slot];
            if (found.count == 0)
                return {};
            if (found.cell == cell)
                return {entries.data() + found.start, found.count};
        }
    }

private:
    /// A grid with no more cells than this many for each entry keeps a start for every cell.
    static constexpr size_t CELLS_PER_ENTRY_WHEN_COMPACT = 2;
    static constexpr size_t MIN_COMPACT_CELLS = 256;

    size_t CompactIndexOf(uint64_t cell) const {
        const auto column = static_cast<uint32_t>(cell >> 32);
        const auto row = static_cast<uint32_t>(cell);
        return size_t{column} * static_cast<size_t>(this->Rows()) + row;
    }

    size_t SlotOf(uint64_t cell) const { return static_cast<size_t>(cell * 0x9E37'79B9'7F4A'7C15 >> _slotShift); }

    /// Files every record under its cells in one counting sort, each cell in the order of filing.
    void Sort() const {
        const size_t cells = static_cast<size_t>(this->Columns()) * static_cast<size_t>(this->Rows());
        _isCompact = _isCompactable &&
                     cells <= std::max(MIN_COMPACT_CELLS, _buffers.filings.size() * CELLS_PER_ENTRY_WHEN_COMPACT);
        _buffers.entries.resize(_buffers.filings.size());
        if (_isCompact)
            SortCompact(cells);
        else
            SortSparse();
        _isSorted = true;
    }

    void SortCompact(size_t cells) const {
        std::vector<uint32_t>& starts = _buffers.starts;
        starts.assign(cells + 1, 0);
        for (const auto& filing : _buffers.filings)
            ++starts[CompactIndexOf(filing.cell) + 1];
        for (size_t cell = 1; cell <= cells; ++cell)
            starts[cell] += starts[cell - 1];
        for (const auto& filing : _buffers.filings)
            _buffers.entries[starts[CompactIndexOf(filing.cell)]++] = Entry(_buffers.records[filing.record]);
        // Each start has moved on to the end of its cell, which is the start of the next.
        std::shift_right(starts.begin(), starts.end(), 1);
        starts.front() = 0;
    }

    void SortSparse() const {
        std::vector<typename Buffers::Slot>& slots = _buffers.slots;
        // At least twice as many slots as cells, so that a search ends soon.
        const size_t slotCount = std::bit_ceil(std::max<size_t>(2 * _buffers.filings.size(), 16));
        _slotShift = 64 - std::countr_zero(slotCount);
        slots.assign(slotCount, {});
        const auto slotFor = [&](uint64_t cell) -> typename Buffers::Slot& {
            for (size_t slot = SlotOf(cell);; slot = (slot + 1) & (slotCount - 1)) {
                if (slots[slot].count == 0 || slots[slot].cell == cell)
                    return slots[slot];
            }
        };
        for (const auto& filing : _buffers.filings) {
            typename Buffers::Slot& slot = slotFor(filing.cell);
            slot.cell = filing.cell;
            ++slot.count;
        }
        uint32_t start = 0;
        for (typename Buffers::Slot& slot : slots) {
            slot.start = start;
            start += slot.count;
        }
        for (const auto& filing : _buffers.filings)
            _buffers.entries[slotFor(filing.cell).start++] = Entry(_buffers.records[filing.record]);
        for (typename Buffers::Slot& slot : slots)
            slot.start -= slot.count;
    }

    // Sorting is left to the first query, which may be one of the const ones.
    mutable Buffers _buffers;
    mutable bool _isSorted = false;
    mutable bool _isCompact = false;
    mutable int _slotShift = 64;
    /// Whether every cell filed is inside the rectangle.
    bool _isCompactable = true;
};

} // namespace Orvane::Tessmap2D
