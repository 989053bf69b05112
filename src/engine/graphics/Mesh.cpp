/*
 * Turns filled-in lists into a finished mesh. Commit first supplies missing indices and parts,
 * then validates, and only then computes normals and the box, because ComputeNormals indexes the
 * positions without checks of its own. The version rises last, so a Commit that throws leaves the
 * version and the box as they were.
 */
#include "engine/graphics/Mesh.h"

namespace Orvane::Engine {

void Mesh::Commit() {
    if (indices.empty()) {
        indices.resize(positions.size());
        std::iota(indices.begin(), indices.end(), 0);
    }
    if (parts.empty())
        parts.push_back({0, uint32_t(indices.size())});
    Validate();
    // Normals from an earlier Commit count as given, so clear the list to have them computed again
    // after moving vertices.
    if (normals.empty())
        ComputeNormals();

    _bounds = {positions.empty() ? Vector3() : positions.front(), {}};
    for (const Vector3& position : positions)
        _bounds.Encapsulate(position);
    ++_version;
}

void Mesh::Validate() const {
    const auto require = [](bool condition, const char* fault) {
        if (!condition)
            throw std::invalid_argument(fault);
    };
    for (const size_t size : {normals.size(), colors.size(), uvs.size(), joints.size()})
        require(size == 0 || size == positions.size(), "the vertex lists differ in length");
    require(weights.size() == joints.size(), "joints and weights differ in length");
    for (const Vector3& position : positions)
        require(Math::IsFinite(position), "a position is not finite");
    require(indices.size() % 3 == 0, "the indices do not make whole triangles");
    for (const uint32_t index : indices)
        require(index < positions.size(), "an index names no vertex");
    for (const Part& part : parts)
        require(size_t(part.firstIndex) + part.indexCount <= indices.size(), "a part lies outside the indices");
    if (!IsSkinned())
        return;
    // A weight of 0 excuses its joint, so unused slots may hold any index.
    for (size_t vertex = 0; vertex < joints.size(); ++vertex) {
        for (int i = 0; i < 4; ++i)
            require(weights[vertex][i] == 0 || joints[vertex][i] < inverseBindPoses.size(), "a joint names no bone");
    }
}

void Mesh::ComputeNormals() {
    normals.resize(positions.size());
    for (size_t i = 0; i < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The cross product is twice as long as the triangle's area, so large triangles sway a
        // shared vertex more.
        const Vector3 weightedByArea = Math::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        for (const uint32_t corner : {a, b, c})
            normals[corner] += weightedByArea;
    }
    // A vertex without triangles, or with only flat ones, sums to zero, which cannot be
    // normalized.
    for (Vector3& normal : normals)
        normal = Math::SqrLength(normal) > 0 ? glm::normalize(normal) : Math::UP;
}

} // namespace Orvane::Engine
