/*
 * Places a skinned mesh in the world: one matrix per joint for drawing, and bounds that follow the
 * object rather than the bones.
 */
#include "engine/graphics/SkinnedMeshView.h"

#include "engine/graphics/Mesh.h"

namespace Orvane::Engine {

void SkinnedMeshView::Describe(TypeBuilder<SkinnedMeshView>& type) {
    type.Base<Drawable>();
    type.Field("mesh", &SkinnedMeshView::mesh);
    type.Field("bones", &SkinnedMeshView::bones);
    type.Field("rootBone", &SkinnedMeshView::rootBone);
}

Bounds SkinnedMeshView::WorldBounds() const {
    return (mesh ? mesh->LocalBounds() : Bounds()).Transformed(Owner().LocalToWorld());
}

// The inverse bind pose takes a vertex into its bone's space, and the bone's matrix takes it on to
// the world. A joint with a bone needs a mesh that has a bind pose for it.
Matrix4 SkinnedMeshView::SkinMatrix(size_t joint) const {
    const SceneObject* bone = joint < bones.size() ? bones[joint].Get() : nullptr;
    return bone ? bone->LocalToWorld() * mesh->inverseBindPoses[joint] : Owner().LocalToWorld();
}

} // namespace Orvane::Engine
