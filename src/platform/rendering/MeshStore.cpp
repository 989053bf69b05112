/*
 * Interleaves a mesh's separate arrays into one vertex buffer, beside an index buffer, and keeps
 * both for each mesh on the graphics card. CopyOf compares version numbers and uploads again only
 * when they differ. BeginFrame drops the copies whose mesh is gone, so a reference from CopyOf
 * must not be kept beyond that; other insertions in the map do not move it.
 */
#include "platform/rendering/MeshStore.h"

#include "platform/gl/GlHelpers.h"

namespace Orvane::Engine::Platform {

namespace {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    /// Sixteen bits, because eight are too coarse for dark linear colours.
    glm::u16vec4 color{UINT16_MAX};
    Vector2 uv;
    glm::u16vec4 joints;
    Vector4 weights;
};

/// Puts the heaviest joints first, so that a shader can stop early, and returns how many have any weight.
int TakeSkin(MeshVertex& vertex, glm::u16vec4 joints, Vector4 weights) {
    std::array order{0, 1, 2, 3};
    // Negative weights count as none. Weights (0.2, 0, 0.6, 0) end as (0.75, 0.25, 0, 0), with
    // their joints reordered alike.
    weights = glm::mix(Vector4(), weights, glm::greaterThan(weights, Vector4()));
    std::ranges::sort(order, std::greater(), [&](int i) { return weights[i]; });
    const float total = weights.x + weights.y + weights.z + weights.w;
    // Stays when no weight is positive: the loop then ends at once, without dividing by a total of
    // zero.
    vertex.weights.x = 1;
    int count = 0;
    for (; count < 4 && weights[order[count]] > 0; ++count) {
        vertex.joints[count] = joints[order[count]];
        vertex.weights[count] = weights[order[count]] / total;
    }
    return std::max(count, 1);
}

void DescribeMeshVertex() {
    constexpr size_t STRIDE = sizeof(MeshVertex);
    SetAttribute(0, 3, GL_FLOAT, STRIDE, offsetof(MeshVertex, position));
    SetAttribute(1, 3, GL_FLOAT, STRIDE, offsetof(MeshVertex, normal));
    SetFractionAttribute(2, 4, GL_UNSIGNED_SHORT, STRIDE, offsetof(MeshVertex, color));
    SetAttribute(3, 2, GL_FLOAT, STRIDE, offsetof(MeshVertex, uv));
    SetAttribute(4, 4, GL_UNSIGNED_SHORT, STRIDE, offsetof(MeshVertex, joints));
    SetAttribute(5, 4, GL_FLOAT, STRIDE, offsetof(MeshVertex, weights));
    // Instance rows advance once per instance instead of once per vertex. Their pointers are not
    // set here.
    for (GLuint row = 0; row < 3; ++row)
        glVertexAttribDivisor(MeshStore::INSTANCE_LOCATION + row, 1);
}

// Normals must match positions in number. Without colours a vertex stays white.
void UploadMesh(const Mesh& mesh, MeshStore::Copy& copy) {
    std::vector<MeshVertex> vertices(mesh.positions.size());
    int influences = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
        MeshVertex& vertex = vertices[i];
        vertex.position = mesh.positions[i];
        vertex.normal = mesh.normals[i];
        if (!mesh.colors.empty())
            vertex.color = glm::clamp(mesh.colors[i], 0.0f, 1.0f) * float(UINT16_MAX);
        if (!mesh.uvs.empty())
            vertex.uv = mesh.uvs[i];
        if (mesh.IsSkinned())
            influences = std::max(influences, TakeSkin(vertex, mesh.joints[i], mesh.weights[i]));
    }

    copy.version = mesh.Version();
    // Three shares the case of four, as the unused fourth weight is zero.
    copy.influences = influences == 3 ? 4 : influences;
    // Bound first, because the vertex array records the index buffer and the attribute pointers.
    glBindVertexArray(copy.layout);
    FillBuffer(GL_ARRAY_BUFFER, copy.vertices, vertices, GL_STATIC_DRAW);
    FillBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices, mesh.indices, GL_STATIC_DRAW);
    DescribeMeshVertex();
}

} // namespace

void MeshStore::BeginFrame() {
    std::erase_if(_copies, [](const auto& pair) { return !pair.first; });
}

const MeshStore::Copy& MeshStore::CopyOf(const Mesh& mesh) {
    Copy& copy = _copies[&mesh];
    if (copy.version != mesh.Version())
        UploadMesh(mesh, copy);
    return copy;
}

} // namespace Orvane::Engine::Platform
