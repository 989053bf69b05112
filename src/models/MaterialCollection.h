#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {
class Material;
class Drawable;
} // namespace Orvane::Engine

namespace Orvane {

/// A renderer, and the materials to give it.
struct MaterialCollection {
    Ref<Engine::Drawable> renderer;
    std::vector<Engine::Material*> materials;

    static void Describe(TypeBuilder<MaterialCollection>& type);

    /// Replaces the renderer's whole list, unless there is nothing to replace it with.
    void Apply() const;
};

inline namespace MaterialCollectionExtensions {

void ApplyMaterials(std::span<const MaterialCollection> materials);

} // namespace MaterialCollectionExtensions
} // namespace Orvane
