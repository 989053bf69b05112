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

using CellObject = GridManager::CellObject;

/// Finds the objects that are in range of a point. Its memory is bounded by the number of objects, wherever they are:
/// the rare ones that do not suit a grid are tested one by one.
class RangeIndex {
public:
    /// Reorders the objects.
    RangeIndex(std::vector<GridManager::CellObject>& cellObjects, float cellSize) {
        const auto unsuited = std::ranges::stable_partition(cellObjects, [cellSize](const CellObject& object) {
            return object.shape.radius < cellSize * MAX_RANGE_IN_CELLS &&
                   Math::Length(object.shape.center) < cellSize * MAX_DISTANCE_IN_CELLS;
        });
        for (const CellObject& object : unsuited)
            _unfiled.push_back(&object);
        const std::span objects(cellObjects.begin(), unsuited.begin());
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
        for (const CellObject& object : objects)
            _grid->Add(&object, object.shape);
    }

    std::vector<const CellObject*> InRangeOf(Vector2 position) {
        std::vector<const CellObject*> found;
        if (!Math::IsFinite(position))
            return found;
        if (_grid)
            found = _grid->Contact(Tessmap2D::Point(position));
        for (const CellObject* object : _unfiled) {
            if (object->shape.DistanceSquared(position) == 0)
                found.push_back(object);
        }
        return found;
    }

private:
    std::optional<Tessmap2D::StaticGrid2D<const CellObject*>> _grid;
    std::vector<const CellObject*> _unfiled;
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
    _cellObjects.clear();
    for (const auto& [objectId, identity] : manager.Objects().Spawned()) {
        if (!identity)
            continue;
        const Vector2 position = GetPosition(*identity);
        if (Math::IsFinite(position))
            _cellObjects.push_back({objectId, identity, {position, VisibleRange(*identity)}});
    }
    // Objects that share a cell are filed side by side, so that the observers who stand there read one stretch of
    // memory rather than records scattered in the order of spawning.
    std::ranges::stable_sort(_cellObjects, std::less(),
                             [this](const CellObject& object) { return CellOf(object.shape.center, cellSize); });
    RangeIndex index(_cellObjects, cellSize);

    struct Observer {
        std::pair<float, float> cell;
        Vector2 position;
        Engine::NetIdentity* identity;
    };
    std::vector<Observer> observers;
    for (Engine::NetIdentity* identity : manager.Players().Observers()) {
        const Vector2 position = GetPosition(*identity);
        observers.push_back({CellOf(position, cellSize), position, identity});
    }
    // Observers that stand in one cell read the same records one after another, while those are still in the cache.
    std::ranges::stable_sort(observers, std::less(), &Observer::cell);
    std::vector<Engine::NetObjectId> visible;
    for (const Observer& observer : observers) {
        visible.clear();
        for (const CellObject* target : index.InRangeOf(observer.position)) {
            if (ShouldSubscribe(*observer.identity, *target->identity, false))
                visible.push_back(target->objectId);
        }
        manager.Players().SetSubscriptions(*observer.identity, visible);
    }
}

} // namespace Orvane
