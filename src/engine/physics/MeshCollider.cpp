/*
 * Finds the triangles that a mesh collider is made of and shares one search structure among the
 * colliders of the same mesh. Surface builds it on first use and keeps it until SetMesh drops it,
 * while a table of weak references lets other colliders find it.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/base/Log.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshView.h"
#include "engine/physics/geometry/TriangleSurface.h"

namespace Orvane::Engine {
namespace {

bool CanBeSolid(const Mesh& mesh) {
    return mesh.Version() > 0 && !mesh.indices.empty() && std::ranges::all_of(mesh.positions, IsWithinWorld);
}

/// A forest of one tree needs one search tree.
std::shared_ptr<const TriangleSurface> SharedSurfaceOf(const Mesh& mesh) {
    // Weak references leave ownership to the colliders: a surface goes when its last user does.
    // The version is part of the key, so a changed mesh gets a new surface while colliders that
    // still hold the old one keep it.
    static std::map<std::pair<uint64_t, uint32_t>, std::weak_ptr<const TriangleSurface>> surfaces;
    const std::pair key(mesh.InstanceId().Number(), mesh.Version());
    std::shared_ptr<const TriangleSurface> surface = ValueOr(surfaces, key).lock();
    if (!surface && CanBeSolid(mesh)) {
        // Dead entries are cleared only when a surface is about to be built, which keeps the table
        // from growing without end.
        std::erase_if(surfaces, [](const auto& entry) { return entry.second.expired(); });
        surfaces[key] = surface = std::make_shared<TriangleSurface>(mesh.positions, mesh.indices);
    }
    return surface;
}

} // namespace

// Reads like a plain mesh reference, but fails on a mesh that has its triangles and cannot be
// solid. One still at version 0 passes here and is looked at again when the surface is needed.
template <>
struct Codec<MeshCollider::SolidMesh> {
    static std::string Name() { return Codec<Mesh*>::Name(); }
    static void Read(const Data& data, MeshCollider::SolidMesh& source) {
        Codec<Mesh*>::Read(data, source.mesh);
        // A mesh that is generated gets its triangles only when the whole file has been read.
        if (source.mesh && source.mesh->Version() > 0 && !CanBeSolid(*source.mesh))
            data.Fail("a collider's mesh needs triangles, all within the world");
    }
};

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
    type.Base<SurfaceCollider>();
    type.Field("mesh", &MeshCollider::_source);
}

// A mesh set on the collider wins over the one on view. Null when there is neither.
Mesh* MeshCollider::GetMesh() const {
    const MeshView* view = _source.mesh ? nullptr : GetComponent<MeshView>();
    return view ? view->mesh : _source.mesh;
}

void MeshCollider::SetMesh(Mesh* mesh) {
    _source.mesh = mesh;
    // Dropped even if the mesh is the same one, since its triangles may have changed; Reshape
    // would see an equal pointer and do nothing. It has to happen before OnShapeChanged, which may
    // rebuild the hull at once.
    _surface = nullptr;
    OnShapeChanged();
}

const std::shared_ptr<const TriangleSurface>& MeshCollider::Surface() const {
    // A null result is not remembered as final, so a mesh that gets its triangles later is picked
    // up by a later call.
    if (const Mesh* mesh = _surface ? nullptr : GetMesh())
        _surface = SharedSurfaceOf(*mesh);
    return _surface;
}

void MeshCollider::OnStart() {
    // By now a generated mesh should have its triangles, so a missing surface is reported with the
    // object's path. The collider stays enabled.
    if (!Surface())
        Log::Error("MeshCollider", "{} has no triangles to collide with", Owner().Path());
}

} // namespace Orvane::Engine
