#include "AnimationTest.h"

namespace Orvane::Engine {
namespace {

using testing::ElementsAre;

class States : public AnimationTest {
protected:
    Animator& SpawnMachine(std::string_view parameters, std::string_view layers) {
        return SpawnRig<Animator>(fmt::format(
            R"({{"stateMachine": {{"type": "StateMachine", "parameters": {}, "layers": {}}}}})", parameters, layers));
    }
};

TEST_F(States, FollowConditionsTriggersAndExitTimes) {
    Animator& animator = SpawnMachine(R"([{"name": "Go", "kind": "Bool"}, {"name": "Hit", "kind": "Trigger"}])", R"([{
        "fromAnyState": [{"to": "Hurt", "conditions": ["Hit"], "fadeSeconds": 0}],
        "states": [
            {"name": "Idle", "motion": "one", "transitions": [{"to": "Run", "conditions": ["Go"], "fadeSeconds": 0.4}]},
            {"name": "Run", "motion": "three"},
            {"name": "Hurt", "motion": "ramp", "wrapMode": "Once", "speed": 2,
             "transitions": [{"to": "Idle", "exitTime": 1, "fadeSeconds": 0}]}]}])");
    std::vector<std::string> events;
    animator.onStateEnter.Add([&](const std::string& state, int) { events.push_back("+" + state); });
    animator.onStateExit.Add([&](const std::string& state, int) { events.push_back("-" + state); });

    animator.SetBool("Go", true);
    Step(1, 0.1);
    EXPECT_NEAR(Leg(), 1.5f, 1e-4);

    animator.SetTrigger("Hit");
    Step(3, 0.1);
    EXPECT_NEAR(Leg(), 0.6f, 1e-4);
    EXPECT_FALSE(animator.GetBool("Hit"));

    // "Idle" is passed through, as "Go" is still set.
    Step(4, 0.1);
    EXPECT_FLOAT_EQ(Leg(), 3);
    EXPECT_THAT(events, ElementsAre("-Idle", "+Run", "-Run", "+Hurt", "-Hurt", "+Run"));
}

TEST_F(States, BlendAlongALineAndInAPlane) {
    AddSlide("nine", 9, 9, 1);
    Animator& animator = SpawnMachine(R"(["X", "Y"])", R"([{"states": [
        {"name": "Line", "motion": {"parameterX": "X", "blend": [
            {"clip": "one", "at": 0}, {"clip": "three", "at": 1}, {"clip": "nine", "at": 3}]}},
        {"name": "Plane", "motion": {"parameterX": "X", "parameterY": "Y", "blend": [
            {"clip": "one", "at": [0, 0]}, {"clip": "three", "at": [1, 0]}, {"clip": "nine", "at": [0, 1]}]}}]}])");
    const struct {
        const char* state;
        Vector2 point;
        float leg;
    } cases[] = {
        {"Line", {-5, 0}, 1}, {"Line", {0.25f, 7}, 1.5f}, {"Line", {2, 0}, 6},  {"Line", {50, 0}, 9},
        {"Plane", {0, 0}, 1}, {"Plane", {0, 1}, 9},       {"Plane", {4, 0}, 3}, {"Plane", {1, 1}, 6},
    };
    for (const auto& [state, point, leg] : cases) {
        animator.Play(state);
        animator.SetFloat("X", point.x);
        animator.SetFloat("Y", point.y);
        Step();
        EXPECT_NEAR(Leg(), leg, 1e-4) << state << " " << point.x << " " << point.y;
    }
}

TEST_F(States, KeepTheClipsOfABlendInStep) {
    SpawnMachine(R"([{"name": "X", "value": 0.5}])", R"([{"states": [{"name": "Move", "motion": {"parameterX": "X",
        "blend": [{"clip": "ramp", "at": 0}, {"clip": "slow-ramp", "at": 1}]}}]}])");
    // Half of one second and half of three make a cycle of two.
    Step(5, 0.1);
    EXPECT_NEAR(Leg(), 0.25f, 1e-4);
}

TEST_F(States, TakeOverridesByKeyWithoutLosingTheirPlace) {
    Animator& animator = SpawnMachine("[]", R"([
        {"states": [{"name": "Body", "wrapMode": "Once", "motion": {"clip": "one", "keys": ["first", "second"]}}]},
        {"mask": "upper", "states": [{"name": "Free"}, {"name": "Wave", "motion": "three"}]}])");
    animator.Play("Body", 0, 0.5f);
    animator.Play("Wave", 1);
    Step(1, 0);
    EXPECT_FLOAT_EQ(Leg(), 1);

    const auto overrides = std::make_shared<ClipOverrides>(animator.stateMachine);
    overrides->Set("second", Clip("ramp"));
    animator.SetController(overrides);
    Step(1, 0.1);
    EXPECT_NEAR(Leg(), 0.6f, 1e-4);
    EXPECT_FLOAT_EQ(Spine(), 3);

    animator.Play("Free", 1);
    animator.speed = 0;
    Step(1, 0.1);
    EXPECT_NEAR(Spine(), 0.6f, 1e-4);
}

TEST_F(States, DampFloatsAndIgnoreWhatTheMachineLacks) {
    Animator& animator = SpawnMachine(R"(["X"])", R"([{"states": [{"name": "Only"}]}])");
    animator.SetFloat("X", 1, 0.1f, 0.1f);
    EXPECT_NEAR(animator.GetFloat("X"), 0.632f, 1e-3);
    animator.SetFloat("X", 2, 0, 0);
    animator.SetFloat("X", std::nanf(""));
    animator.SetFloat("Unknown", 5);
    animator.Play("Unknown");
    animator.Play("Only", 3);
    EXPECT_EQ(animator.GetFloat("X"), 2);
    EXPECT_EQ(animator.GetFloat("Unknown"), 0);
    EXPECT_EQ(animator.CurrentState(), "Only");
}

TEST_F(States, ThatNameWhatDoesNotExistDoNotLoad) {
    for (const char* state : {R"({"transitions": [{"to": "Typo"}]})", R"({"speedParameter": "Typo"})",
                              R"({"motion": {"parameterX": "Typo", "blend": ["one"]}})"}) {
        EXPECT_THAT([&] { SpawnMachine("[]", fmt::format(R"([{{"states": [{}]}}])", state)); },
                    testing::ThrowsMessage<LoadError>(testing::HasSubstr("Typo")));
    }
}

TEST_F(States, KnowHumanoidBonesByNameOrByTable) {
    Animator& animator = SpawnRig<Animator>(R"({"humanoidBones": {"Leg": "LeftUpperLeg"}})");
    EXPECT_EQ(animator.Bone(HumanoidBone::Spine), rig->FindDescendant("rig:spine"));
    EXPECT_EQ(animator.Bone(HumanoidBone::LeftUpperLeg), rig->FindDescendant("Leg"));
    EXPECT_EQ(animator.Bone(HumanoidBone::UpperChest), nullptr);
}

} // namespace
} // namespace Orvane::Engine
