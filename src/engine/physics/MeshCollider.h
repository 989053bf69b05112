#pragma once

#include "engine/physics/SurfaceCollider.h"

namespace Orvane::Engine {

class Mesh;

/// Makes the triangles of a mesh solid: its own, or else those that a MeshView on its object shows.
class MeshCollider : public SurfaceCollider {
public:
    static void Describe(TypeBuilder<MeshCollider>& type);

    Mesh* GetMesh() const;
    /// Call it again after changing the mesh's triangles.
    void SetMesh(Mesh* mesh);

    const std::shared_ptr<const TriangleSurface>& Surface() const override;

protected:
    void OnStart() override;

private:
    /// A reference that content may not point at a mesh without triangles.
    struct SolidMesh {
        Mesh* mesh = nullptr;
    };
    friend struct Codec<SolidMesh>;

    SolidMesh _source;
    mutable std::shared_ptr<const TriangleSurface> _surface;
};

} // namespace Orvane::Engine
