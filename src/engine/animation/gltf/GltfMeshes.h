#pragma once

#include "engine/animation/gltf/GltfFile.h"

namespace Orvane::Engine {
class Mesh;
}

namespace Orvane::Engine::Gltf {

/// One of the file's meshes as a single mesh of ours, with a part for each primitive that is made of triangles.
struct ImportedMesh {
    Mesh* mesh = nullptr;
    /// For each part, the index of its material in the file, or -1.
    std::vector<int> materials;
};

/// `skin` is null for a rigid mesh.
ImportedMesh ImportMesh(File& file, const tinygltf::Mesh& source, const tinygltf::Skin* skin);

} // namespace Orvane::Engine::Gltf
