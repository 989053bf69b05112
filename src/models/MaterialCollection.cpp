/*
 * Gives renderers their material lists, one collection after another.
 */
#include "models/MaterialCollection.h"

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Material.h"

namespace Orvane {

void MaterialCollection::Describe(TypeBuilder<MaterialCollection>& type) {
    type.Field("renderer", &MaterialCollection::renderer);
    type.Field("materials", &MaterialCollection::materials);
}

void MaterialCollection::Apply() const {
    // An empty list leaves the renderer with the materials it already has.
    if (renderer && !materials.empty())
        renderer->materials = materials;
}

void MaterialCollectionExtensions::ApplyMaterials(std::span<const MaterialCollection> materials) {
    // When two filled collections name the same renderer, the later one wins.
    for (const MaterialCollection& collection : materials)
        collection.Apply();
}

} // namespace Orvane
