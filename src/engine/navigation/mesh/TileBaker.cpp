/*
 * Turns the geometry round one tile into Detour data. TileBaker fixes the sizes that neighbouring
 * tiles must share, and a TileBake, made anew for each tile, carries the intermediate Recast
 * results. Its stages run in one order: Voxelise fills `_floors`, Carve strikes floors out of it,
 * Trace shrinks and outlines what is left, and Pack hands the polygons to Detour.
 */
#include "engine/navigation/mesh/TileBaker.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/base/Containers.h"
#include "engine/base/Log.h"

namespace Orvane::Engine {
namespace {

// The side of a tile without its border. The default cell of 0.2 is rounded to 0.203125, which
// makes tiles of 16.25 metres.
constexpr int TILE_CELLS = 80;
constexpr float CELL_HEIGHT = 0.05f;
constexpr float WORLD_HEIGHT = 2e5f;

// The deleter is a plain function pointer, so each owner must be given the free function that
// matches its allocation.
template <class T>
using RecastOwner = std::unique_ptr<T, void (*)(T*)>;

/// The faces of a box, as indices of its corners.
constexpr int BOX_FACES[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

// The corners must follow the outline, since the quad is split along the diagonal from a to c.
// Either direction will do, because Voxelise ignores the sign of the normal.
void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, std::vector<Triangle>& faces) {
    faces.push_back({a, b, c});
    faces.push_back({a, c, d});
}

void AddFaces(const Triangle& triangle, std::vector<Triangle>& faces) {
    faces.push_back(triangle);
}

void AddFaces(const OrientedBox& box, std::vector<Triangle>& faces) {
    const std::array<Vector3, 8> corners = box.Corners();
    for (const auto& [a, b, c, d] : BOX_FACES)
        AddQuad(corners[a], corners[b], corners[c], corners[d], faces);
}

void AddFaces(const Capsule& capsule, std::vector<Triangle>& faces) {
    constexpr int SIDES = 12;
    constexpr int RINGS = 8;
    const Vector3 axis = capsule.end - capsule.start;
    // A capsule without a shaft is a sphere and has no axis to turn towards.
    const Quaternion tilt = Math::Approximately(axis, {}) ? Quaternion() : Math::FromToRotation(Math::UP, axis);
    const auto vertex = [&](int ring, int side) {
        // The two middle rings are the equators of the caps, with the shaft between them.
        const bool isUpper = ring >= RINGS / 2;
        // Rings 0 to 7 get the pitches 90, 60, 30, 0, 0, -30, -60 and -90. Subtracting `isUpper`
        // repeats the 0, once for each end of the shaft.
        const float pitch = 90 - 180.0f * (ring - isUpper) / (RINGS - 2);
        const Vector3 outward = tilt * (Math::Euler(pitch, 360.0f * side / SIDES, 0) * Math::FORWARD);
        return (isUpper ? capsule.end : capsule.start) + outward * capsule.radius;
    };
    for (int ring = 0; ring + 1 < RINGS; ++ring) {
        for (int side = 0; side < SIDES; ++side)
            AddQuad(vertex(ring, side), vertex(ring, side + 1), vertex(ring + 1, side + 1), vertex(ring + 1, side),
                    faces);
    }
}

/// The stages that lead from geometry to the polygons of one tile. Each returns false when Recast gives up.
class TileBake {
public:
    // The region counts for x and z only, as FitHeight replaces its heights. The agent's height is
    // rounded up so that clearance is never underrated: 2 metres are 40 cells, and a step of 0.4
    // is 8.
    TileBake(const NavigationSettings& settings, const Bounds& region, int borderCells)
        : _settings(settings), _min(region.Min()), _max(region.Max()), _borderCells(borderCells),
          _heightCells(Math::CeilToInt(settings.agentHeight / CELL_HEIGHT)),
          _climbCells(Math::RoundToInt(settings.stepHeight / CELL_HEIGHT)) {}

    bool Voxelise(const std::vector<Convex>& scenery) {
        std::vector<Triangle> faces;
        for (const Convex& piece : scenery)
            std::visit([&](const auto& shape) { AddFaces(shape, faces); }, piece);
        // This sets the heights of `_min` and `_max`, from which the heightfield is created below.
        FitHeight(faces);

        const int cells = TILE_CELLS + 2 * _borderCells;
        const RecastOwner<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
        if (!rcCreateHeightfield(&_context, *solid, cells, cells, &_min.x, &_max.x, _settings.cellSize, CELL_HEIGHT))
            return false;
        // The small allowance keeps a slope of exactly the greatest angle walkable despite
        // rounding.
        const float minNormalY = std::cos(_settings.maxSlope * Math::DEG_TO_RAD) - 1e-4f;
        for (const auto& [a, b, c] : faces) {
            const Vector3 across = Math::Cross(b - a, c - a);
            // Comparing with the length of the cross product avoids a division, which would fail
            // for a triangle without area. Such a triangle counts as not walkable.
            const bool isWalkable = std::abs(across.y) > minNormalY * Math::Length(across);
            if (!rcRasterizeTriangle(&_context, &a.x, &b.x, &c.x, isWalkable ? RC_WALKABLE_AREA : RC_NULL_AREA, *solid))
                return false;
        }
        // Ledges within a step of a walkable floor become walkable here. The check for headroom
        // follows, so that it judges those ledges too.
        rcFilterLowHangingWalkableObstacles(&_context, _climbCells, *solid);
        rcFilterWalkableLowHeightSpans(&_context, _heightCells, *solid);
        return rcBuildCompactHeightfield(&_context, _heightCells, _climbCells, *solid, *_floors);
    }

    /// Strikes out every floor on which an upright line from `low` to `high` above it would be inside the volume.
    void Carve(const Convex& volume, float low, float high) {
        const Bounds bounds = ConvexTests::BoundsOf(volume);
        // CellAt clamps to the grid, so a volume wholly outside still visits cells at the edge.
        // The overlap test below turns those away.
        const Vector2Int first = CellAt(bounds.Min());
        const Vector2Int last = CellAt(bounds.Max());
        for (int z = first.y; z <= last.y; ++z) {
            for (int x = first.x; x <= last.x; ++x) {
                const rcCompactCell& cell = _floors->cells[x + z * _floors->width];
                // One cell holds a span for every floor above it, such as a bridge and the ground
                // beneath, and each is judged by itself.
                for (unsigned span = cell.index; span < cell.index + cell.count; ++span) {
                    const Vector3 floor = _min + Vector3((x + 0.5f) * _floors->cs, _floors->spans[span].y * CELL_HEIGHT,
                                                         (z + 0.5f) * _floors->cs);
                    const Capsule column{floor + Math::UP * low, floor + Math::UP * high, _floors->cs / 2};
                    // The round end of the column reaches half a cell below its start. Without the
                    // comparison of heights, a floor level with the top of the volume would be
                    // struck out as well.
                    if (column.start.y < bounds.Max().y && ConvexTests::Overlap(column, volume))
                        _floors->areas[span] = RC_NULL_AREA;
                }
            }
        }
    }

    bool Trace(int radiusCells) {
        constexpr int MIN_ISLAND_CELLS = 16;
        constexpr int MERGED_REGION_CELLS = 400;
        constexpr float OUTLINE_ERROR_CELLS = 1.1f;
        constexpr float HEIGHT_SAMPLE_CELLS = 6;
        constexpr float HEIGHT_ERROR = 0.1f;
        const RecastOwner<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
        // Eroding by the agent's radius lets queries treat the walker as a point. It has to come
        // after carving, so that the walker keeps its distance from carved volumes too. Each later
        // stage reads what the one before it wrote, and the first failure ends the chain.
        return rcErodeWalkableArea(&_context, radiusCells, *_floors) && rcBuildDistanceField(&_context, *_floors) &&
               rcBuildRegions(&_context, *_floors, _borderCells, MIN_ISLAND_CELLS, MERGED_REGION_CELLS) &&
               rcBuildContours(&_context, *_floors, OUTLINE_ERROR_CELLS, 0, *outlines) &&
               rcBuildPolyMesh(&_context, *outlines, DT_VERTS_PER_POLYGON, *_polygons) &&
               rcBuildPolyMeshDetail(&_context, *_polygons, *_floors, HEIGHT_SAMPLE_CELLS * _settings.cellSize,
                                     HEIGHT_ERROR, *_relief);
    }

    TileBaker::Tile Pack(Vector2Int coordinates) {
        // Recast lifts the relief by a cell, which would leave every walker hovering.
        for (int vertex = 0; vertex < _relief->nverts; ++vertex)
            _relief->verts[3 * vertex + 1] -= CELL_HEIGHT;
        // Detour's default filter passes over polygons that have no flag set, so without this no
        // query would find any.
        std::fill_n(_polygons->flags, _polygons->npolys, 1);

        dtNavMeshCreateParams params{
            .verts = _polygons->verts,
            .vertCount = _polygons->nverts,
            .polys = _polygons->polys,
            .polyFlags = _polygons->flags,
            .polyAreas = _polygons->areas,
            .polyCount = _polygons->npolys,
            .nvp = _polygons->nvp,
            .detailMeshes = _relief->meshes,
            .detailVerts = _relief->verts,
            .detailVertsCount = _relief->nverts,
            .detailTris = _relief->tris,
            .detailTriCount = _relief->ntris,
            .tileX = coordinates.x,
            .tileY = coordinates.y,
            .walkableHeight = _settings.agentHeight,
            .walkableRadius = _settings.agentRadius,
            .walkableClimb = _settings.stepHeight,
            .cs = _settings.cellSize,
            .ch = CELL_HEIGHT,
            .buildBvTree = true,
        };
        // Recast has already drawn these bounds in by the border, whereas `_min` and `_max` still
        // include it.
        rcVcopy(params.bmin, _polygons->bmin);
        rcVcopy(params.bmax, _polygons->bmax);
        TileBaker::Tile tile;
        // Detour also refuses a mesh without polygons, so a tile with nowhere to stand comes back
        // empty, without a warning.
        return dtCreateNavMeshData(&params, &tile.data, &tile.size) ? tile : TileBaker::Tile();
    }

private:
    // Needs at least one face, which Bake ensures by returning early for empty scenery.
    void FitHeight(const std::vector<Triangle>& faces) {
        float low = Math::INFINITE;
        float high = -Math::INFINITE;
        for (const auto& [a, b, c] : faces) {
            low = std::min({low, a.y, b.y, c.y});
            high = std::max({high, a.y, b.y, c.y});
        }
        // Of scenery taller than Recast can count, the top is kept: the rest is the underside of thick ground.
        low = std::max(low, high - (RC_SPAN_MAX_HEIGHT - 64) * CELL_HEIGHT);
        // Heights round up, so a floor at a round height must lie a hair below the top of its cell.
        _min.y = std::floor(low) - 1 + CELL_HEIGHT / 50;
        _max.y = high + 1;
    }

    // Usable only after Voxelise, which gives `_floors` its size.
    Vector2Int CellAt(Vector3 point) const {
        const Vector3 cells = (point - _min) / _floors->cs;
        return glm::clamp(Vector2Int(Math::FloorToInt(cells.x), Math::FloorToInt(cells.z)), 0, _floors->width - 1);
    }

    const NavigationSettings& _settings;
    Vector3 _min;
    Vector3 _max;
    int _borderCells;
    int _heightCells;
    int _climbCells;
    rcContext _context{false};
    RecastOwner<rcCompactHeightfield> _floors{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
    RecastOwner<rcPolyMesh> _polygons{rcAllocPolyMesh(), rcFreePolyMesh};
    RecastOwner<rcPolyMeshDetail> _relief{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

} // namespace

TileBaker::TileBaker(const NavigationSettings& settings) : _settings(settings) {
    // Multiples of such a size are exact. Rounding would leave hairline cracks between tiles, in which Detour gets
    // lost.
    _settings.cellSize = Math::Round(settings.cellSize * 64) / 64;
    // Counted in the rounded cells: 0.5 / 0.203125 is 2.46, hence 3 cells of radius and 6 of
    // border.
    _radiusCells = Math::CeilToInt(settings.agentRadius / _settings.cellSize);
    _borderCells = _radiusCells + 3;
}

float TileBaker::TileSize() const {
    return TILE_CELLS * _settings.cellSize;
}

float TileBaker::Border() const {
    return _borderCells * _settings.cellSize;
}

Bounds TileBaker::RegionOf(Vector2Int tile) const {
    // By default tile (0, 0) has its centre at 8.125 and a width of 18.6875 with borders, which is
    // exactly the 92 cells that Voxelise lays out.
    const Vector2 center = (Vector2(tile) + 0.5f) * TileSize();
    const float width = TileSize() + 2 * Border();
    return {{center.x, 0, center.y}, {width, WORLD_HEIGHT, width}};
}

TileBaker::Tile TileBaker::Bake(Vector2Int tile, const TileGeometry& geometry) const {
    if (geometry.scenery.empty())
        return {};

    TileBake bake(_settings, RegionOf(tile), _borderCells);
    if (bake.Voxelise(geometry.scenery)) {
        // Recast sees only faces, so without this the ground inside a large rock would be walkable.
        for (const Convex& piece : geometry.scenery) {
            // A triangle has no inside. For the rest, testing the middle of the body is enough:
            // inner floors with less than the agent's height above them have already gone for want
            // of headroom.
            if (!std::holds_alternative<Triangle>(piece))
                bake.Carve(piece, _settings.agentHeight / 2, _settings.agentHeight / 2);
        }
        // Here the whole body counts, from the feet to the full height.
        for (const Convex& volume : geometry.carved)
            bake.Carve(volume, 0, _settings.agentHeight);
        if (bake.Trace(_radiusCells))
            return bake.Pack(tile);
    }
    Log::Warning("Navigation", "The tile at {}, {} could not be baked", tile.x, tile.y);
    return {};
}

} // namespace Orvane::Engine
