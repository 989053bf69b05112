#pragma once

#include "engine/graphics/Drawable.h"

namespace Orvane::Engine {

class Mesh;

/// Shows a mesh at its object's pose. Views that share a mesh and its materials are drawn together.
class MeshView : public Drawable {
public:
    Mesh* mesh = nullptr;

    MeshView() : Drawable(Kind::Mesh) {}

    static void Describe(TypeBuilder<MeshView>& type);

    Bounds WorldBounds() const override;
};

} // namespace Orvane::Engine
