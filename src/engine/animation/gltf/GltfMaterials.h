#pragma once

#include "engine/animation/gltf/GltfFile.h"

namespace Orvane::Engine {
class Material;
}

namespace Orvane::Engine::Gltf {

/// The file's materials in its own order, with the textures that they use.
std::vector<Material*> ImportMaterials(File& file);

} // namespace Orvane::Engine::Gltf
