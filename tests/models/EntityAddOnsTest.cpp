/*
 * Boots the game with a hero assembled for each test and watches add-ons that follow the entity's
 * movement, health, pitch and party. A test gives StartWith the components it needs, which go into
 * the hero's file before the game starts. Pose then sets a movement state that stays in force
 * until the next Pose, and lets time run. Results are read from the scene and the mixer: heights,
 * bone positions, active marks and voices.
 */
#include "core/audio/AudioManager.h"
#include "engine/audio/Mixer.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/scene/Application.h"
#include "entities/models/CharacterDeathSoundComponent.h"
#include "entities/models/CharacterFootstepSoundComponent.h"
#include "entities/movement/CharacterControllerEntityMovement.h"
#include "support/GameTest.h"
#include "support/Tones.h"

namespace Orvane::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Reports the state that a test asks for, which spares every test a pond.
class PosedMovement : public CharacterControllerEntityMovement {
public:
    MovementState state = MovementState::IsGrounded;
    ExtraMovementState extraState = ExtraMovementState::None;

    MovementState GetMovementState() const override { return state; }
    ExtraMovementState GetExtraMovementState() const override { return extraState; }
};

class EntityAddOns : public GameTest {
protected:
    // Takes the JSON of further components, separated by commas but without one at the end. The
    // movement type is registered first because the file names it. The custom clip holds Eye at x
    // = 1 for its whole second, which the fidget test looks for.
    void StartWith(std::string_view components) {
        Engine::Types::Register<PosedMovement>();
        AddFiles({{"entities/hero.json", fmt::format(R"({{"components": {{
                "NetIdentity": {{}}, "CapsuleMover": {{}}, "PosedMovement": {{}}, "Animator": {{"alwaysPose": true}},
                "PlayableCharacterModel": {{"customAnimations": [{{"clip": {{"type": "AnimationClip", "tracks": [
                    {{"bone": "Eye", "keys": [[0, 1], [1, 1]]}}]}}}}]}},
                "PlayerCharacterEntity": {{"characterDatabases": ["classes/hero"]}}, {}}},
            "children": [{{"name": "Eye"}}, {{"name": "UpperChest"}}, {{"name": "Marks", "children": [
                {{"name": "Own"}}, {{"name": "Party"}}, {{"name": "Enemy"}}]}}]}})",
                                                     components)}});
        StartGame();
    }

    void Pose(MovementState state, ExtraMovementState extraState, double seconds) {
        auto& movement = *player->GetComponent<PosedMovement>();
        movement.state = state;
        movement.extraState = extraState;
        StepSeconds(seconds);
    }

    /// How often a clip that is longer than the test has started since the last call.
    static int TakeSounds(const Engine::AudioClip* clip) {
        const auto isIt = [&](const Engine::Voice& voice) { return voice.clip.Get() == clip; };
        // Taking the voices out while counting them makes the next count start from zero.
        return static_cast<int>(std::erase_if(Engine::Mixer::Get().voices, isIt));
    }

    static std::vector<std::string> MarksOf(const BaseGameEntity& entity) {
        std::vector<std::string> names;
        for (const SceneObject* mark : entity.Owner().FindChild("Marks")->Children()) {
            if (mark->IsActiveSelf())
                names.push_back(mark->Name());
        }
        return names;
    }

    static constexpr MovementState STANDING = MovementState::IsGrounded;
    static constexpr MovementState RUNNING = MovementState::IsGrounded | MovementState::Forward;
    static constexpr MovementState SWIMMING = MovementState::IsUnderWater | MovementState::Forward;
};

TEST_F(EntityAddOns, TheCapsuleAndTheEyeFollowTheStanceIntoWaterAndOut) {
    StartWith(R"("MovementColliderAdjustment": {
            "standSettings": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
            "crouchSettings": {"radius": 0.3, "height": 1.2, "center": [0, 0.6, 0]},
            "swimSettings": {"radius": 0.3, "height": 0.8, "center": [0, 0.4, 0]}},
        "MovementTransformAdjustment": {"targetTransform": "@UpperChest",
            "standSettings": [0, 1.7, 0], "crouchSettings": [0, 1.1, 0], "swimSettings": [0, 0.7, 0]})");
    using enum ExtraMovementState;
    // The order matters: the hero goes into the water crouching and comes out still crouching, so
    // the swim settings must win in the water and the crouch settings must return afterwards.
    const std::tuple<MovementState, ExtraMovementState, float> cases[] = {
        {STANDING, IsCrouching, 1.2f}, {SWIMMING, IsCrouching, 0.8f}, {STANDING, IsCrouching, 1.2f},
        {SWIMMING, IsCrouching, 0.8f}, {SWIMMING, None, 0.8f},        {RUNNING, IsSprinting, 1.8f},
    };
    for (const auto& [state, extraState, height] : cases) {
        Pose(state, extraState, 0.4);
        EXPECT_FLOAT_EQ(player->GetComponent<Engine::CapsuleMover>()->Height(), height);
        // Each transform setting sits 0.1 below the matching collider height, such as 1.7 for 1.8.
        EXPECT_NEAR(player->Owner().FindChild("UpperChest")->LocalPosition().y, height - 0.1f, 1e-4);
    }
}

TEST_F(EntityAddOns, StepsSoundOnTheGroundAndADeathOnce) {
    StartWith(R"("CharacterFootstepSoundComponent": {"settingType": "Master"}, "CharacterDeathSoundComponent": {})");
    Engine::Application::SetHasGraphics(true);
    Engine::AudioClip* step = MakeTone(5);
    Engine::AudioClip* cry = MakeTone(5);
    auto& footsteps = *player->GetComponent<CharacterFootstepSoundComponent>();
    footsteps.soundData = {{step}};
    // Scaled by the hero's speed multiplier so that a step comes every 0.35 seconds whatever its
    // value: 0.35, 0.7 and 1.05 fall within 1.2 and give 3.
    footsteps.stepDelay = 0.35f * player->MoveAnimationSpeedMultiplier();
    EXPECT_TRUE(footsteps.MigrateSettings());
    // The first call had settings to carry over; a repeat finds nothing left to change and says
    // so.
    EXPECT_FALSE(footsteps.MigrateSettings());
    player->GetComponent<CharacterDeathSoundComponent>()->soundData = {{cry}};

    // Forward alone is movement in the air, so it is as silent as standing and swimming.
    const std::pair<MovementState, int> cases[] = {
        {RUNNING, 3}, {STANDING, 0}, {MovementState::Forward, 0}, {SWIMMING, 0}};
    for (const auto& [state, steps] : cases) {
        Pose(state, ExtraMovementState::None, 1.2);
        EXPECT_EQ(TakeSounds(step), steps);
    }
    // With effects switched off no voice starts at all, as opposed to one playing at zero volume.
    AudioManager::Singleton()->sfxVolumeSetting.SetIsOn(false);
    Pose(RUNNING, ExtraMovementState::None, 1.2);
    EXPECT_EQ(TakeSounds(step), 0);

    player->SetCurrentHp(0);
    // Long enough dead to show that the cry does not start again on later steps.
    StepSeconds(0.5);
    EXPECT_EQ(TakeSounds(cry), 1);
}

TEST_F(EntityAddOns, TheChestFollowsTheAimInTheStancesThatAllowIt) {
    StartWith(R"("CharacterPitchIK": {"axis": "X", "enableWhileSwiming": false})");
    const SceneObject& chest = *player->Owner().FindChild("UpperChest");
    player->SetPitch(36);
    Pose(RUNNING, ExtraMovementState::None, 0.5);
    EXPECT_NEAR(chest.LocalEulerAngles().x, 36, 0.1);

    // Pitch and stance change together: an add-on still at work would turn the chest to 18, and
    // one that reset it would give 0. Staying at 36 shows that it just stops turning the bone.
    player->SetPitch(18);
    Pose(SWIMMING, ExtraMovementState::None, 0.5);
    EXPECT_NEAR(chest.LocalEulerAngles().x, 36, 0.1);
}

TEST_F(EntityAddOns, AnIdleEntityFidgetsUntilItMoves) {
    StartWith(R"("PlayCustomAnimationAfterIdle": {"delayAfterIdle": 2})");
    const auto isFidgeting = [&] { return player->Owner().FindChild("Eye")->LocalPosition().x > 0.5f; };
    Pose(RUNNING, ExtraMovementState::None, 3);
    // The 3 seconds of running do not count as idling. The clip starts after 2 idle seconds and
    // lasts one, so 1.8 is still and 2.5 moves. The next delay counts from the clip's end at 3, so
    // 4.8 is still and 5.5 moves.
    const std::pair<double, bool> moments[] = {{1.8, false}, {0.7, true}, {2.3, false}, {0.7, true}};
    for (const auto& [seconds, fidgets] : moments) {
        Pose(STANDING, ExtraMovementState::None, seconds);
        EXPECT_EQ(isFidgeting(), fidgets);
    }
}

TEST_F(EntityAddOns, MarksFollowThePlayersPartyWithinTheirRange) {
    StartWith(R"("CharacterAllianceIndicator": {"owningIndicator": "@Own", "partyMemberIndicator": "@Party",
        "enemyIndicator": "@Enemy", "updateWithinRange": 10})");
    BasePlayerCharacterEntity& other = *AddGuest("Bob").entity;
    StepSeconds(5.1);
    EXPECT_THAT(MarksOf(*player), ElementsAre("Own"));
    // The guest is neither the player's own entity nor in its party nor an enemy, so no mark is
    // active.
    EXPECT_THAT(MarksOf(other), IsEmpty());

    other.SetPartyId(4);
    player->SetPartyId(4);
    Step(3);
    EXPECT_THAT(MarksOf(other), ElementsAre("Party"));

    // A distance of 15 is beyond the range of 10, so the mark goes although the party is
    // unchanged.
    player->Teleport({15, 0, 0}, {});
    StepSeconds(5.1);
    EXPECT_THAT(MarksOf(other), IsEmpty());
}

} // namespace
} // namespace Orvane::Testing
