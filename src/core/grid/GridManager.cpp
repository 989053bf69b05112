#include "core/grid/GridManager.h"

#include <bit>

#include "engine/net/NetGameManager.h"

namespace Orvane {
namespace {

/// An object that is seen from further than this many cells would fill too many of them.
constexpr float MAX_RANGE_IN_CELLS = 16;
/// One that stands further out would stretch the grid until floats could no longer tell its cells apart.
constexpr float MAX_DISTANCE_IN_CELLS = 100'000;
/// No filed circle reaches a point further out than this.
constexpr float MAX_REACH_IN_CELLS = MAX_DISTANCE_IN_CELLS + MAX_RANGE_IN_CELLS + 2;
constexpr float DEFAULT_CELL_SIZE = 100;
/// No bucket, or no object.
constexpr uint32_t NONE = UINT32_MAX;

/// The cell of a world at the origin in which a coordinate lies, for a coordinate within the reach of the grid.
int32_t CellAlong(float coordinate, float cellSize) {
    return static_cast<int32_t>(std::floor(coordinate / cellSize));
}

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
    FileObjects();
    for (Observer& observer : _observers)
        observer.bucket = BucketAt(observer.position).value_or(NONE);
    // Observers that stand in one cell read the same entries one after another, while those are still in the cache.
    std::ranges::sort(_observers, {},
                      [](const Observer& observer) { return std::pair(observer.bucket, observer.order); });
    Engine::NetPlayers& players = Manager().Players();
    for (const Observer& observer : _observers) {
        FindVisible(observer);
        players.SetSubscriptions(*observer.identity, _visible);
    }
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
            _observers.push_back({NONE, static_cast<uint32_t>(_observers.size()), position, identity});
        const float range = VisibleRange(*identity);
        // Nobody stands within a range that is negative or not a number, nor finds one who stands nowhere.
        if (!Math::IsFinite(position) || !(range >= 0))
            continue;
        _cellObjects.push_back({objectId, {position, range}});
        _targets.push_back({RulesOf(*identity), objectId});
    }
}

GridManager::Cover GridManager::CoverOf(const Tessmap2D::Circle& shape) const {
    const float size = CellSizeInUse();
    // A little beyond the circle, so that a point that the distance test accepts by rounding still finds it.
    const float reach = shape.radius + size / 1024 + (std::abs(shape.center.x) + std::abs(shape.center.y)) / (1 << 20);
    return {CellAlong(shape.center.x - reach, size), CellAlong(shape.center.y - reach, size),
            CellAlong(shape.center.x + reach, size), CellAlong(shape.center.y + reach, size)};
}

uint32_t GridManager::Buckets::Of(int32_t column, int32_t row) const {
    if (shift == 0)
        return static_cast<uint32_t>(column - left) * static_cast<uint32_t>(rows) + static_cast<uint32_t>(row - top);
    const uint64_t key = uint64_t{static_cast<uint32_t>(column)} << 32 | static_cast<uint32_t>(row);
    return static_cast<uint32_t>(key * 0x9E37'79B9'7F4A'7C15 >> shift);
}

void GridManager::FileObjects() {
    const float size = CellSizeInUse();
    _unfiled.clear();
    _entryBuckets.clear();

    size_t entryCount = 0;
    Cover bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (uint32_t index = 0; index < _cellObjects.size(); ++index) {
        const Tessmap2D::Circle& shape = _cellObjects[index].shape;
        if (!(shape.radius < size * MAX_RANGE_IN_CELLS && Math::Length(shape.center) < size * MAX_DISTANCE_IN_CELLS)) {
            _unfiled.push_back(index);
            continue;
        }
        const Cover cover = CoverOf(shape);
        entryCount += cover.Cells();
        bounds = {std::min(bounds.left, cover.left), std::min(bounds.top, cover.top),
                  std::max(bounds.right, cover.right), std::max(bounds.bottom, cover.bottom)};
    }
    _buckets = {};
    if (entryCount > 0 && bounds.Cells() <= 2 * entryCount) {
        _buckets = {bounds.left, bounds.top, bounds.bottom - bounds.top + 1, bounds.Cells(), 0};
    } else {
        _buckets.count = std::bit_ceil(std::max<size_t>(entryCount, 64));
        _buckets.shift = 64 - std::countr_zero(_buckets.count);
    }

    _bucketStarts.assign(_buckets.count + 1, 0);
    for (uint32_t index = 0, unfiled = 0; index < _cellObjects.size(); ++index) {
        if (unfiled < _unfiled.size() && _unfiled[unfiled] == index) {
            ++unfiled;
            continue;
        }
        const Cover cover = CoverOf(_cellObjects[index].shape);
        for (int32_t column = cover.left; column <= cover.right; ++column) {
            for (int32_t row = cover.top; row <= cover.bottom; ++row) {
                const uint32_t bucket = _buckets.Of(column, row);
                _entryBuckets.push_back(bucket);
                ++_bucketStarts[bucket + 1];
            }
        }
    }
    for (size_t bucket = 1; bucket <= _buckets.count; ++bucket)
        _bucketStarts[bucket] += _bucketStarts[bucket - 1];

    // Each bucket is filled in the order of the objects, so that the entries of an object whose cells share a bucket
    // lie side by side.
    _entries.resize(_entryBuckets.size());
    size_t entry = 0;
    for (uint32_t index = 0, unfiled = 0; index < _cellObjects.size(); ++index) {
        if (unfiled < _unfiled.size() && _unfiled[unfiled] == index) {
            ++unfiled;
            continue;
        }
        const Tessmap2D::Circle& shape = _cellObjects[index].shape;
        for (const size_t end = entry + CoverOf(shape).Cells(); entry < end; ++entry)
            _entries[_bucketStarts[_entryBuckets[entry]]++] = {shape.center, shape.radius * shape.radius, index};
    }
    // Each start has moved on to the end of its bucket, which is the start of the next.
    std::shift_right(_bucketStarts.begin(), _bucketStarts.end(), 1);
    _bucketStarts.front() = 0;
}

std::optional<uint32_t> GridManager::BucketAt(Vector2 position) const {
    const float size = CellSizeInUse();
    if (_entries.empty() || !(std::abs(position.x) < size * MAX_REACH_IN_CELLS) ||
        !(std::abs(position.y) < size * MAX_REACH_IN_CELLS))
        return std::nullopt;
    const int32_t column = CellAlong(position.x, size);
    const int32_t row = CellAlong(position.y, size);
    if (_buckets.shift == 0 && (column < _buckets.left || row < _buckets.top || row >= _buckets.top + _buckets.rows ||
                                _buckets.Of(column, row) >= _buckets.count))
        return std::nullopt;
    return _buckets.Of(column, row);
}

void GridManager::FindVisible(const Observer& observer) {
    _visible.clear();
    const Vector2 q = observer.position;
    if (observer.bucket != NONE) {
        uint32_t previous = NONE;
        const auto first = _entries.begin() + _bucketStarts[observer.bucket];
        const auto last = _entries.begin() + _bucketStarts[observer.bucket + 1];
        for (auto entry = first; entry != last; ++entry) {
            const Vector2 gap = entry->center - q;
            // Lying exactly on the circle counts. An object whose cells share a bucket is met more than once.
            if (gap.x * gap.x + gap.y * gap.y > entry->rangeSquared || entry->index == previous)
                continue;
            previous = entry->index;
            const Target& target = _targets[entry->index];
            if (ShouldSubscribe(*observer.identity, target.rules))
                _visible.push_back(target.objectId);
        }
    }
    if (!Math::IsFinite(q))
        return;
    for (const uint32_t index : _unfiled) {
        // In doubles, so that neither the distances of far objects nor huge ranges overflow.
        const CellObject& target = _cellObjects[index];
        const double x = double{target.shape.center.x} - q.x;
        const double y = double{target.shape.center.y} - q.y;
        const double range = target.shape.radius;
        if (x * x + y * y <= range * range && ShouldSubscribe(*observer.identity, _targets[index].rules))
            _visible.push_back(target.objectId);
    }
}

} // namespace Orvane
