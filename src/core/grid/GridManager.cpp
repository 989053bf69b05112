#include "core/grid/GridManager.h"

#include "core/tessmap2d/StaticGrid2D.h"
#include "engine/net/NetGameManager.h"

namespace Orvane {
namespace {

/// An object that is seen from further than this many cells would fill too many of them.
constexpr float MAX_RANGE_IN_CELLS = 16;
/// One that stands further out would stretch the grid until floats could no longer tell its cells apart.
constexpr float MAX_DISTANCE_IN_CELLS = 100'000;

/// Orders points by the cell of a grid at the origin in which they lie; points that are not finite come last.
std::pair<float, float> CellOf(Vector2 position, float cellSize) {
    if (!Math::IsFinite(position))
        return {Math::INFINITE, Math::INFINITE};
    const Vector2 cell = glm::floor(position / cellSize);
    return {cell.x, cell.y};
}

/// An object, and the circle from within which it is seen.
struct CellObject {
    Engine::NetObjectId objectId;
    Tessmap2D::Circle shape;
};

/// Finds the objects that are in range of a point. Its memory is bounded by the number of objects, wherever they are:
/// the rare ones that do not suit a grid are tested one by one.
class RangeIndex {
public:
    RangeIndex(std::vector<CellObject> objects, float cellSize) {
        const auto unsuited = std::ranges::stable_partition(objects, [cellSize](const CellObject& object) {
            return object.shape.radius < cellSize * MAX_RANGE_IN_CELLS &&
                   Math::Length(object.shape.center) < cellSize * MAX_DISTANCE_IN_CELLS;
        });
        _unfiled.assign(unsuited.begin(), unsuited.end());
        objects.erase(unsuited.begin(), unsuited.end());
        if (objects.empty())
            return;

        Vector2 min = objects.front().shape.center;
        Vector2 max = min;
        for (const CellObject& object : objects) {
            min = glm::min(min, object.shape.center);
            max = glm::max(max, object.shape.center);
        }
        // The extra cell makes a grid even of objects that all stand on one point or line.
        const Vector2 size = max - min + cellSize;
        _grid.emplace(min, size.x, size.y, cellSize);
        // Neighbours filed one after another lie side by side in memory, and a cell's records with them.
        std::ranges::stable_sort(objects, std::less(), [cellSize](const CellObject& object) {
            return CellOf(object.shape.center, cellSize);
        });
        for (const CellObject& object : objects)
            _grid->Add(object.objectId, object.shape);
    }

    std::vector<Engine::NetObjectId> InRangeOf(Vector2 position) {
        std::vector<Engine::NetObjectId> found;
        if (!Math::IsFinite(position))
            return found;
        if (_grid)
            found = _grid->Contact(Tessmap2D::Point(position));
        for (const CellObject& object : _unfiled) {
            if (object.shape.DistanceSquared(position) == 0)
                found.push_back(object.objectId);
        }
        return found;
    }

private:
    std::optional<Tessmap2D::StaticGrid2D<Engine::NetObjectId>> _grid;
    std::vector<CellObject> _unfiled;
};

} // namespace

void GridManager::Describe(TypeBuilder<GridManager>& type) {
    type.Base<InterestManager>();
    type.Field("axisMode", &GridManager::axisMode);
    type.Field("cellSize", &GridManager::cellSize);
    type.Field("updateInterval", &GridManager::updateInterval);
}

Vector2 GridManager::GetPosition(const Engine::NetIdentity& identity) const {
    const Vector3 position = identity.Owner().Position();
    return {position.x, axisMode == EAxisMode::XZ ? position.z : position.y};
}

Vector3 GridManager::ToWorldAxes(Vector2 inPlane) const {
    return axisMode == EAxisMode::XZ ? Vector3(inPlane.x, 0, inPlane.y) : Vector3(inPlane, 0);
}

void GridManager::Update() {
    if (Time::UnscaledNow() - _lastUpdateTime < updateInterval || !IsServer())
        return;
    _lastUpdateTime = Time::UnscaledNow();
    UpdateSubscriptions();
}

void GridManager::UpdateSubscriptions() {
    Engine::NetGameManager& manager = Manager();
    std::vector<CellObject> objects;
    objects.reserve(manager.Objects().Spawned().size());
    for (const auto& [objectId, identity] : manager.Objects().Spawned()) {
        if (identity && Math::IsFinite(GetPosition(*identity)))
            objects.push_back({objectId, {GetPosition(*identity), VisibleRange(*identity)}});
    }

    RangeIndex index(std::move(objects), cellSize);
    // Observers that stand in one cell read the same records one after another, while those are still in the cache.
    std::vector<Engine::NetIdentity*> observers = manager.Players().Observers();
    std::ranges::stable_sort(observers, std::less(), [this](const Engine::NetIdentity* observer) {
        return CellOf(GetPosition(*observer), cellSize);
    });
    for (Engine::NetIdentity* observer : observers) {
        std::vector<Engine::NetObjectId> visible = index.InRangeOf(GetPosition(*observer));
        std::erase_if(visible, [&](Engine::NetObjectId objectId) {
            const Engine::NetIdentity* target = manager.Objects().Find(objectId);
            return !target || !ShouldSubscribe(*observer, *target, false);
        });
        manager.Players().SetSubscriptions(*observer, visible);
    }
}

} // namespace Orvane
