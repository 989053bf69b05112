#include "core/grid/GridManager.h"

#include <tuple>

#include "engine/net/NetGameManager.h"

namespace Orvane {
namespace {

/// An object that is seen from further than this many cells would fill too many of them.
constexpr float MAX_RANGE_IN_CELLS = 16;
/// One that stands further out would stretch the grid until floats could no longer tell its cells apart.
constexpr float MAX_DISTANCE_IN_CELLS = 100'000;
/// However large the cells, so that the grid's rectangle stays finite.
constexpr float MAX_FILED_DISTANCE = 1e30f;
constexpr float DEFAULT_CELL_SIZE = 100;
/// No target.
constexpr uint32_t NONE = UINT32_MAX;
/// Ids are handed out in turn, so those of the spawned objects lie close together; a table by id serves while it is
/// at most this many times as long as the number of objects.
constexpr size_t ID_TABLE_SLACK = 4;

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
    GatherObjects();
    std::optional<Grid> grid = FileObjects();
    IndexTargets();
    for (Observer& observer : _observers) {
        if (grid && Math::IsFinite(observer.position)) {
            Tessmap2D::Point(observer.position).Supercover(*grid, [&](Tessmap2D::CellAddress cell) {
                observer.cell = cell;
                return true;
            });
        }
    }
    // Observers that stand in one cell read the same entries one after another, while those are still in the cache.
    std::ranges::sort(_observers, {}, [](const Observer& observer) {
        return std::tuple(observer.cell.x, observer.cell.y, observer.order);
    });
    Engine::NetPlayers& players = Manager().Players();
    // Players that stand together begin to see the same objects.
    const Engine::NetObjects::SharedSpawns sharing(Manager().Objects());
    for (const Observer& observer : _observers) {
        FindVisible(grid, observer);
        players.SetSubscriptions(*observer.identity, _visible);
    }
    if (grid)
        _gridBuffers = grid->Release();
}

float GridManager::CellSizeInUse() const {
    // The cell size changes only how fast the grid is, never what it finds.
    return cellSize > 0 && std::isfinite(cellSize) ? cellSize : DEFAULT_CELL_SIZE;
}

void GridManager::GatherObjects() {
    Engine::NetGameManager& manager = Manager();
    _cellObjects.clear();
    _targets.clear();
    _observers.clear();
    _cellObjects.reserve(1024);
    // One visit to each object: with thousands of them all over the heap, each visit is a trip to memory.
    for (const auto& [objectId, identity] : manager.Objects().Spawned()) {
        if (!identity)
            continue;
        const Vector2 position = GetPosition(*identity);
        if (const Engine::NetPlayer* owner = manager.Players().Find(identity->ConnectionId());
            owner && owner->IsReady())
            _observers.push_back(
                {Engine::Vector2Int(INT32_MAX), static_cast<uint32_t>(_observers.size()), position, identity});
        const float range = VisibleRange(*identity);
        // Nobody stands within a range that is negative or not a number, nor finds one who stands nowhere.
        if (!Math::IsFinite(position) || !(range >= 0))
            continue;
        _cellObjects.push_back({objectId, {position, range}});
        _targets.push_back({RulesOf(*identity), objectId});
    }
}

std::optional<GridManager::Grid> GridManager::FileObjects() {
    const float size = CellSizeInUse();
    const float maxDistance = std::min(size * MAX_DISTANCE_IN_CELLS, MAX_FILED_DISTANCE);
    _unfiled.clear();
    Vector2 min(Math::INFINITE);
    Vector2 max(-Math::INFINITE);
    for (uint32_t index = 0; index < _cellObjects.size(); ++index) {
        const Tessmap2D::Circle& shape = _cellObjects[index].shape;
        if (!(shape.radius < size * MAX_RANGE_IN_CELLS && Math::Length(shape.center) < maxDistance)) {
            _unfiled.push_back(index);
            continue;
        }
        min = glm::min(min, shape.center);
        max = glm::max(max, shape.center);
    }
    if (_unfiled.size() == _cellObjects.size())
        return std::nullopt;

    // At least a cell each way, so that objects that all stand on one point or along one line still see each other.
    const Vector2 extent = glm::max(max - min, Vector2(size));
    std::optional<Grid> grid(std::in_place, Tessmap2D::GridLayout(min, extent.x, extent.y, size),
                             std::move(_gridBuffers));
    for (uint32_t index = 0, unfiled = 0; index < _cellObjects.size(); ++index) {
        if (unfiled < _unfiled.size() && _unfiled[unfiled] == index) {
            ++unfiled;
            continue;
        }
        grid->Add(_cellObjects[index].objectId, _cellObjects[index].shape);
    }
    return grid;
}

void GridManager::IndexTargets() {
    _targetById.clear();
    _sortedTargets.clear();
    if (_targets.empty())
        return;
    const auto [first, last] = std::ranges::minmax(_targets, {}, &Target::objectId);
    _firstId = first.objectId;
    const size_t span = size_t{last.objectId - first.objectId} + 1;
    if (span <= ID_TABLE_SLACK * _targets.size()) {
        _targetById.assign(span, NONE);
        for (uint32_t index = 0; index < _targets.size(); ++index)
            _targetById[_targets[index].objectId - _firstId] = index;
        return;
    }
    for (uint32_t index = 0; index < _targets.size(); ++index)
        _sortedTargets.emplace_back(_targets[index].objectId, index);
    std::ranges::sort(_sortedTargets);
}

std::optional<uint32_t> GridManager::TargetOf(Engine::NetObjectId objectId) const {
    if (!_targetById.empty()) {
        const size_t place = size_t{objectId} - _firstId;
        if (objectId < _firstId || place >= _targetById.size() || _targetById[place] == NONE)
            return std::nullopt;
        return _targetById[place];
    }
    const auto found =
        std::ranges::lower_bound(_sortedTargets, objectId, {}, &std::pair<Engine::NetObjectId, uint32_t>::first);
    if (found == _sortedTargets.end() || found->first != objectId)
        return std::nullopt;
    return found->second;
}

void GridManager::FindVisible(std::optional<Grid>& grid, const Observer& observer) {
    _visible.clear();
    const Vector2 q = observer.position;
    // Nobody finds one who stands nowhere.
    if (!Math::IsFinite(q))
        return;
    const auto offer = [&](uint32_t index) {
        if (ShouldSubscribe(*observer.identity, _targets[index].rules))
            _visible.push_back(_targets[index].objectId);
    };
    if (grid) {
        grid->Contact(Tessmap2D::Point(q), _contacts);
        for (const Engine::NetObjectId objectId : _contacts) {
            if (const std::optional<uint32_t> target = TargetOf(objectId))
                offer(*target);
        }
    }
    for (const uint32_t index : _unfiled) {
        // In doubles, so that neither the distances of far objects nor huge ranges overflow.
        const Tessmap2D::Circle& shape = _cellObjects[index].shape;
        const double x = double{shape.center.x} - q.x;
        const double y = double{shape.center.y} - q.y;
        const double range = shape.radius;
        if (x * x + y * y <= range * range)
            offer(index);
    }
}

} // namespace Orvane
