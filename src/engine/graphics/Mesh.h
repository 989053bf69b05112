#pragma once

#include "engine/scene/TypeBuilder.h"

namespace Orvane::Engine {

/// Triangles. Fill in the lists and call Commit. Seen from its front a triangle runs clockwise, so that its normal
/// is Cross(b - a, c - a).
class Mesh : public Asset {
public:
    /// A run of indices that is drawn with one material.
    struct Part {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    std::vector<Vector3> positions;
    // Each of these is empty or as long as `positions`.
    std::vector<Vector3> normals;
    /// Linear, unlike a Color.
    std::vector<Vector4> colors;
    /// (0, 0) is the top left of a texture.
    std::vector<Vector2> uvs;
    /// Indices into `inverseBindPoses`, and into the bones of the view.
    std::vector<glm::u16vec4> joints;
    std::vector<Vector4> weights;

    std::vector<uint32_t> indices;
    std::vector<Part> parts;
    /// For each joint, from the mesh's space to the bone's.
    std::vector<Matrix4> inverseBindPoses;

    /// Checks the lists and supplies what is missing: indices in order, one part, smooth normals.
    /// Throws std::invalid_argument, with the reason, for lists that do not fit together.
    void Commit();

    const Bounds& LocalBounds() const { return _bounds; }
    bool IsSkinned() const { return !joints.empty() && !inverseBindPoses.empty(); }
    /// 0 until the first Commit; changes with each.
    uint32_t Version() const { return _version; }

private:
    void Validate() const;
    void ComputeNormals();

    Bounds _bounds;
    uint32_t _version = 0;
};

} // namespace Orvane::Engine
