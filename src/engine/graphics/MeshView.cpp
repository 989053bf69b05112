/*
 * Registers the mesh and carries its local box into the world, starting from a default box without
 * a mesh.
 */
#include "engine/graphics/MeshView.h"

#include "engine/graphics/Mesh.h"

namespace Orvane::Engine {

void MeshView::Describe(TypeBuilder<MeshView>& type) {
    type.Base<Drawable>();
    type.Field("mesh", &MeshView::mesh);
}

Bounds MeshView::WorldBounds() const {
    return (mesh ? mesh->LocalBounds() : Bounds()).Transformed(Owner().LocalToWorld());
}

} // namespace Orvane::Engine
