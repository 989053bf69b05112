#include "engine/animation/ClipPlayer.h"

#include "AnimationTest.h"
#include "engine/base/Time.h"
#include "engine/graphics/MeshView.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteView.h"
#include "engine/scene/Application.h"

namespace Orvane::Engine {
namespace {

class Clips : public AnimationTest {
protected:
    ClipPlayer& SpawnPlayer() {
        return SpawnRig<ClipPlayer>(R"({"clips": {"one": "one", "three": "three", "ramp": "ramp"}})");
    }
};

TEST_F(Clips, LoopOrHoldTheirLastFrameAtTheirOwnSpeed) {
    ClipPlayer& player = SpawnPlayer();
    player.SetSpeed("ramp", 2);
    player.Play("ramp");
    Step(3, 0.2);
    EXPECT_NEAR(Leg(), 0.2f, 1e-4);
    EXPECT_TRUE(player.IsPlaying("ramp"));

    player.Stop();
    player.wrapMode = WrapMode::Once;
    player.Play("ramp");
    Step(3, 0.2);
    EXPECT_FLOAT_EQ(Leg(), 1);
    EXPECT_FALSE(player.IsPlaying("ramp"));
}

TEST_F(Clips, CrossFadeFromWhateverShowsEvenOnceItIsRemoved) {
    ClipPlayer& player = SpawnPlayer();
    player.Play("one");
    player.RemoveClip("one");
    EXPECT_FALSE(player.IsPlaying("one"));
    player.CrossFade("three", 0.4f);
    player.CrossFade("unknown", 0);
    Step(1, 0.1);
    EXPECT_NEAR(Leg(), 1.5f, 1e-4);

    // Interrupted, the blend of the two fades out as a whole: half of 1.5, and half of the ramp's 0.1.
    player.CrossFade("ramp", 0.2f);
    Step(1, 0.1);
    EXPECT_NEAR(Leg(), 0.8f, 1e-4);

    player.CrossFade("three", 0);
    Step(1, 0);
    EXPECT_FLOAT_EQ(Leg(), 3);
}

TEST_F(Clips, AddedUnderANameInUseReplaceItsClipAndStartAtSpeedOne) {
    ClipPlayer& player = SpawnPlayer();
    player.SetSpeed("ramp", 2);
    player.Play("ramp");
    player.AddClip("ramp", *Clip("three"));
    EXPECT_FALSE(player.IsPlaying("ramp"));
    EXPECT_EQ(player.FindClip("ramp"), Clip("three"));
    EXPECT_FLOAT_EQ(player.Speed("ramp"), 1);
    player.SetSpeed("ramp", 3);
    EXPECT_FLOAT_EQ(player.Speed("ramp"), 3);
    player.RemoveClip("ramp");
    EXPECT_EQ(player.FindClip("ramp"), nullptr);
    EXPECT_FLOAT_EQ(player.Speed("ramp"), 1);
    EXPECT_EQ(player.FindClip("one"), Clip("one"));
}

TEST_F(Clips, ReturnToRestWhatTheyStopMovingAndLeaveTheRestAlone) {
    AddFiles({{"turn.json", R"({"type": "AnimationClip", "tracks": [
        {"bone": "Hips", "property": "Rotation", "keys": [[0, [0, 350, 0]], [1, [0, 30, 0]]]}]})"}});
    ClipPlayer& player = SpawnPlayer();
    SceneObject& hips = *rig->FindChild("Hips");
    player.Play("three");
    Step();
    ASSERT_FLOAT_EQ(Leg(), 3);

    hips.SetLocalPosition({0, 5, 0});
    player.AddClip("turn", *Clip("turn"));
    player.Play("turn");
    Step(2, 0.25);
    EXPECT_FLOAT_EQ(Leg(), 0);
    EXPECT_THAT(hips.LocalEulerAngles(), IsNear(0, 10, 0));
    EXPECT_THAT(hips.LocalPosition(), IsNear(0, 5, 0));
}

TEST_F(Clips, AdvanceWithTheFixedStepsOnceEachWhenAskedTo) {
    ClipPlayer& player = SpawnRig<ClipPlayer>(R"({"clips": {"ramp": "slow-ramp"}, "updatesWithPhysics": true})");
    player.Play("ramp");
    // Frames of a fixed step each, so that a clip that advanced with both would show it at once.
    const auto travel = [&] {
        const float before = Leg();
        Step(10, Time::FIXED_DELTA_TIME);
        return Leg() - before;
    };
    const float tenSteps = 10 * Time::FIXED_DELTA_TIME / 3;
    EXPECT_NEAR(travel(), tenSteps, 1e-3);
    rig->SetActive(false);
    rig->SetActive(true);
    player.Play("ramp");
    EXPECT_NEAR(travel(), tenSteps, 1e-3);
    player.updatesWithPhysics = false;
    EXPECT_NEAR(travel(), tenSteps, 1e-3);
    player.updatesWithPhysics = true;
    EXPECT_NEAR(travel(), tenSteps, 3 * Time::FIXED_DELTA_TIME / 3);
}

TEST_F(Clips, ArePosedOnlyForAReader) {
    const struct {
        const char* leg;
        bool hasGraphics;
        bool isDrawn;
        bool isPosed;
    } cases[] = {
        {R"({"MeshView": {}})", false, false, false},
        {R"({"MeshView": {}})", true, false, false},
        {R"({"MeshView": {}})", true, true, true},
        {R"({"BoxCollider": {}})", false, false, true},
    };
    for (const auto& [components, hasGraphics, isDrawn, isPosed] : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", components, hasGraphics, isDrawn));
        Application::SetHasGraphics(hasGraphics);
        rig = Spawn(fmt::format(R"({{"template": "rig", "overrides": {{"Leg": {{"components": {}}}}},
            "components": {{"ClipPlayer": {{"clips": {{"ramp": "ramp"}}, "playOnEnable": "ramp"}}}}}})",
                                components));
        Step(1, 0.1);
        ASSERT_NEAR(Leg(), 0.1f, 1e-4);
        if (isDrawn)
            rig->FindInChildren<MeshView>()->MarkDrawn();
        Step(1, 0.1);
        EXPECT_NEAR(rig->FindDescendant("Leg")->LocalPosition().x, isPosed ? 0.2f : 0.1f, 1e-4);
        EXPECT_NEAR(Leg(), 0.2f, 1e-4);
    }
}

TEST_F(Clips, CarryTheirOwnerByTheRootBoneAcrossLoops) {
    AddFiles({{"stride.json", R"({"type": "AnimationClip", "tracks": [
        {"bone": "Hips", "keys": [[0, [0, 1, 0]], [0.1, [0, 1, 0.2]]]}]})"}});
    ClipPlayer& player =
        SpawnRig<ClipPlayer>(R"({"rootMotionBone": "Hips", "clips": {"go": "stride"}, "playOnEnable": "go"})");
    rig->SetEulerAngles({0, 90, 0});
    Step(4, 0.03);
    Step(1, 0.23);
    player.EnsurePose();
    EXPECT_THAT(rig->Position(), IsNear(0.7f, 0, 0));
    EXPECT_THAT(rig->FindChild("Hips")->LocalPosition(), IsNear(0, 1, 0));

    Vector3 offered;
    player.onRootMotion.Add([&] { offered = player.GetRootMotion().translation; });
    Step(1, 0.05);
    EXPECT_THAT(offered, IsNear(0.1f, 0, 0));
    EXPECT_THAT(rig->Position(), IsNear(0.7f, 0, 0));
}

TEST_F(Clips, ShowTheirSpriteFramesInTurn) {
    AddFiles({{"blink.json", R"({"type": "AnimationClip", "framesPerSecond": 5, "frames": [
        {"type": "Sprite", "assetName": "open"}, {"type": "Sprite", "assetName": "shut"}]})"}});
    SceneObject* eye = Spawn(R"({"components": {"SpriteView": {},
        "ClipPlayer": {"clips": {"blink": "blink"}, "playOnEnable": "blink", "alwaysPose": true}}})");
    EXPECT_FLOAT_EQ(Clip("blink")->Length(), 0.4f);
    for (const char* expected : {"open", "shut", "open"}) {
        Step(1, 0.15);
        EXPECT_EQ(eye->GetComponent<SpriteView>()->sprite->Name(), expected);
    }
}

TEST_F(Clips, WithKeysOutOfOrderDoNotLoad) {
    AddFiles({{"bad.json", R"({"type": "AnimationClip", "tracks": [{"bone": "Leg", "keys": [[1, 0], [0, 0]]}]})"}});
    EXPECT_THAT([] { Clip("bad"); }, testing::ThrowsMessage<LoadError>(testing::StartsWith("bad")));
}

} // namespace
} // namespace Orvane::Engine
