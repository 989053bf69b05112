/*
 * Merges the triangle primitives of one glTF mesh into a single vertex and index list, with a part
 * for each primitive. Positions are appended first and fix the range of vertices that the other
 * attributes must fill; the triangles follow, shifted to that range. Positions, normals and bind
 * matrices are all mirrored, and the winding is reversed to match. An attribute list is either
 * empty or as long as the positions once a primitive has been added.
 */
#include "engine/animation/gltf/GltfMeshes.h"

#include "engine/graphics/Mesh.h"

namespace Orvane::Engine::Gltf {
namespace {

bool HasTriangles(const tinygltf::Primitive& primitive) {
    return primitive.mode >= TINYGLTF_MODE_TRIANGLES && primitive.attributes.contains("POSITION");
}

/// Three indices for each triangle, wound the other way round, since mirroring has turned them inside out.
std::vector<uint32_t> ReadTriangles(const File& file, const tinygltf::Primitive& primitive, size_t vertexCount) {
    // A primitive without indices uses its vertices in order, as if its indices were 0, 1, 2 and
    // so on.
    std::vector<uint32_t> order(primitive.indices < 0 ? vertexCount : 0);
    std::iota(order.begin(), order.end(), 0);
    if (primitive.indices >= 0)
        order = file.ReadIndices(primitive.indices);
    // Indices are still local to the primitive here. Once shifted, a bad one could land on a
    // vertex of another primitive and go unnoticed.
    if (std::ranges::any_of(order, [&](uint32_t index) { return index >= vertexCount; }))
        file.Fail("an index names no vertex");

    const bool isList = primitive.mode == TINYGLTF_MODE_TRIANGLES;
    if (isList && order.size() % 3 != 0)
        file.Fail("the indices do not make whole triangles");
    std::vector<uint32_t> triangles;
    // A list moves on by whole triangles; a strip or fan makes a new triangle with each further
    // index, so five indices give three. Adding to `i` rather than subtracting from the size keeps
    // fewer than three indices from wrapping round.
    for (size_t i = 0; i + 2 < order.size(); i += isList ? 3 : 1) {
        // Every second triangle of a strip already has the opposite winding. The strip 0, 1, 2, 3
        // therefore gives 0, 2, 1 and then 1, 2, 3.
        const bool isReversed = primitive.mode == TINYGLTF_MODE_TRIANGLE_STRIP && i % 2 == 1;
        triangles.push_back(order[primitive.mode == TINYGLTF_MODE_TRIANGLE_FAN ? 0 : i]);
        triangles.push_back(order[isReversed ? i + 1 : i + 2]);
        triangles.push_back(order[isReversed ? i + 2 : i + 1]);
    }
    return triangles;
}

/// Appends one attribute of the primitive whose positions were added last. Vertices that lack it get the fallback.
template <class T>
void AppendAttribute(const File& file, const tinygltf::Primitive& primitive, const std::string& name,
                     size_t firstVertex, size_t endVertex, Vector4 fallback, std::vector<T>& list, auto convert) {
    const int* accessor = Find(primitive.attributes, name);
    if (accessor) {
        // Catches up for earlier primitives that lacked the attribute. If the first had 4 vertices
        // without colours and the second has 3 with them, 4 fallbacks go in before the 3 values,
        // which makes 7. A list that is already in step is not changed.
        list.resize(firstVertex, convert(fallback));
        for (const Vector4& value : file.ReadVectors(*accessor, fallback))
            list.push_back(convert(value));
        if (list.size() != endVertex)
            file.Fail(fmt::format("{} has not one value for each vertex", name));
    } else if (!list.empty()) {
        // Pads only a list that some earlier primitive has begun; an attribute that none has used
        // so far stays empty.
        list.resize(endVertex, convert(fallback));
    }
}

glm::u16vec4 ToJoints(Vector4 joints) {
    return glm::clamp(joints, 0.0f, static_cast<float>(UINT16_MAX));
}

/// Influences beyond the first four are dropped, so the rest must make up for them.
Vector4 ToWeights(Vector4 weights) {
    // Weights of 0.4, 0.2, 0.1 and 0.1 add up to 0.8 and become 0.5, 0.25, 0.125 and 0.125. When
    // all are zero there is nothing to scale, so the vertex follows its first joint alone.
    const float sum = weights.x + weights.y + weights.z + weights.w;
    return sum > 0 ? weights / sum : Vector4(1, 0, 0, 0);
}

void AppendPrimitive(const File& file, const tinygltf::Primitive& primitive, bool isSkinned, Mesh& mesh) {
    const size_t first = mesh.positions.size();
    for (const Vector4& position : file.ReadVectors(primitive.attributes.at("POSITION")))
        mesh.positions.push_back(MirrorVector(position));
    const size_t end = mesh.positions.size();

    const auto append = [&](const std::string& name, Vector4 fallback, auto& list, auto convert) {
        AppendAttribute(file, primitive, name, first, end, fallback, list, convert);
    };
    append("NORMAL", {0, 1, 0, 0}, mesh.normals, MirrorVector);
    append("COLOR_0", Vector4(1), mesh.colors, std::identity());
    append("TEXCOORD_0", {}, mesh.uvs, [](Vector4 uv) { return Vector2(uv); });
    // Without a skin the joint indices would refer to nothing, so they are ignored even if the
    // primitive has them.
    if (isSkinned) {
        append("JOINTS_0", {}, mesh.joints, ToJoints);
        append("WEIGHTS_0", {}, mesh.weights, ToWeights);
    }

    const std::vector<uint32_t> triangles = ReadTriangles(file, primitive, end - first);
    // The part must be recorded before its indices are appended, because the present size of the
    // list is where it starts.
    mesh.parts.push_back({static_cast<uint32_t>(mesh.indices.size()), static_cast<uint32_t>(triangles.size())});
    for (const uint32_t index : triangles)
        mesh.indices.push_back(static_cast<uint32_t>(first) + index);
}

std::vector<Matrix4> ReadInverseBindPoses(const File& file, const tinygltf::Skin& skin) {
    if (skin.inverseBindMatrices < 0)
        return std::vector<Matrix4>(skin.joints.size());
    std::vector<Matrix4> matrices = file.ReadMatrices(skin.inverseBindMatrices);
    if (matrices.size() < skin.joints.size())
        file.Fail("a skin has fewer matrices than joints");
    // Surplus matrices are cut off, which leaves one for each joint, in the skin's order.
    matrices.resize(skin.joints.size());
    std::ranges::transform(matrices, matrices.begin(), MirrorMatrix);
    return matrices;
}

} // namespace

ImportedMesh ImportMesh(File& file, const tinygltf::Mesh& source, const tinygltf::Skin* skin) {
    ImportedMesh imported{&file.Add<Mesh>(source.name, "Mesh", ".mesh")};
    Mesh& mesh = *imported.mesh;
    bool hasEveryNormal = true;
    for (const tinygltf::Primitive& primitive : source.primitives) {
        // A skipped primitive adds neither a part nor a material, which keeps the two lists in
        // step.
        if (!HasTriangles(primitive))
            continue;
        AppendPrimitive(file, primitive, skin != nullptr, mesh);
        imported.materials.push_back(primitive.material);
        hasEveryNormal &= primitive.attributes.contains("NORMAL");
    }
    // A single primitive without normals clears those of the whole mesh, so the upward ones used
    // as padding do not remain among real ones.
    if (!hasEveryNormal)
        mesh.normals.clear();
    if (skin)
        mesh.inverseBindPoses = ReadInverseBindPoses(file, *skin);
    mesh.Commit();
    return imported;
}

} // namespace Orvane::Engine::Gltf
