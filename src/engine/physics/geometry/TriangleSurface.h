#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/physics/geometry/Convex.h"

class btBvhTriangleMeshShape;

namespace Orvane::Engine {

/// Triangles with a search tree over them, in a space of their own so that many colliders can share one.
class TriangleSurface {
public:
    /// Expects finite vertices and at least one triangle, whose indices are all in range.
    TriangleSurface(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    ~TriangleSurface();

    const Bounds& GetBounds() const { return _bounds; }
    btBvhTriangleMeshShape& BulletShape() const;

    /// Appends the triangles that may reach into `region`, each placed by `placement`.
    void Collect(const Bounds& region, const Matrix4& placement, std::vector<Convex>& pieces) const;
    /// The first face between two points. The distance is a share of the way, in 0..1.
    std::optional<Approach> Linecast(Vector3 from, Vector3 to) const;

private:
    struct Tree;

    std::vector<Vector3> _vertices;
    std::vector<uint32_t> _indices;
    Bounds _bounds;
    std::unique_ptr<Tree> _tree;
};

} // namespace Orvane::Engine
