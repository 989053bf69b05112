#include "engine/physics/geometry/TriangleSurface.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/base/Containers.h"
#include "engine/physics/geometry/BulletMath.h"

namespace Orvane::Engine {
namespace {

class TriangleCollector : public btTriangleCallback {
public:
    TriangleCollector(const Matrix4& placement, std::vector<Convex>& pieces) : _placement(placement), _pieces(pieces) {}

    void processTriangle(btVector3* corners, int, int) override {
        _pieces.emplace_back(Triangle{Place(corners[0]), Place(corners[1]), Place(corners[2])});
    }

private:
    Vector3 Place(const btVector3& corner) const { return Math::TransformPoint(_placement, FromBullet(corner)); }

    const Matrix4& _placement;
    std::vector<Convex>& _pieces;
};

struct NearestFace : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;

    btScalar reportHit(const btVector3& normal, btScalar share, int, int) override {
        hit = Approach{share, FromBullet(m_from.lerp(m_to, share)), FromBullet(normal)};
        return share;
    }

    std::optional<Approach> hit;
};

/// Bullet's compact tree has 21 bits for the number of a triangle.
constexpr int MAX_COMPACT_TRIANGLES = 1 << 21;

} // namespace

struct TriangleSurface::Tree {
    Tree(std::vector<Vector3>& vertices, std::vector<uint32_t>& indices)
        : mesh(Count(indices) / 3, reinterpret_cast<int*>(indices.data()), 3 * sizeof(uint32_t), Count(vertices),
               &vertices.front().x, sizeof(Vector3)),
          shape(&mesh, Count(indices) / 3 < MAX_COMPACT_TRIANGLES) {}

    btTriangleIndexVertexArray mesh;
    btBvhTriangleMeshShape shape;
};

TriangleSurface::TriangleSurface(std::vector<Vector3> vertices, std::vector<uint32_t> indices)
    : _vertices(std::move(vertices)), _indices(std::move(indices)), _tree(std::make_unique<Tree>(_vertices, _indices)) {
    _bounds =
        Bounds::FromMinMax(FromBullet(_tree->shape.getLocalAabbMin()), FromBullet(_tree->shape.getLocalAabbMax()));
}

TriangleSurface::~TriangleSurface() = default;

btBvhTriangleMeshShape& TriangleSurface::BulletShape() const {
    return _tree->shape;
}

void TriangleSurface::Collect(const Bounds& region, const Matrix4& placement, std::vector<Convex>& pieces) const {
    TriangleCollector collector(placement, pieces);
    _tree->shape.processAllTriangles(&collector, ToBullet(region.Min()), ToBullet(region.Max()));
}

std::optional<Approach> TriangleSurface::Linecast(Vector3 from, Vector3 to) const {
    NearestFace nearest(ToBullet(from), ToBullet(to));
    _tree->shape.performRaycast(&nearest, nearest.m_from, nearest.m_to);
    return nearest.hit;
}

} // namespace Orvane::Engine
