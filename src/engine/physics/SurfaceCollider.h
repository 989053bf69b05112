#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace Orvane::Engine {

class TriangleSurface;

/// A collider of triangles. It is solid from both sides and has no inside.
class SurfaceCollider : public Collider3D {
public:
    /// In the object's space. Null when there are no triangles, and then nothing hits the collider.
    virtual const std::shared_ptr<const TriangleSurface>& Surface() const = 0;

protected:
    Convex MakeHull() const override;
    void AppendPieces(const Bounds& region, std::vector<Convex>& pieces) const override;
    std::optional<Approach> CastRay(const Ray& ray, float maxDistance) const override;

private:
    // The pose that the hull was made for.
    mutable Matrix4 _toWorld;
    mutable Matrix4 _toLocal;
};

} // namespace Orvane::Engine
