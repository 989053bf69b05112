#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "support/EngineTest.h"

namespace Orvane::Engine {

MATCHER_P3(IsNear, x, y, z, fmt::format("is near ({}, {}, {})", x, y, z)) {
    *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
    return Math::Distance(Vector3(arg), Vector3(x, y, z)) < 1e-3f;
}

/// A rig of Hips, with Spine and Leg below it, and clips whose poses are easy to work out by hand.
class AnimationTest : public Testing::EngineTest {
protected:
    AnimationTest() {
        AddFiles({
            {"rig.json", R"({"children": [{"name": "Hips", "position": [0, 1, 0], "children": [
                {"name": "rig:spine"}, {"name": "Leg"}]}]})"},
            {"upper.json", R"({"type": "BoneMask", "included": ["Spine"]})"},
        });
        AddSlide("one", 1, 1, 1);
        AddSlide("three", 3, 3, 1);
        AddSlide("ramp", 0, 1, 1);
        AddSlide("slow-ramp", 0, 1, 3);
    }

    /// A clip that moves Spine and Leg along X.
    static void AddSlide(const std::string& name, float from, float to, float seconds) {
        const std::string keys = fmt::format("[[0, [{}, 0, 0]], [{}, [{}, 0, 0]]]", from, seconds, to);
        AddFiles({{name + ".json", fmt::format(R"({{"type": "AnimationClip", "tracks": [
            {{"bone": "Spine", "keys": {0}}}, {{"bone": "Leg", "keys": {0}}}]}})",
                                               keys)}});
    }

    static AnimationClip* Clip(std::string_view name) { return Assets::Load<AnimationClip>(name); }

    template <class Player>
    Player& SpawnRig(std::string_view settings = "{}") {
        rig =
            Spawn(fmt::format(R"({{"template": "rig", "components": {{"{}": {}}}}})", TypeOf<Player>().name, settings));
        return *rig->GetComponent<Player>();
    }

    float XOf(std::string_view bone) const {
        const SceneObject& object = *rig->FindDescendant(bone);
        Animated::EnsurePoseOf(object);
        return object.LocalPosition().x;
    }
    float Leg() const { return XOf("Leg"); }
    float Spine() const { return XOf("rig:spine"); }

    Ref<SceneObject> rig;
};

} // namespace Orvane::Engine
