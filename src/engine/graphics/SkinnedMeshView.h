#pragma once

#include "engine/graphics/Drawable.h"

namespace Orvane::Engine {

class Mesh;

/// Shows a mesh that bones bend. A vertex goes where its bones take it, wherever the view's own object is.
class SkinnedMeshView : public Drawable {
public:
    Mesh* mesh = nullptr;
    /// One for each joint of the mesh. A missing one leaves its vertices at rest on this object.
    std::vector<Ref<SceneObject>> bones;
    /// The top of the skeleton, for equipment that binds itself to another's bones.
    Ref<SceneObject> rootBone;
    /// Raised, at most once a frame, just before the bones are read for drawing: the last moment to pose them.
    Event<> onWillDraw;

    SkinnedMeshView() : Drawable(Kind::SkinnedMesh) {}

    static void Describe(TypeBuilder<SkinnedMeshView>& type);

    /// Of the mesh at rest on this object.
    Bounds WorldBounds() const override;
    /// From the mesh's space to the world, for the vertices of one joint.
    Matrix4 SkinMatrix(size_t joint) const;
};

} // namespace Orvane::Engine
