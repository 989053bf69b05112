#pragma once

#include <optional>

#include "core/Vocabulary.h"
#include "core/tessmap2d/Shapes.h"
#include "engine/net/objects/InterestManager.h"

namespace Orvane {

/// Decides what each player sees with a grid, so that the cost follows the density of objects and not their number.
/// An observer sees the objects within whose visible range it stands, measured in the grid's plane.
class GridManager : public Engine::InterestManager {
public:
    /// The ground plane of a 3D game, or the screen plane of a 2D one.
    enum class EAxisMode { XZ, XY };

    EAxisMode axisMode = EAxisMode::XZ;
    float cellSize = 100;
    float updateInterval = 1;

    static void Describe(TypeBuilder<GridManager>& type);

    EAxisMode AxisMode() const { return axisMode; }
    /// Where the object is in the grid's plane.
    Vector2 GetPosition(const Engine::NetIdentity& identity) const;
    // These give a grid's measures along the world's axes.
    Vector3 GetTopLeft(const Tessmap2D::IGridDimensions2D& grid) const { return ToWorldAxes(grid.TopLeft()); }
    Vector3 GetCellSize(const Tessmap2D::IGridDimensions2D& grid) const { return ToWorldAxes(grid.CellSize()); }
    Vector3 GetOffsets(const Tessmap2D::IGridDimensions2D& grid, int32_t x, int32_t y) const {
        return ToWorldAxes(grid.CellSize() * Vector2(x, y));
    }

    /// Server only. Update calls it once an interval.
    void UpdateSubscriptions();

    /// An object, and the circle from within which it is seen.
    struct CellObject {
        Engine::NetObjectId objectId;
        Tessmap2D::Circle shape;
    };

protected:
    void Update() override;

private:
    /// A copy of a circle in one of the cells that it reaches, so that a query reads one run of memory.
    struct CellEntry {
        Vector2 center;
        float rangeSquared;
        /// Of the object in `_cellObjects`.
        uint32_t index;
    };

    /// Beside each cell object, what the subscription test needs of it.
    struct Target {
        TargetRules rules;
        Engine::NetObjectId objectId;
    };

    /// The cells that a circle reaches, from column `left` and row `top` to column `right` and row `bottom`.
    struct Cover {
        int32_t left, top, right, bottom;

        size_t Cells() const { return size_t(right - left + 1) * size_t(bottom - top + 1); }
    };

    /// Where the entries of a cell lie. In a compact world every cell has a bucket of its own; in one that is not,
    /// cells are hashed into as many buckets as there are entries, so that memory follows the number of objects and
    /// not the size of the world.
    struct Buckets {
        int32_t left = 0, top = 0, rows = 0;
        size_t count = 0;
        /// For hashing; 0 for a bucket a cell.
        int shift = 0;

        uint32_t Of(int32_t column, int32_t row) const;
    };

    /// An observer, and the bucket of the cell in which it stands.
    struct Observer {
        uint32_t bucket;
        uint32_t order;
        Vector2 position;
        Engine::NetIdentity* identity;
    };

    Vector3 ToWorldAxes(Vector2 inPlane) const;
    float CellSizeInUse() const;
    /// Also finds the observers, which are the objects of the ready players.
    void GatherObjects();
    Cover CoverOf(const Tessmap2D::Circle& shape) const;
    void FileObjects();
    std::optional<uint32_t> BucketAt(Vector2 position) const;
    void FindVisible(const Observer& observer);

    double _lastUpdateTime = -Math::INFINITE;
    // An update reads only these lists, which it refills each time and keeps for their memory: the scene's objects
    // lie all over the heap, and a thousand observers visiting them a few dozen times each would wait on memory.
    std::vector<CellObject> _cellObjects;
    std::vector<Target> _targets;
    /// The cell objects that do not suit the grid: each query tests them all.
    std::vector<uint32_t> _unfiled;
    Buckets _buckets;
    /// The entries of bucket b lie from `_bucketStarts[b]` to `_bucketStarts[b + 1]`.
    std::vector<uint32_t> _bucketStarts;
    std::vector<CellEntry> _entries;
    /// While filing: the bucket of each entry, in the order of the objects.
    std::vector<uint32_t> _entryBuckets;
    std::vector<Observer> _observers;
    std::vector<Engine::NetObjectId> _visible;
};

/// A visible checker with no say of its own: the grid alone decides.
class GridVisibleChecker : public Engine::VisibleChecker {};

} // namespace Orvane
