#pragma once

#include "platform/rendering/FlatBatch.h"
#include "platform/rendering/Frustum.h"

namespace Orvane::Engine {
class Camera;
class Drawable;
class LineView;
class ParticleEmitter;
class SpriteView;
class TileMap;
} // namespace Orvane::Engine

namespace Orvane::Engine::Platform {

/// Turns the drawables that are not meshes into triangles, as one camera sees them.
class FlatShapes {
public:
    FlatShapes(const Camera& camera, const Frustum& frustum, FlatBatch& batch);

    void Add(const Drawable& drawable);
    void AddDebugLines();

private:
    void AddSprite(const SpriteView& view);
    void AddTiles(const TileMap& map);
    void AddTileBlock(const TileMap& map, Vector2Int first, Vector2Int end);
    void AddLine(const LineView& line);
    void AddParticles(const ParticleEmitter& emitter);
    /// Of length 1, across a line and across the line of sight.
    Vector3 Across(Vector3 point, Vector3 direction) const;
    float PixelSizeAt(Vector3 point) const;

    const Camera& _camera;
    const Frustum& _frustum;
    FlatBatch& _batch;
    /// What the material of the drawable in hand says.
    Color _tint;
    bool _additive = false;
};

} // namespace Orvane::Engine::Platform
