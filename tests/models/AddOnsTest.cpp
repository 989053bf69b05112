/*
 * Exercises add-ons that adjust a character model: the aiming pitch, the tilt of the root bone on
 * a slope, and the components that set sockets. The pitch comes straight from a static function,
 * while the other two work on spawned objects.
 */
#include "ModelTest.h"
#include "models/ContainerSetters.h"
#include "models/addons/CharacterPitchIK.h"

namespace Orvane::Testing {
namespace {

class AddOns : public ModelTest {};

TEST_F(AddOns, ThePitchIsLimitedAndApproachedGradually) {
    const auto pitchOf = [](float pitch, Quaternion previous, float lerpDamping) {
        return Math::ToEuler(CharacterPitchIK::CalculatePitchRotation(pitch, 0.02f, previous, CharacterPitchIK::Axis::X,
                                                                      {}, true, lerpDamping, 30))
            .x;
    };
    // Angles wrap at 360: 300 is -60, which the limit of 30 turns into -30, read back as 330,
    // while 350 is -10 and passes.
    for (const auto& [pitch, expected] : {std::pair(45.0f, 30.0f), {300, 330}, {350, 350}, {10, 10}})
        EXPECT_NEAR(pitchOf(pitch, {}, 0), expected, 1e-2);
    // A damping of 25 over 0.02 covers 25 * 0.02 = 0.5 of the way, so 20 gives 10.
    EXPECT_NEAR(pitchOf(20, {}, 25), 10, 1e-2);
    // All zeros is no rotation to start from, so the full 20 comes back at once.
    EXPECT_NEAR(pitchOf(20, Quaternion(0, 0, 0, 0), 25), 20, 1e-2);
}

TEST_F(AddOns, TheRootBoneTiltsToTheSlopeAndRightsItselfInTheAir) {
    Spawn(R"({"rotation": [0, 0, 30], "components": {"BoxCollider": {"size": [10, 0.2, 10]}}})");
    SceneObject* beast = Spawn(R"({"template": "rig", "position": [0, 0.5, 0], "rotation": [0, 90, 0],
        "components": {"CharacterAlignOnGround": {"rootBoneTransform": "@Hips"}}})");
    const SceneObject& hips = *beast->FindChild("Hips");
    StepSeconds(1);
    // Only the up axes are compared, since the beast keeps its own heading of 90.
    EXPECT_LT(Math::Distance(hips.Up(), Math::Euler(0, 0, 30) * Math::UP), 1e-2);

    beast->SetPosition({0, 3, 0});
    StepSeconds(1);
    EXPECT_LT(Math::Angle(hips.Rotation(), beast->Rotation()), 0.5f);
}

TEST_F(AddOns, ASetterReplacesTheSocketOnItsObjectOrAddsOne) {
    SpawnModel(fmt::format(R"("CharacterModel2D": {{{}}})", SOCKETS));
    body->FindDescendant("Right")->AddComponent<EffectContainerSetter>()->ApplyToCharacterModel(model);
    body->FindDescendant("Leg")->AddComponent<EquipmentContainerSetter>()->ApplyToCharacterModel(model);
    EXPECT_EQ(model->effectContainers.size(), 2u);
    EXPECT_EQ(model->effectContainers.front().effectSocket, "Right");
    EXPECT_EQ(model->equipmentContainers.back().equipSocket, "Leg");
}

} // namespace
} // namespace Orvane::Testing
