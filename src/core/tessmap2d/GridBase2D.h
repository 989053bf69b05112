#pragma once

#include <optional>
#include <unordered_map>
#include <utility>

#include "core/tessmap2d/GridLayout.h"
#include "core/tessmap2d/Shapes.h"

namespace Orvane::Tessmap2D {

/// What can be asked of a grid of units, whichever way it keeps them. A predicate must not change or query the grid.
template <class T>
class IGrid2D {
public:
    using Predicate = std::function<bool(const T&)>;

    virtual ~IGrid2D() = default;

    /// One for each unit filed, however many cells it covers.
    virtual int32_t Count() const = 0;
    virtual std::optional<T> FirstContact(const IConvex2D& shape) = 0;
    virtual std::optional<T> FirstContactWhich(const IConvex2D& shape, const Predicate& predicate) = 0;
    /// Every unit that touches the shape, once.
    virtual std::vector<T> Contact(const IConvex2D& shape) = 0;
    virtual std::vector<T> ContactWhich(const IConvex2D& shape, const Predicate& predicate) = 0;
    /// Of units equally near, the one in the lowest column and then row. One at exactly `maxDistance` is too far.
    virtual std::optional<T> GetNearest(Vector2 position) const = 0;
    virtual std::optional<T> GetNearest(Vector2 position, float maxDistance) const = 0;
    virtual std::optional<T> GetNearestWhich(Vector2 position, const Predicate& predicate) const = 0;
    virtual std::optional<T> GetNearestWhich(Vector2 position, float maxDistance, const Predicate& predicate) const = 0;
};

/// The queries of a grid of units. A grid of many cells gives memory only to those that hold something, however large
/// the rectangle; a small one keeps all of them in one array.
template <class T>
class GridBase2D : public IGrid2D<T>, public GridLayout {
public:
    using typename IGrid2D<T>::Predicate;

    using GridLayout::GridLayout;

    virtual void Clear() {
        _cells.clear();
        _denseCells.clear();
    }

    /// Statistics for choosing a cell size, kept by ContactWhich and by a FirstContact that finds nothing.
    float AverageUnitsPerCell() const { return _averageUnitsPerCell; }
    float AverageCellsSearched() const { return _averageCellsSearched; }

    std::vector<T> Contact(const IConvex2D& shape) override { return Search(shape, nullptr, SIZE_MAX).found; }

    std::vector<T> ContactWhich(const IConvex2D& shape, const Predicate& predicate) override {
        SearchResult result = Search(shape, predicate, SIZE_MAX);
        NoteCellsSearched(result.cells);
        _averageUnitsPerCell = result.units / result.cells;
        return std::move(result.found);
    }

    std::optional<T> FirstContact(const IConvex2D& shape) override {
        const SearchResult result = Search(shape, nullptr, 1);
        if (result.found.empty())
            NoteCellsSearched(result.cells);
        return result.First();
    }

    std::optional<T> FirstContactWhich(const IConvex2D& shape, const Predicate& predicate) override {
        return Search(shape, predicate, 1).First();
    }

    std::optional<T> GetNearest(Vector2 position) const override { return GetNearest(position, Diagonal()); }
    std::optional<T> GetNearest(Vector2 position, float maxDistance) const override {
        return GetNearestWhich(position, maxDistance, nullptr);
    }
    std::optional<T> GetNearestWhich(Vector2 position, const Predicate& predicate) const override {
        return GetNearestWhich(position, Diagonal(), predicate);
    }
    std::optional<T> GetNearestWhich(Vector2 position, float maxDistance, const Predicate& predicate) const override {
        // Doubling the radius looks at few cells where units are dense, and at most twice as many where they are not.
        for (float radius = std::min(CellSize().x, CellSize().y); radius < maxDistance; radius *= 2) {
            if (std::optional<T> nearest = NearestWithin(position, radius, predicate))
                return nearest;
        }
        return NearestWithin(position, maxDistance, predicate);
    }

protected:
    /// The one record of a unit, shared by the cells that its shape covers. It stays where it was made, and keeps a
    /// small shape within itself, so that a query that meets it reads one place in memory.
    class UnitWrapper {
    public:
        T unit;
        uint64_t lastQueryNumber = 0;

        template <std::derived_from<IConvex2D> ShapeType>
        UnitWrapper(T unit, const ShapeType& shape) : unit(std::move(unit)) {
            SetShape(shape);
        }
        UnitWrapper(const UnitWrapper&) = delete;
        UnitWrapper& operator=(const UnitWrapper&) = delete;
        ~UnitWrapper() { DropShape(); }

        const IConvex2D& Shape() const { return *_shape; }

        template <std::derived_from<IConvex2D> ShapeType>
        void SetShape(const ShapeType& shape) {
            DropShape();
            if constexpr (sizeof(ShapeType) <= sizeof(_inlineShape) && alignof(ShapeType) <= alignof(std::max_align_t))
                _shape = new (_inlineShape) ShapeType(shape);
            else
                _shape = new ShapeType(shape);
        }

        /// True only the first time that a query meets it.
        bool Once(uint64_t queryNumber) { return std::exchange(lastQueryNumber, queryNumber) != queryNumber; }

    private:
        void DropShape() {
            if (static_cast<const void*>(_shape) == _inlineShape)
                _shape->~IConvex2D();
            else
                delete _shape;
            _shape = nullptr;
        }

        const IConvex2D* _shape = nullptr;
        alignas(std::max_align_t) std::byte _inlineShape[32];
    };

    /// The record must stay at its address while it is filed.
    void File(UnitWrapper& wrapper) {
        wrapper.Shape().Supercover(*this, [&](CellAddress address) {
            CellToFile(address).push_back(&wrapper);
            return true;
        });
    }

    void Unfile(UnitWrapper& wrapper) {
        wrapper.Shape().Supercover(*this, [&](CellAddress address) {
            std::erase(CellToFile(address), &wrapper);
            return true;
        });
    }

private:
    using Cell = std::vector<UnitWrapper*>;

    struct SearchResult {
        std::vector<T> found;
        float cells = 0;
        float units = 0;

        std::optional<T> First() const { return found.empty() ? std::nullopt : std::optional(found.front()); }
    };

    static uint64_t KeyOf(CellAddress address) { return static_cast<uint64_t>(address.x) << 32 | address.y; }

    const Cell& CellAt(CellAddress address) const {
        static const Cell empty;
        if (IsDense() && IsInside(address))
            return _denseCells.empty() ? empty : _denseCells[DenseIndexOf(address)];
        const auto found = _cells.find(KeyOf(address));
        return found == _cells.end() ? empty : found->second;
    }

    SearchResult Search(const IConvex2D& shape, const Predicate& predicate, size_t limit) {
        SearchResult result;
        ++_queryNumber;
        shape.Supercover(*this, [&](CellAddress address) {
            const Cell& cell = CellAt(address);
            result.cells += 1;
            result.units += static_cast<float>(cell.size());
            for (UnitWrapper* wrapper : cell) {
                if (!wrapper->Once(_queryNumber) || shape.NoContactCertainty(wrapper->Shape()) ||
                    wrapper->Shape().NoContactCertainty(shape) || (predicate && !predicate(wrapper->unit)))
                    continue;
                result.found.push_back(wrapper->unit);
                if (result.found.size() == limit)
                    return false;
            }
            return true;
        });
        return result;
    }

    std::optional<T> NearestWithin(Vector2 position, float radius, const Predicate& predicate) const {
        std::optional<T> nearest;
        float bestDistanceSquared = radius * radius;
        Circle(position, radius).Supercover(*this, [&](CellAddress address) {
            for (const UnitWrapper* wrapper : CellAt(address)) {
                const float distanceSquared = wrapper->Shape().DistanceSquared(position);
                if (distanceSquared < bestDistanceSquared && (!predicate || predicate(wrapper->unit))) {
                    bestDistanceSquared = distanceSquared;
                    nearest = wrapper->unit;
                }
            }
            return true;
        });
        return nearest;
    }

    void NoteCellsSearched(float cells) { _averageCellsSearched += (cells - _averageCellsSearched) * 0.5f; }

    /// A grid of at most this many cells keeps them in one array, which spares it the hashing.
    static constexpr int64_t MAX_DENSE_CELLS = 16'384;

    bool IsDense() const { return int64_t{Columns()} * Rows() <= MAX_DENSE_CELLS; }
    size_t DenseIndexOf(CellAddress address) const {
        return static_cast<size_t>(address.x) * static_cast<size_t>(Rows()) + static_cast<size_t>(address.y);
    }

    /// A cover made for another grid may name cells outside this one; those go to the map.
    bool IsInside(CellAddress address) const {
        return address.x >= 0 && address.y >= 0 && address.x < Columns() && address.y < Rows();
    }

    Cell& CellToFile(CellAddress address) {
        if (!IsDense() || !IsInside(address))
            return _cells[KeyOf(address)];
        if (_denseCells.empty())
            _denseCells.resize(static_cast<size_t>(Columns()) * static_cast<size_t>(Rows()));
        return _denseCells[DenseIndexOf(address)];
    }

    std::unordered_map<uint64_t, Cell> _cells;
    std::vector<Cell> _denseCells;
    uint64_t _queryNumber = 0;
    float _averageUnitsPerCell = 0;
    float _averageCellsSearched = 0;
};

} // namespace Orvane::Tessmap2D
