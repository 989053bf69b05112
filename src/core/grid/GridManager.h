#pragma once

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
        /// Good for one update, in which nothing is despawned.
        Engine::NetIdentity* identity;
        Tessmap2D::Circle shape;
    };

protected:
    void Update() override;

private:
    Vector3 ToWorldAxes(Vector2 inPlane) const;

    double _lastUpdateTime = -Math::INFINITE;
    /// Kept from one update to the next for its memory.
    std::vector<CellObject> _cellObjects;
};

/// A visible checker with no say of its own: the grid alone decides.
class GridVisibleChecker : public Engine::VisibleChecker {};

} // namespace Orvane
