/*
 * Answers queries on a Detour mesh that grows as they need it. Queries cover the area they look
 * at, which bakes the tiles missing there, and `_baked` remembers in sorted order which tiles have
 * been tried. Invalidate forgets tiles, so that the next query to reach them bakes them afresh. A
 * route is tried first as a straight line, then by searches between which the mesh grows outwards.
 */
#include "engine/navigation/mesh/TiledNavMesh.h"

#include <recastnavigation/DetourNode.h>

#include "engine/base/Containers.h"
#include "engine/base/Log.h"
#include "engine/physics/Queries.h"

namespace Orvane::Engine {
namespace {

// A polygon reference has 22 bits for these two together.
constexpr int MAX_TILES = 1 << 13;
// 13 bits for tiles and 9 for polygons use up all 22, so raising one limit means lowering the
// other.
constexpr int MAX_TILE_POLYGONS = 1 << 9;

constexpr int MAX_SEARCH_NODES = 8192;
/// By how many rings of tiles one search may grow the mesh.
constexpr int MAX_SEARCH_GROWTHS = 48;
constexpr float MAX_NEAREST_RADIUS = 256;
constexpr float SAME_FLOOR_DISTANCE = 0.5f;
constexpr int MAX_TILE_COORDINATE = 1 << 20;

} // namespace

TiledNavMesh::TiledNavMesh(const NavigationSettings& settings, GeometrySource source)
    : _baker(settings), _source(std::move(source)) {
    // The origin is zero, so Detour numbers its tiles just as TileAt does.
    const dtNavMeshParams params{{}, _baker.TileSize(), _baker.TileSize(), MAX_TILES, MAX_TILE_POLYGONS};
    if (dtStatusFailed(_mesh.init(&params)) || dtStatusFailed(_query.init(&_mesh, MAX_SEARCH_NODES)))
        throw std::bad_alloc();
}

Vector2Int TiledNavMesh::TileAt(Vector3 position) const {
    const Vector3 tiles = position / _baker.TileSize();
    return glm::clamp(Vector2Int(Math::FloorToInt(tiles.x), Math::FloorToInt(tiles.z)), -MAX_TILE_COORDINATE,
                      MAX_TILE_COORDINATE);
}

void TiledNavMesh::Cover(const Bounds& region) {
    const Vector2Int first = TileAt(region.Min());
    const Vector2Int last = TileAt(region.Max());
    for (int x = first.x; x <= last.x; ++x) {
        for (int y = first.y; y <= last.y; ++y)
            Bake({x, y});
    }
}

// Also true of tiles that came out empty or found no room.
bool TiledNavMesh::IsBaked(Vector2Int tile) const {
    return std::ranges::binary_search(_baked, tile, TileOrder());
}

void TiledNavMesh::Bake(Vector2Int tile) {
    const auto place = std::ranges::lower_bound(_baked, tile, TileOrder());
    if (place != _baked.end() && *place == tile)
        return;
    // Noted whatever the outcome, or an empty tile would be baked again by every query that
    // touches it.
    _baked.insert(place, tile);
    const auto [data, size] = _baker.Bake(tile, _source(_baker.RegionOf(tile)));
    if (!data)
        return;
    // A polygon number beyond 9 bits would not fit its share of the reference. Detour owns the
    // data only once addTile succeeds; until then it must be freed here.
    if (reinterpret_cast<const dtMeshHeader*>(data)->polyCount > MAX_TILE_POLYGONS ||
        dtStatusFailed(_mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        Log::Warning("Navigation", "The mesh has no room for the tile at {}, {}", tile.x, tile.y);
    }
}

void TiledNavMesh::Invalidate(const Bounds& region) {
    // Geometry shapes tiles up to a border away. With tiles of 16.25 and a border of 1.22, a
    // change reaching x = 16 outdates tile 1 as well as tile 0.
    const Vector2Int first = TileAt(region.Min() - _baker.Border());
    const Vector2Int last = TileAt(region.Max() + _baker.Border());
    const auto begin = std::ranges::lower_bound(_baked, first, TileOrder());
    // Relies on `_baked` being sorted by x first. The range still holds tiles whose y is outside,
    // which the predicate below keeps.
    const auto end = std::find_if(begin, _baked.end(), [&](Vector2Int tile) { return tile.x > last.x; });
    const auto kept = std::remove_if(begin, end, [&](Vector2Int tile) {
        if (tile.y < first.y || tile.y > last.y)
            return false;
        // A tile that came out empty has nothing to remove, but is forgotten all the same, as the
        // change may give it a floor.
        if (const dtTileRef built = _mesh.getTileRefAt(tile.x, tile.y, 0))
            _mesh.removeTile(built, nullptr, nullptr);
        ++_revision;
        return true;
    });
    _baked.erase(kept, end);
}

std::optional<TiledNavMesh::Place> TiledNavMesh::FindNearest(Vector3 position, float radius) {
    // Written this way round, the test also rejects a radius that is not a number.
    if (!IsWithinWorld(position) || !(radius > 0))
        return std::nullopt;

    // Nearly always the mesh is close by, and then a wide search must not bake everything within its reach.
    radius = std::min(radius, MAX_NEAREST_RADIUS);
    // A radius of 5 is searched as 1, 2, 4 and then 5.
    for (float reach = 1;; reach *= 2) {
        const std::optional<Place> place = FindNearestWithin(position, std::min(reach, radius));
        if (place || reach >= radius)
            return place;
    }
}

std::optional<TiledNavMesh::Place> TiledNavMesh::FindNearestWithin(Vector3 position, float radius) {
    const Vector3 extents(radius);
    Cover({position, extents * 2.0f});
    Place place;
    _query.findNearestPoly(&position.x, &extents.x, &_filter, &place.polygon, &place.position.x);
    // Detour searches a box, whose corners lie farther off than the radius.
    if (!place.polygon || Math::Distance(position, place.position) > radius)
        return std::nullopt;
    return place;
}

std::optional<TiledNavMesh::Route> TiledNavMesh::FindRoute(const Place& start, const Place& goal) {
    // With the straight way baked, a detour that happens to be baked already cannot win over it.
    const int stops = Math::CeilToInt(Math::Distance(start.position, goal.position) / (_baker.TileSize() / 2));
    for (int stop = 0; stop <= std::min(stops, 2 * MAX_ROUTE_POLYGONS); ++stop) {
        const Vector3 point = Math::Lerp(start.position, goal.position, static_cast<float>(stop) / std::max(stops, 1));
        Cover({point, Vector3(_baker.TileSize() / 2)});
    }

    if (std::optional<Route> line = TraceLine(start, goal.position))
        return line;

    for (int growth = 0;; ++growth) {
        std::optional<Route> route = SearchBaked(start, goal);
        // A route that fills the whole array was cut short by its size, so baking more would not
        // lengthen it.
        if (!route || route->reachesGoal || Count(route->polygons) == MAX_ROUTE_POLYGONS ||
            growth == MAX_SEARCH_GROWTHS)
            return route;

        // Any way between the two leaves both of their islands. So the smaller one is grown, and when that is closed
        // all round, as the top of a roof is, there is no way however much else is baked.
        const TileSet aroundStart = SearchFrontier();
        // This search overwrites the nodes of the one before, so the frontier round the start has
        // to be gathered first.
        SearchBaked(goal, start);
        const TileSet aroundGoal = SearchFrontier();
        const TileSet& frontier = aroundStart.size() <= aroundGoal.size() ? aroundStart : aroundGoal;
        if (frontier.empty())
            return route;
        for (const Vector2Int& tile : frontier)
            Bake(tile);
    }
}

std::vector<Vector3> TiledNavMesh::CornersOf(const Place& start, const Route& route) {
    std::vector<Vector3> bends(route.polygons.size() + 2);
    int count = 0;
    // Should this fail, `count` stays 0 and the path is just the start and the end.
    _query.findStraightPath(&start.position.x, &route.end.x, route.polygons.data(), Count(route.polygons), &bends[0].x,
                            nullptr, nullptr, &count, Count(bends));

    // A route follows the seams of tiles even over open ground, which makes bends round nothing.
    std::vector<Vector3> corners{start.position};
    for (int index = 1; index + 1 < count; ++index) {
        // A bend is kept only when the one after it is hidden from the last kept corner. If the
        // third point can be seen from the first, the second is dropped.
        if (!IsInSight(corners.back(), bends[index + 1]))
            corners.push_back(bends[index]);
    }
    corners.push_back(route.end);
    return corners;
}

std::optional<TiledNavMesh::Route> TiledNavMesh::TraceLine(const Place& start, Vector3 end) const {
    dtPolyRef polygons[MAX_ROUTE_POLYGONS];
    int count = 0;
    float share = 0;
    Vector3 wallNormal;
    _query.raycast(start.polygon, &start.position.x, &end.x, &_filter, &share, &wallNormal.x, polygons, &count,
                   MAX_ROUTE_POLYGONS);
    // Detour reports a share of 1 or more when no wall stops the line. A failed call leaves
    // `count` at 0.
    if (count == 0 || share < 1)
        return std::nullopt;

    // The line is traced from above, and may have ended on another floor.
    Vector3 reached;
    _query.closestPointOnPoly(polygons[count - 1], &end.x, &reached.x, nullptr);
    if (Math::Distance(reached, end) > SAME_FLOOR_DISTANCE)
        return std::nullopt;
    return Route{{polygons, polygons + count}, end, true};
}

bool TiledNavMesh::IsInSight(Vector3 from, Vector3 to) {
    // Corners lie on the very edge of the mesh, where a line could start or end on either side of it.
    const Vector3 inset = Math::Normalize(to - from) * 0.05f;
    // May bake tiles round the corner, which is why this method is not const.
    const std::optional<Place> start = FindNearestWithin(from + inset, SAME_FLOOR_DISTANCE);
    return start && TraceLine(*start, to - inset);
}

std::optional<TiledNavMesh::Route> TiledNavMesh::SearchBaked(const Place& start, const Place& goal) {
    dtPolyRef polygons[MAX_ROUTE_POLYGONS];
    int count = 0;
    const dtStatus status = _query.findPath(start.polygon, goal.polygon, &start.position.x, &goal.position.x, &_filter,
                                            polygons, &count, MAX_ROUTE_POLYGONS);
    if (dtStatusFailed(status) || count == 0)
        return std::nullopt;

    // When the goal is out of reach, Detour returns the way to the polygon it found nearest to it.
    // The end is then moved from the goal to the closest point on that polygon.
    Route route{{polygons, polygons + count}, goal.position, polygons[count - 1] == goal.polygon};
    if (!route.reachesGoal)
        _query.closestPointOnPoly(route.polygons.back(), &goal.position.x, &route.end.x, nullptr);
    return route;
}

// Reads the nodes left in the query by the last findPath, so it must directly follow SearchBaked.
// Node numbers start at 1.
TiledNavMesh::TileSet TiledNavMesh::SearchFrontier() const {
    TileSet frontier;
    const dtNodePool& reached = *_query.getNodePool();
    for (int node = 1; node <= reached.getNodeCount(); ++node) {
        const dtMeshHeader& header = *_mesh.getTileByRef(reached.getNodeAtIdx(node)->id)->header;
        for (const Vector2Int& side : {Vector2Int(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
            // Tiles already baked add nothing, even if empty, so the set runs dry once everything
            // round the searched area has been tried.
            if (const Vector2Int neighbour = Vector2Int(header.x, header.y) + side; !IsBaked(neighbour))
                frontier.insert(neighbour);
        }
    }
    return frontier;
}

} // namespace Orvane::Engine
