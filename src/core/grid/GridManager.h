#pragma once

#include <optional>

#include "core/Vocabulary.h"
#include "core/tessmap2d/StaticGrid2D.h"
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
    /// Beside each cell object, what the subscription test needs of it.
    struct Target {
        TargetRules rules;
        Engine::NetObjectId objectId;
    };

    /// An observer, and the cell of the grid in which it stands.
    struct Observer {
        Engine::Vector2Int cell;
        uint32_t order;
        Vector2 position;
        Engine::NetIdentity* identity;
    };

    using Grid = Tessmap2D::StaticGrid2D<Engine::NetObjectId>;

    Vector3 ToWorldAxes(Vector2 inPlane) const;
    float CellSizeInUse() const;
    /// Also finds the observers, which are the objects of the ready players.
    void GatherObjects();
    /// Sets aside the cell objects that do not suit a grid, and makes one of the rest.
    std::optional<Grid> FileObjects();
    void IndexTargets();
    std::optional<uint32_t> TargetOf(Engine::NetObjectId objectId) const;
    void FindVisible(std::optional<Grid>& grid, const Observer& observer);

    double _lastUpdateTime = -Math::INFINITE;
    // An update reads only these lists, which it refills each time and keeps for their memory: the scene's objects
    // lie all over the heap, and a thousand observers visiting them a few dozen times each would wait on memory.
    std::vector<CellObject> _cellObjects;
    std::vector<Target> _targets;
    /// The cell objects that do not suit the grid: each query tests them all.
    std::vector<uint32_t> _unfiled;
    Grid::Buffers _gridBuffers;
    /// The target of each object id from `_firstId` on, where ids lie close together; otherwise ids and targets
    /// sorted by id.
    std::vector<uint32_t> _targetById;
    std::vector<std::pair<Engine::NetObjectId, uint32_t>> _sortedTargets;
    Engine::NetObjectId _firstId = 0;
    std::vector<Observer> _observers;
    /// What the grid finds for one observer, before the subscription test.
    std::vector<Engine::NetObjectId> _contacts;
    std::vector<Engine::NetObjectId> _visible;
};

/// A visible checker with no say of its own: the grid alone decides.
class GridVisibleChecker : public Engine::VisibleChecker {};

} // namespace Orvane
