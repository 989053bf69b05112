/*
 * Turns sprites, tile maps, lines, particles and debug lines into quads in world space and passes
 * them to the batch. `Add` first notes the material's tint and blending, which the method for each
 * kind then reads. Flat shapes are placed by their own matrix, while lines and particles are
 * turned towards the camera. Tile maps are the one kind tested against the frustum here, block by
 * block.
 */
#include "platform/rendering/FlatShapes.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugLines.h"
#include "engine/graphics/LineView.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/SpriteView.h"
#include "engine/graphics/TileMap.h"

namespace Orvane::Engine::Platform {

namespace {

/// Tile maps are culled in squares of this many cells a side.
constexpr int TILE_BLOCK = 16;

FlatBatch::Quad QuadOf(const Matrix4& toWorld, Rect area, Color color) {
    const auto corner = [&](float x, float y) {
        return FlatBatch::Corner{Math::TransformPoint(toWorld, {x, y, 0}), color};
    };
    const Vector2 min = area.Min(), max = area.Max();
    // The order has to match `FlatBatch::Quad`, because the batch gives out texture coordinates by
    // position in the array.
    return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

} // namespace

FlatShapes::FlatShapes(const Camera& camera, const Frustum& frustum, FlatBatch& batch)
    : _camera(camera), _frustum(frustum), _batch(batch) {}

void FlatShapes::Add(const Drawable& drawable) {
    const Material* material = drawable.MaterialFor(0);
    _tint = material ? material->color : Color::WHITE;
    _additive = material && material->EffectiveBlending() == Blending::Additive;
    switch (drawable.GetKind()) {
    case Drawable::Kind::Sprite:
        return AddSprite(static_cast<const SpriteView&>(drawable));
    case Drawable::Kind::TileMap:
        return AddTiles(static_cast<const TileMap&>(drawable));
    case Drawable::Kind::Line:
        return AddLine(static_cast<const LineView&>(drawable));
    case Drawable::Kind::Particles:
        return AddParticles(static_cast<const ParticleEmitter&>(drawable));
    // Meshes are not flat shapes, so they add nothing here.
    case Drawable::Kind::Mesh:
    case Drawable::Kind::SkinnedMesh:
        return;
    }
}

// Each line reaches one pixel to either side, so it is two pixels wide. The size is measured at
// both ends, which keeps the width even on screen when one end is farther away.
void FlatShapes::AddDebugLines() {
    for (const auto& [from, to, color] : DebugLines::Lines()) {
        const Vector3 atFrom = Across(from, to - from) * PixelSizeAt(from);
        const Vector3 atTo = Across(to, to - from) * PixelSizeAt(to);
        _batch.AddSolid({{{from - atFrom, color}, {from + atFrom, color}, {to + atTo, color}, {to - atTo, color}}},
                        false);
    }
}

void FlatShapes::AddSprite(const SpriteView& view) {
    // Without this check the batch would draw its soft dot for a view that has no sprite.
    if (view.sprite)
        _batch.AddSprite(QuadOf(view.SpriteToWorld(), view.sprite->LocalRect(), view.color * _tint), view.sprite,
                         _additive);
}

void FlatShapes::AddTiles(const TileMap& map) {
    const Vector2Int size = map.GridSize();
    for (int y = 0; y < size.y; y += TILE_BLOCK) {
        // The last blocks are cut to the grid: a map of 40 by 20 cells gives 3 by 2 blocks, the
        // last of them from (32, 16) to (40, 20).
        for (int x = 0; x < size.x; x += TILE_BLOCK)
            AddTileBlock(map, {x, y}, glm::min(Vector2Int(x, y) + TILE_BLOCK, size));
    }
}

void FlatShapes::AddTileBlock(const TileMap& map, Vector2Int first, Vector2Int end) {
    const Matrix4& toWorld = map.Owner().LocalToWorld();
    // `end` lies one past the last cell each way, so the lower corner of its cell is the upper
    // corner of the block.
    const Bounds block = Bounds::FromMinMax({map.CellRect(first).Min(), 0}, {map.CellRect(end).Min(), 0});
    if (!_frustum.MayShow(block.Transformed(toWorld)))
        return;
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) {
            const TileMap::Tile* tile = map.TileAt({x, y});
            if (!tile || !tile->sprite)
                continue;
            // Half a texel in, or the tile's neighbour on its sheet would show as a seam.
            const float inset =
                tile->sprite->texture && tile->sprite->texture->filter == TextureFilter::Point ? 0.02f : 0.5f;
            _batch.AddSprite(QuadOf(toWorld, map.CellRect({x, y}), tile->color * map.color * _tint), tile->sprite,
                             _additive, inset);
        }
    }
}

void FlatShapes::AddLine(const LineView& line) {
    const int count = Count(line.points);
    if (count < 2)
        return;
    // A closed line has one more segment, from the last point back to the first.
    const int segments = line.loop ? count : count - 1;
    const auto pointAt = [&](int i) {
        // Neighbours are asked for beyond both ends. With 4 points a loop turns -1 into 3 and 5
        // into 1, while an open line repeats its end point and so takes its direction there from a
        // single segment.
        return line.WorldPoint(line.loop ? (i + count) % count : std::clamp(i, 0, count - 1));
    };
    const auto edgesAt = [&](int i) {
        const float along = float(i) / float(segments);
        const Vector3 point = pointAt(i);
        const float width = Math::Lerp(line.startWidth, line.endWidth, along);
        // The direction runs from the previous point to the next, so the two segments that meet at
        // a point share the same edge and leave no gap.
        const Vector3 half = Across(point, pointAt(i + 1) - pointAt(i - 1)) * (width / 2);
        const Color color = line.color.Evaluate(along) * _tint;
        return std::pair<FlatBatch::Corner, FlatBatch::Corner>{{point - half, color}, {point + half, color}};
    };
    auto start = edgesAt(0);
    for (int i = 1; i <= segments; ++i) {
        const auto end = edgesAt(i);
        _batch.AddSolid({start.first, start.second, end.second, end.first}, _additive || line.additive);
        start = end;
    }
}

void FlatShapes::AddParticles(const ParticleEmitter& emitter) {
    const Quaternion facing = _camera.Owner().Rotation();
    for (size_t i = 0; i < emitter.SpeckCount(); ++i) {
        const ParticleEmitter::Speck speck = emitter.SpeckAt(i);
        // The roll is applied before the camera's rotation, so a speck spins within the plane of
        // the screen.
        const Quaternion turned = facing * Math::AngleAxis(speck.degrees, Math::FORWARD);
        const Matrix4 toWorld = Math::Compose(speck.position, turned, Vector3(speck.size));
        // A square of side 1 around the origin, so that `size` scales the speck about its centre.
        // Without a sprite it becomes a soft dot.
        _batch.AddSprite(QuadOf(toWorld, {-0.5f, -0.5f, 1, 1}, speck.color * _tint), emitter.sprite,
                         _additive || emitter.additive);
    }
}

Vector3 FlatShapes::Across(Vector3 point, Vector3 direction) const {
    // In perspective the line of sight differs from point to point; in an orthographic view it is
    // the same everywhere.
    const Vector3 sight = _camera.orthographic ? _camera.Owner().Forward() : point - _camera.Owner().Position();
    return Math::Normalize(Math::Cross(sight, direction));
}

float FlatShapes::PixelSizeAt(Vector3 point) const {
    const float distance = _camera.WorldToViewportPoint(point).z;
    // Two screen points one pixel apart, taken at the depth of `point`, give the size of a pixel
    // there in world units.
    return Math::Distance(_camera.ScreenToWorldPoint({0, 0, distance}), _camera.ScreenToWorldPoint({0, 1, distance}));
}

} // namespace Orvane::Engine::Platform
