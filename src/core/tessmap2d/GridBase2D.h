#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <typeinfo>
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

/// The queries of a grid of units, over cells that each kind of grid keeps in its own way.
template <class T>
class GridBase2D : public IGrid2D<T>, public GridLayout {
public:
    using typename IGrid2D<T>::Predicate;

    using GridLayout::GridLayout;
    explicit GridBase2D(const GridLayout& layout) : GridLayout(layout) {}

    /// Empties every cell. The rectangle stays as it is.
    virtual void Clear() = 0;

    /// Statistics for choosing a cell size, kept by ContactWhich and by a FirstContact that finds nothing.
    float AverageUnitsPerCell() const { return _averageUnitsPerCell; }
    float AverageCellsSearched() const { return _averageCellsSearched; }

    std::vector<T> Contact(const IConvex2D& shape) override {
        std::vector<T> found;
        Search(shape, nullptr, SIZE_MAX, found);
        return found;
    }
    /// The same, into a list that the caller keeps, so that asking again and again allocates nothing.
    void Contact(const IConvex2D& shape, std::vector<T>& found) {
        found.clear();
        Search(shape, nullptr, SIZE_MAX, found);
    }

    std::vector<T> ContactWhich(const IConvex2D& shape, const Predicate& predicate) override {
        std::vector<T> found;
        const SearchCounts counts = Search(shape, predicate, SIZE_MAX, found);
        NoteCellsSearched(counts.cells);
        _averageUnitsPerCell = counts.units / counts.cells;
        return found;
    }

    std::optional<T> FirstContact(const IConvex2D& shape) override {
        std::vector<T> found;
        const SearchCounts counts = Search(shape, nullptr, 1, found);
        if (found.empty())
            NoteCellsSearched(counts.cells);
        return First(found);
    }

    std::optional<T> FirstContactWhich(const IConvex2D& shape, const Predicate& predicate) override {
        std::vector<T> found;
        Search(shape, predicate, 1, found);
        return First(found);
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
    /// The one record of a unit, shared by the cells that its shape covers. It keeps a small shape within itself, so
    /// that a query that meets it reads one place in memory, and takes that shape along when it is moved.
    class UnitWrapper {
    public:
        T unit;
        uint64_t lastQueryNumber = 0;

        template <std::derived_from<IConvex2D> ShapeType>
        UnitWrapper(T unit, const ShapeType& shape) : unit(std::move(unit)) {
            SetShape(shape);
        }
        UnitWrapper(UnitWrapper&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
            : unit(std::move(other.unit)), lastQueryNumber(other.lastQueryNumber), _move(other._move),
              _isCircle(other._isCircle) {
            _shape = _move ? _move(*other._shape, _inlineShape) : other._shape;
            other._shape = nullptr;
            other._move = nullptr;
        }
        UnitWrapper& operator=(UnitWrapper&&) = delete;
        ~UnitWrapper() { DropShape(); }

        const IConvex2D& Shape() const { return *_shape; }
        /// For the queries that test a circle without virtual calls.
        const Circle* AsCircle() const { return _isCircle ? static_cast<const Circle*>(_shape) : nullptr; }

        template <std::derived_from<IConvex2D> ShapeType>
        void SetShape(const ShapeType& shape) {
            DropShape();
            _isCircle = std::is_same_v<ShapeType, Circle>;
            // A small shape is a few numbers, which move without throwing even where the vector type's own
            // constructors do not say so.
            if constexpr (sizeof(ShapeType) <= sizeof(_inlineShape) &&
                          alignof(ShapeType) <= alignof(std::max_align_t) && std::is_move_constructible_v<ShapeType>) {
                _shape = new (_inlineShape) ShapeType(shape);
                _move = &MoveShape<ShapeType>;
            } else {
                _shape = new ShapeType(shape);
            }
        }

        /// True only the first time that a query meets it.
        bool Once(uint64_t queryNumber) { return std::exchange(lastQueryNumber, queryNumber) != queryNumber; }

    private:
        /// Moves a shape kept within one record into another's room for it, and ends the old one.
        using MoveInline = IConvex2D* (*)(IConvex2D& from, std::byte* to);

        template <class ShapeType>
        static IConvex2D* MoveShape(IConvex2D& from, std::byte* to) {
            auto& shape = static_cast<ShapeType&>(from);
            IConvex2D* moved = new (to) ShapeType(std::move(shape));
            shape.~ShapeType();
            return moved;
        }

        void DropShape() {
            if (_move)
                _shape->~IConvex2D();
            else
                delete _shape;
            _shape = nullptr;
            _move = nullptr;
        }

        IConvex2D* _shape = nullptr;
        /// Set only for a shape kept within the record.
        MoveInline _move = nullptr;
        bool _isCircle = false;
        alignas(std::max_align_t) std::byte _inlineShape[32];
    };

    /// A record as a cell lists it. For a circle it also holds the circle, and a small unit, so that a query against a
    /// point can answer from the cell's own run of memory without visiting the records.
    struct Entry {
        static constexpr bool HOLDS_UNIT =
            std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T> && sizeof(T) <= sizeof(void*);
        struct NoUnit {};

        UnitWrapper* record = nullptr;
        Vector2 center{};
        /// Not a number for a shape that is not a circle, which the general tests answer.
        float radius = std::numeric_limits<float>::quiet_NaN();
        [[no_unique_address]] std::conditional_t<HOLDS_UNIT, T, NoUnit> unit{};

        Entry() = default;
        explicit Entry(UnitWrapper& wrapper) : record(&wrapper) {
            if constexpr (HOLDS_UNIT)
                unit = wrapper.unit;
            if (const Circle* circle = wrapper.AsCircle()) {
                center = circle->center;
                radius = circle->radius;
            }
        }

        /// A circle whose radius is not a number goes to the general tests as well, which answer it alike.
        bool IsCircle() const { return !std::isnan(radius); }

        const T& Unit() const {
            if constexpr (HOLDS_UNIT)
                return unit;
            else
                return record->unit;
        }

        /// The circle's no-contact test against the point and the point's against the circle, called directly; the
        /// first needs no square root, so it goes first.
        bool CircleTouches(const Point& point) const {
            return !(point.Point::DistanceSquared(center) > radius * radius) &&
                   !(Circle(center, radius).Circle::DistanceSquared({point.x, point.y}) > 0);
        }
    };
    using Records = std::span<const Entry>;

    /// The entries filed in a cell, in the cell's order: nothing for a cell that holds none. A cover made for another
    /// grid may name cells outside this one, and those hold what was filed there.
    virtual Records RecordsIn(CellAddress address) const = 0;

    static uint64_t KeyOf(CellAddress address) {
        return uint64_t{static_cast<uint32_t>(address.x)} << 32 | static_cast<uint32_t>(address.y);
    }

    bool IsInside(CellAddress address) const {
        return address.x >= 0 && address.y >= 0 && address.x < Columns() && address.y < Rows();
    }

private:
    /// Every cell that a query's cover names, and the units listed in them.
    struct SearchCounts {
        float cells = 0;
        float units = 0;
    };

    static std::optional<T> First(const std::vector<T>& found) {
        return found.empty() ? std::nullopt : std::optional(found.front());
    }

    /// What a contact query carries from cell to cell. The cover walk is handed only this and the grid, which a
    /// visitor holds without allocating.
    struct Query {
        const IConvex2D& shape;
        /// A point covers one cell, in which the entries of a record lie side by side, so a circle met there need
        /// not be stamped to be reported once.
        const Point* point;
        const Predicate& predicate;
        size_t limit;
        std::vector<T>& found;
        size_t foundCount = 0;
        SearchCounts counts;
    };

    /// Adds what it finds to `found`.
    SearchCounts Search(const IConvex2D& shape, const Predicate& predicate, size_t limit, std::vector<T>& found) {
        ++_queryNumber;
        const Point* point = typeid(shape) == typeid(Point) ? static_cast<const Point*>(&shape) : nullptr;
        Query query{shape, point, predicate, limit, found};
        shape.Supercover(*this, [this, &query](CellAddress address) { return SearchCell(query, address); });
        return query.counts;
    }

    /// False once the query has found as many as it wants.
    bool SearchCell(Query& query, CellAddress address) {
        const Records records = RecordsIn(address);
        query.counts.cells += 1;
        query.counts.units += static_cast<float>(records.size());
        if (query.found.capacity() == 0)
            query.found.reserve(std::min(query.limit, records.size()));
        const UnitWrapper* previous = nullptr;
        for (const Entry& entry : records) {
            if (query.point && entry.IsCircle()) {
                if (!entry.CircleTouches(*query.point) || std::exchange(previous, entry.record) == entry.record)
                    continue;
            } else if (UnitWrapper& wrapper = *entry.record; !wrapper.Once(_queryNumber) ||
                                                             query.shape.NoContactCertainty(wrapper.Shape()) ||
                                                             wrapper.Shape().NoContactCertainty(query.shape)) {
                continue;
            }
            if (query.predicate && !query.predicate(entry.Unit()))
                continue;
            query.found.push_back(entry.Unit());
            if (++query.foundCount == query.limit)
                return false;
        }
        return true;
    }

    std::optional<T> NearestWithin(Vector2 position, float radius, const Predicate& predicate) const {
        std::optional<T> nearest;
        float bestDistanceSquared = radius * radius;
        Circle(position, radius).Supercover(*this, [&](CellAddress address) {
            for (const Entry& entry : RecordsIn(address)) {
                const UnitWrapper* wrapper = entry.record;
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

    uint64_t _queryNumber = 0;
    float _averageUnitsPerCell = 0;
    float _averageCellsSearched = 0;
};

} // namespace Orvane::Tessmap2D
