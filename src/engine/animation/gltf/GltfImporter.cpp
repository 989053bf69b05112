/*
 * Builds a template from a glTF file: its scene's nodes become objects under the template's root,
 * and its meshes, materials and clips become sub-assets. The builder first gives each node a
 * unique name, which the clips' tracks and the objects both use. Build then makes the materials,
 * the objects and last the views, since those look up both. The lists of names and objects are
 * indexed by node number throughout.
 */
#include "engine/animation/gltf/GltfImporter.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/gltf/GltfClips.h"
#include "engine/animation/gltf/GltfMaterials.h"
#include "engine/animation/gltf/GltfMeshes.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshView.h"
#include "engine/graphics/SkinnedMeshView.h"
#include "engine/scene/Template.h"

namespace Orvane::Engine {
namespace Gltf {
namespace {

BonePose Decompose(const Matrix4& matrix) {
    glm::mat3 axes(matrix);
    Vector3 scale(Math::Length(axes[0]), Math::Length(axes[1]), Math::Length(axes[2]));
    // Lengths are never negative, so a mirrored matrix needs one sign put back, or the quaternion
    // would be made from axes that are no rotation. With columns (-2, 0, 0), (0, 1, 0) and (0, 0,
    // 1) the determinant is -2, scale.x becomes -2, and dividing leaves the identity.
    if (glm::determinant(axes) < 0)
        scale.x = -scale.x;
    // A flattened axis has no direction left to divide out, so the rotation stays at its default.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0)
        return {matrix[3], {}, scale};
    for (int axis = 0; axis < 3; ++axis)
        axes[axis] /= scale[axis];
    return {matrix[3], Math::Normalize(glm::quat_cast(axes)), scale};
}

BonePose PoseOf(const tinygltf::Node& node) {
    if (node.matrix.size() == 16)
        return Decompose(MirrorMatrix(glm::make_mat4(node.matrix.data())));
    // Parts that the node leaves out keep the defaults of BonePose.
    BonePose pose;
    if (node.translation.size() == 3)
        pose.position = MirrorVector(glm::make_vec3(node.translation.data()));
    if (node.rotation.size() == 4) {
        // The file keeps w last, but the Quaternion constructor takes it first.
        const Vector4 rotation = MirrorRotation(glm::make_vec4(node.rotation.data()));
        pose.rotation = Math::Normalize(Quaternion(rotation.w, rotation.x, rotation.y, rotation.z));
    }
    if (node.scale.size() == 3)
        pose.scale = glm::make_vec3(node.scale.data());
    return pose;
}

/// Builds the objects of the file's scene, and puts the meshes on them.
class SceneBuilder {
public:
    explicit SceneBuilder(File& file) : _file(file), _model(file.Model()), _objects(_model.nodes.size()) {
        // Clips find their bones by name, so no two may share one.
        UniqueNames names;
        for (const tinygltf::Node& node : _model.nodes)
            _nodeNames.push_back(names.Take(node.name, "Node"));
    }

    const std::vector<std::string>& NodeNames() const { return _nodeNames; }

    void Build(SceneObject& root) {
        _materials = ImportMaterials(_file);
        if (!_model.scenes.empty()) {
            // A missing default scene is -1, which max turns into the first scene.
            for (const int node : _file.At(_model.scenes, std::max(_model.defaultScene, 0), "scene").nodes)
                AddNode(node, root, 0);
        }
        // A second pass, as a skin may name joints that come later in the tree than its mesh.
        for (size_t node = 0; node < _objects.size(); ++node) {
            if (_objects[node] && _model.nodes[node].mesh >= 0)
                AddView(_model.nodes[node], *_objects[node]);
        }
        if (!_model.animations.empty() || !_model.skins.empty())
            root.AddComponent<Animator>();
    }

private:
    static constexpr int DEEPEST = 256;

    void AddNode(int index, SceneObject& parent, int depth) {
        const tinygltf::Node& node = _file.At(_model.nodes, index, "node");
        // The entry is set before the children are visited, so a cycle is caught when it arrives
        // at a node for the second time.
        if (_objects[index] || depth > DEEPEST)
            _file.Fail(fmt::format("node {} is its own ancestor, has two parents or lies too deep", index));
        const BonePose pose = PoseOf(node);
        if (!Math::IsFinite(pose.position) || !Math::IsFinite(pose.rotation) || !Math::IsFinite(pose.scale))
            _file.Fail(fmt::format("the pose of node {} is not finite", index));

        SceneObject& object = *(_objects[index] = parent.CreateChild(_nodeNames[index]));
        object.SetLocalPose(pose.position, pose.rotation, pose.scale);
        for (const int child : node.children)
            AddNode(child, object, depth + 1);
    }

    void AddView(const tinygltf::Node& node, SceneObject& object) {
        const tinygltf::Skin* skin = node.skin < 0 ? nullptr : &_file.At(_model.skins, node.skin, "skin");
        // A reference into the map, so filling it in lets later nodes with the same mesh and skin
        // share the import.
        ImportedMesh& imported = _meshes[{node.mesh, node.skin}];
        if (!imported.mesh)
            imported = ImportMesh(_file, _file.At(_model.meshes, node.mesh, "mesh"), skin);
        if (imported.materials.empty())
            return;

        Drawable* view = nullptr;
        if (skin && imported.mesh->IsSkinned())
            view = object.AddComponent<SkinnedMeshView>([&](auto& skinned) { Bind(skinned, *imported.mesh, *skin); });
        else
            view = object.AddComponent<MeshView>([&](MeshView& rigid) { rigid.mesh = imported.mesh; });
        for (const int material : imported.materials)
            view->materials.push_back(material < 0 ? &PlainMaterial() : _file.At(_materials, material, "material"));
    }

    void Bind(SkinnedMeshView& view, Mesh& mesh, const tinygltf::Skin& skin) const {
        view.mesh = &mesh;
        SceneObject* top = nullptr;
        for (const int joint : skin.joints) {
            SceneObject* bone = _file.At(_objects, joint, "node");
            if (!bone)
                _file.Fail(fmt::format("the joint {} is not in the scene", joint));
            view.bones.emplace_back(bone);
            // Moves `top` up until the joint is inside it, so it ends as an ancestor that the
            // joints share. For two arms under a chest, the second arm lifts it from the first arm
            // to the chest. The objects all lie under the template's root, so the climb ends there
            // at the latest.
            top = top ? top : bone;
            while (!bone->IsInside(*top))
                top = top->Parent();
        }
        view.rootBone = skin.skeleton < 0 ? top : _file.At(_objects, skin.skeleton, "node");
    }

    Material& PlainMaterial() {
        if (!_plainMaterial)
            _plainMaterial = &_file.Add<Material>({}, "Plain", ".material");
        return *_plainMaterial;
    }

    File& _file;
    const tinygltf::Model& _model;
    std::vector<std::string> _nodeNames;
    /// Null for the nodes that are not in the scene.
    std::vector<SceneObject*> _objects;
    std::vector<Material*> _materials;
    Material* _plainMaterial = nullptr;
    /// By mesh and skin.
    std::map<std::pair<int, int>, ImportedMesh> _meshes;
};

} // namespace
} // namespace Gltf

void ImportGltf(AssetImport& import) {
    try {
        Gltf::File file(import);
        SceneObject& root = import.Add<Template>().Root();
        root.SetName(std::filesystem::path(import.Name()).stem().string());
        // Names are ready once the builder exists, so the clips can be read before any node has
        // its object.
        Gltf::SceneBuilder builder(file);
        Gltf::ImportClips(file, builder.NodeNames());
        builder.Build(root);
    } catch (const std::logic_error& error) {
        // Meshes and clips check themselves, but do not know their file.
        import.Fail(error.what());
    }
}

} // namespace Orvane::Engine
