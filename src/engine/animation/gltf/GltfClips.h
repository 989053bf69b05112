#pragma once

#include "engine/animation/gltf/GltfFile.h"

namespace Orvane::Engine::Gltf {

/// Makes a clip of each animation. `nodeNames` holds the name that each of the file's nodes has in the template.
void ImportClips(File& file, const std::vector<std::string>& nodeNames);

} // namespace Orvane::Engine::Gltf
