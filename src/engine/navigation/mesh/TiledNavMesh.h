#pragma once

#include <functional>
#include <set>

#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/navigation/mesh/TileBaker.h"

namespace Orvane::Engine {

/// A navigation mesh that bakes each tile when a search first needs it, so that a large map costs nothing to load and
/// a change costs only the tiles that it touches.
class TiledNavMesh {
public:
    using GeometrySource = std::function<TileGeometry(const Bounds& region)>;

    static constexpr int MAX_ROUTE_POLYGONS = 256;

    /// A point on the mesh.
    struct Place {
        dtPolyRef polygon = 0;
        Vector3 position;
    };

    /// The polygons that lead toward a goal.
    struct Route {
        std::vector<dtPolyRef> polygons;
        /// The goal, or else the nearest point to it that can be reached.
        Vector3 end;
        bool reachesGoal = false;
    };

    TiledNavMesh(const NavigationSettings& settings, GeometrySource source);

    dtNavMeshQuery& Query() { return _query; }
    const dtQueryFilter& Filter() const { return _filter; }
    /// Rises whenever tiles are thrown away.
    uint32_t Revision() const { return _revision; }

    /// Bakes the tiles under a region that are not baked yet.
    void Cover(const Bounds& region);
    /// Throws away the tiles that a change within the region affects.
    void Invalidate(const Bounds& region);

    std::optional<Place> FindNearest(Vector3 position, float radius);
    std::optional<Route> FindRoute(const Place& start, const Place& goal);
    /// Where the shortest line along a route bends, with both its ends.
    std::vector<Vector3> CornersOf(const Place& start, const Route& route);

private:
    struct TileOrder {
        bool operator()(Vector2Int a, Vector2Int b) const { return std::tie(a.x, a.y) < std::tie(b.x, b.y); }
    };
    using TileSet = std::set<Vector2Int, TileOrder>;

    bool IsBaked(Vector2Int tile) const;

    Vector2Int TileAt(Vector3 position) const;
    void Bake(Vector2Int tile);
    std::optional<Place> FindNearestWithin(Vector3 position, float radius);
    /// The route of a straight line, when nothing is in its way.
    std::optional<Route> TraceLine(const Place& start, Vector3 end) const;
    bool IsInSight(Vector3 from, Vector3 to);
    std::optional<Route> SearchBaked(const Place& start, const Place& goal);
    /// The unbaked tiles next to those that the last search reached.
    TileSet SearchFrontier() const;

    TileBaker _baker;
    GeometrySource _source;
    dtNavMesh _mesh;
    dtNavMeshQuery _query;
    dtQueryFilter _filter;
    /// Includes the tiles that turned out empty. In TileOrder: a walker looks up the tiles round it at every step, and
    /// a binary search of a few kilobytes stays in the cache, where the nodes of a tree would not.
    std::vector<Vector2Int> _baked;
    uint32_t _revision = 0;
};

} // namespace Orvane::Engine
