#include <nlohmann/json.hpp>

#include "AnimationTest.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshView.h"
#include "engine/graphics/SkinnedMeshView.h"
#include "engine/graphics/Texture.h"

namespace Orvane::Engine {
namespace {

using Json = nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

/// An arm along glTF's +X with its elbow at 1, and a triangle on it: a corner on each bone and one shared by both.
class Gltf : public Testing::EngineTest {
protected:
    Gltf() {
        document = Json::parse(R"({
            "asset": {"version": "2.0"}, "scenes": [{"nodes": [0, 2]}],
            "nodes": [{"name": "Arm", "children": [1]}, {"name": "Elbow", "translation": [1, 0, 0]},
                      {"name": "Skin", "mesh": 0, "skin": 0}],
            "materials": [{"name": "Cloth", "alphaMode": "MASK", "doubleSided": true,
                           "pbrMetallicRoughness": {"baseColorFactor": [0.214, 1, 0, 0.5]}}],
            "meshes": [{"name": "Sleeve", "primitives": [{"material": 0}]}],
            "skins": [{"joints": [0, 1]}]})");
        Json& primitive = document["meshes"][0]["primitives"][0];
        primitive["attributes"] = {
            {"POSITION", Add<float>("VEC3", {0, 0, 0, 2, 0, 0, 1, 1, 0})},
            {"JOINTS_0", Add<uint8_t>("VEC4", {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0})},
            {"WEIGHTS_0", Add<uint8_t>("VEC4", {255, 0, 0, 0, 255, 0, 0, 0, 100, 100, 0, 0}, true)},
        };
        primitive["indices"] = Add<uint16_t>("SCALAR", {0, 1, 2});
        document["skins"][0]["inverseBindMatrices"] = Add<float>(
            "MAT4", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1});
        AddClip("Bend", "rotation", "LINEAR", Add<float>("VEC4", {0, 0, 0, 1, 0, 0, 0.70710678f, 0.70710678f}));
    }

    template <class T>
    int Add(const std::string& type, const std::vector<T>& numbers, bool isNormalized = false) {
        const size_t components = type == "SCALAR" ? 1 : type == "MAT4" ? 16 : type.back() - '0';
        const int componentType = std::same_as<T, float> ? 5126 : sizeof(T) == 2 ? 5123 : 5121;
        document["accessors"].push_back(
            {{"bufferView", AddView({reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(T)})},
             {"type", type},
             {"componentType", componentType},
             {"count", numbers.size() / components},
             {"normalized", isNormalized}});
        return Count(document["accessors"]) - 1;
    }

    int AddView(std::string_view bytes) {
        document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", bytes.size()}});
        buffer += bytes;
        buffer.resize((buffer.size() + 3) / 4 * 4);
        return Count(document["bufferViews"]) - 1;
    }

    /// Two seconds long, on the elbow.
    void AddClip(const char* name, const char* path, const char* interpolation, int output) {
        const int input = Add<float>("SCALAR", {0, 2});
        document["animations"].push_back(
            {{"name", name},
             {"samplers", {{{"input", input}, {"output", output}, {"interpolation", interpolation}}}},
             {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", path}}}}}}});
    }

    std::string Binary(Json json) const {
        json["buffers"] = {{{"byteLength", buffer.size()}}};
        std::string text = json.dump();
        text.resize((text.size() + 3) / 4 * 4, ' ');
        const auto word = [](size_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
        return "glTF" + word(2) + word(28 + text.size() + buffer.size()) + word(text.size()) + "JSON" + text +
               word(buffer.size()) + std::string("BIN\0", 4) + buffer;
    }

    SceneObject* Import(const std::string& bytes) {
        file = fmt::format("models/arm{}.glb", ++_imports);
        AddFiles({{file, bytes}});
        return Assets::Load<SceneObject>(file);
    }

    Json document;
    std::string buffer;
    std::string file;

private:
    int _imports = 0;
};

Vector3 SkinnedVertex(const SkinnedMeshView& view, size_t vertex) {
    Vector3 position;
    for (int i = 0; i < 4; ++i) {
        position += view.mesh->weights[vertex][i] *
                    Math::TransformPoint(view.SkinMatrix(view.mesh->joints[vertex][i]), view.mesh->positions[vertex]);
    }
    return position;
}

TEST_F(Gltf, SkinnedPoseEqualsTheOneWorkedOutByHand) {
    SceneObject* arm = Instantiate(*Import(Binary(document)), Vector3(0, 0, 5), Quaternion());
    auto* bend = Assets::Load<AnimationClip>(file + "#Bend");
    EXPECT_FLOAT_EQ(bend->Length(), 2);
    auto* player = arm->AddComponent<ClipPlayer>();
    player->AddClip("bend", *bend);
    player->Play("bend");
    Step(10, 0.1);

    // Half way the forearm has risen by 45 degrees, and glTF's +X is our -X.
    const SkinnedMeshView& view = *arm->FindInChildren<SkinnedMeshView>();
    view.onWillDraw.Raise();
    const float half = std::sqrt(0.5f);
    EXPECT_THAT(SkinnedVertex(view, 0), IsNear(0, 0, 5));
    EXPECT_THAT(SkinnedVertex(view, 1), IsNear(-1 - half, half, 5));
    EXPECT_THAT(SkinnedVertex(view, 2), IsNear(-1 + half / 2, (1 + half) / 2, 5));
    EXPECT_EQ(view.rootBone.Get(), arm->FindChild("Arm"));
    EXPECT_THAT(view.mesh->normals[0], IsNear(0, 0, 1));
}

TEST_F(Gltf, KeysMayStepOrCurve) {
    AddClip("Step", "translation", "STEP", Add<float>("VEC3", {0, 1, 0, 0, 3, 0}));
    AddClip("Curve", "translation", "CUBICSPLINE",
            Add<float>("VEC3", {0, 0, 0, 0, 1, 0, 2, 4, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0}));
    Import(Binary(document));
    const AnimationTrack& step = Assets::Load<AnimationClip>(file + "#Step")->tracks[0];
    const AnimationTrack& curve = Assets::Load<AnimationClip>(file + "#Curve")->tracks[0];
    EXPECT_THAT(step.Sample(1.9f), IsNear(0, 1, 0));
    EXPECT_THAT(step.Sample(2), IsNear(0, 3, 0));
    // Half way between the values, plus an eighth of the outgoing tangent over the two seconds.
    EXPECT_THAT(curve.Sample(1), IsNear(-0.5f, 3, 0));
    EXPECT_THAT(curve.Sample(9), IsNear(0, 3, 0));
}

TEST_F(Gltf, TextFilesBringTheirBuffersAndPicturesFromBeside) {
    document["buffers"] = {{{"byteLength", buffer.size()}, {"uri", "arm%20data.bin"}}};
    document["images"] = {{{"name", "Weave"}, {"uri", "../pictures/weave.png"}}};
    document["textures"] = {{{"source", 0}}};
    document["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x04\0\0\0\x02\x08\x06\0\0\0";
    AddFiles({{"models/arm.gltf", document.dump()},
              {"models/arm data.bin", buffer},
              {"pictures/weave.png", {png, sizeof png}}});

    const auto* material = Assets::Load<Material>("models/arm.gltf#Cloth.material");
    EXPECT_NEAR(material->color.r, 0.5f, 1e-3);
    EXPECT_EQ(material->blending, Blending::Cutout);
    EXPECT_TRUE(material->doubleSided);
    EXPECT_EQ(material->texture->Width(), 4);
    EXPECT_THAT(Assets::Load<SceneObject>("models/arm.gltf")->FindInChildren<Drawable>(Inactive::Include)->materials,
                ElementsAre(material));
}

TEST_F(Gltf, TakesWhatExportersWrite) {
    // An interleaved strip with one sparse change, as the second primitive of a rigid mesh on a node with a matrix.
    const int strip = Add<float>("VEC3", {0, 0, 0, 9, 9, 9, 1, 0, 0, 9, 9, 9, 0, 1, 0, 9, 9, 9, 0, 0, 0, 9, 9, 9});
    document["bufferViews"].back()["byteStride"] = 24;
    const int changed = Add<uint8_t>("SCALAR", {3});
    const int change = Add<float>("VEC3", {1, 1, 0});
    document["accessors"][strip].update({{"count", 4},
                                         {"sparse",
                                          {{"count", 1},
                                           {"indices", {{"bufferView", changed}, {"componentType", 5121}}},
                                           {"values", {{"bufferView", change}}}}}});
    document["meshes"][0]["primitives"].push_back({{"mode", 5}, {"attributes", {{"POSITION", strip}}}});
    document["nodes"][2] = {
        {"name", "Arm"}, {"mesh", 0}, {"matrix", {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 3, 4, 5, 1}}};

    const SceneObject& node = *Import(Binary(document))->FindChild("Arm 2");
    EXPECT_THAT(node.LocalPosition(), IsNear(-3, 4, 5));
    EXPECT_THAT(node.Forward(), IsNear(-1, 0, 0));
    EXPECT_THAT(node.LocalScale(), IsNear(2, 2, 2));
    const MeshView& view = *node.GetComponent<MeshView>();
    EXPECT_EQ(view.materials.size(), 2u);
    EXPECT_THAT(view.mesh->positions.back(), IsNear(-1, 1, 0));
    EXPECT_THAT(view.mesh->indices, ElementsAre(0, 2, 1, 3, 5, 4, 4, 5, 6));
}

TEST_F(Gltf, DamageIsALoadErrorThatNamesTheFile) {
    const std::pair<const char*, Json> damages[] = {
        {"/asset/version", "1.0"},
        {"/extensionsRequired", {"EXT_unheard_of"}},
        {"/accessors/0/count", 4},
        {"/accessors/0/count", 2},
        {"/accessors/0/byteOffset", UINT64_MAX - 3},
        {"/bufferViews/0/byteOffset", 100000},
        {"/meshes/0/primitives/0/attributes/POSITION", 99},
        {"/meshes/0/primitives/0/material", 1},
        {"/nodes/1/children", {0}},
        {"/nodes/1/scale", {1e300, 1, 1}},
        {"/skins/0/joints", {0}},
        {"/skins/0/joints", {0, 7}},
        {"/animations/0/samplers/0/output", 0},
        {"/animations/0/channels/0/target/node", 3},
    };
    for (const auto& [path, value] : damages) {
        Json damaged = document;
        damaged[Json::json_pointer(path)] = value;
        EXPECT_THAT([&] { Import(Binary(damaged)); }, testing::ThrowsMessage<LoadError>(HasSubstr("models/arm")))
            << path;
    }
    EXPECT_THROW(Import(""), LoadError);
    EXPECT_THROW(Import(Binary(document).substr(0, 200)), LoadError);
}

TEST_F(Gltf, CannotReadOutsideTheContent) {
    for (const char* uri : {"/etc/passwd", "../../../../../../../../etc/passwd"}) {
        document["buffers"] = {{{"byteLength", 1}, {"uri", uri}}};
        EXPECT_THAT([&] { Import(document.dump()); }, testing::ThrowsMessage<LoadError>(HasSubstr("not found")));
    }
}

TEST_F(Gltf, AnyNumberInAnyPlaceLoadsOrFailsCleanly) {
    const Json flat = document.flatten();
    int failures = 0;
    for (const auto& [path, original] : flat.items()) {
        for (const int64_t value :
             {int64_t{-2}, int64_t{-1}, int64_t{0}, int64_t{2}, int64_t{70000}, int64_t{1} << 40}) {
            Json damaged = document;
            damaged[Json::json_pointer(path)] = value;
            try {
                Import(Binary(damaged));
            } catch (const LoadError&) {
                ++failures;
            }
        }
    }
    EXPECT_GT(failures, 100);
}

} // namespace
} // namespace Orvane::Engine
