/*
 * Runs the same checks on two ways of showing a 2D character: a model that plays sprite frames
 * itself and one that works through a state machine. Each back end supplies pieces of JSON, from
 * which the fixture writes small clips and spawns a character. The tests then pose it, let time
 * run and read the name of the sprite on show, which tells both the clip and its frame.
 */
#include "ModelTest.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteView.h"

namespace Orvane::Testing {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

struct SpriteBackEnd {
    std::string_view model;
    /// What makes an asset a clip of two frames a second that this model plays.
    std::string_view clip;
    std::string_view settings;
    // Another component for the same object, with its own trailing comma because more JSON
    // follows; empty when the model needs none.
    std::string_view player;
};

constexpr SpriteBackEnd FRAME_PLAYER{"CharacterModel2D",
                                     R"("type": "AnimationClip2D", "framesPerSec": 2, "loop": false)",
                                     R"("spriteRenderer": "@.", "sprintAnimation2D": {"down": "run"})", ""};
constexpr SpriteBackEnd SPRITE_MACHINE{
    "AnimatorCharacterModel2D", R"("type": "AnimationClip", "framesPerSecond": 2)",
    R"("runAnimation2D": {"down": "run"})",
    R"("Animator": {"stateMachine": "animation/character-2d", "alwaysPose": true},)"};

class Every2DModel : public ModelTest, public testing::WithParamInterface<SpriteBackEnd> {
protected:
    Every2DModel() {
        const SpriteBackEnd& backEnd = GetParam();
        // Two frames at two a second make each clip one second long, which the timings below rely
        // on. The files come before the spawn, whose settings name them.
        for (const char* name : {"stand", "stand-up", "walk", "walk-left", "run", "hit", "chant", "die"}) {
            AddFiles({{fmt::format("{}.json", name), fmt::format(R"({{{1}, "frames": [
                {{"type": "Sprite", "assetName": "{0} 1"}}, {{"type": "Sprite", "assetName": "{0} 2"}}]}})",
                                                                 name, backEnd.clip)}});
        }
        SpawnModel(fmt::format(R"("SpriteView": {{}}, {} "{}": {{{},
            "idleAnimation2D": {{"down": "stand", "up": "stand-up"}},
            "moveAnimation2D": {{"down": "walk", "left": "walk-left"}},
            "deadAnimation2D": {{"down": "die"}},
            "defaultSkillCastAnimation2D": {{"down": "chant"}},
            "defaultAttackAnimation2D": {{"down": "hit", "multiHitTriggerDurationRates": [0.25, 0.75], "extraDuration": 0.5}},
            "weaponAnimations2D": [{{"weaponType": "swords", "leftHandAttackAnimation": {{"down": "run", "triggerDurationRate": 0.5}}}}]}})",
                               backEnd.player, backEnd.model, backEnd.settings));
    }

    std::string Picture() const {
        const Engine::Sprite* sprite = body->GetComponent<Engine::SpriteView>()->sprite;
        return std::string(sprite ? sprite->Name() : "");
    }
};

INSTANTIATE_TEST_SUITE_P(BackEnds, Every2DModel, testing::Values(FRAME_PLAYER, SPRITE_MACHINE),
                         [](const auto& info) { return std::string(info.param.model); });

TEST_P(Every2DModel, FacesAndMoves) {
    using Extra = ExtraMovementState;
    // The run animation has only a down clip, so sprinting to the left falls back to walk-left.
    // Both diagonals pick the vertical picture, even (-0.8, -0.6), where the sideways part is
    // larger.
    const struct {
        MovementState state;
        Extra extra;
        Vector2 direction;
        // The space at the end keeps "stand " from matching "stand-up 1".
        const char* picture;
    } cases[] = {
        {STANDING, Extra::None, {0, -1}, "stand "},     {STANDING, Extra::None, {0.7f, 0.7f}, "stand-up "},
        {RUNNING, Extra::IsWalking, {0, -1}, "walk "},  {RUNNING, Extra::None, {-0.8f, -0.6f}, "walk "},
        {RUNNING, Extra::IsSprinting, {0, -1}, "run "}, {RUNNING, Extra::IsSprinting, {-1, 0}, "walk-left "},
    };
    for (const auto& [state, extra, direction, picture] : cases) {
        fedDirection = direction;
        RunAs(state, 0.2, extra);
        EXPECT_THAT(Picture(), StartsWith(picture));
    }
}

TEST_P(Every2DModel, AttacksCastsAndDies) {
    RunAs(RUNNING, 1.2);
    model->PlayActionAnimation(AnimActionType::AttackRightHand, 0, 0);
    // The attack takes 1 + 0.5 = 1.5 seconds and changes frame at 0.5: 0.3 shows the first, 0.8
    // the second, and 2.0 is past the end.
    Run(0.3);
    EXPECT_EQ(Picture(), "hit 1");
    Run(0.5);
    EXPECT_EQ(Picture(), "hit 2");
    Run(1.2);
    EXPECT_THAT(Picture(), StartsWith("walk "));

    model->PlaySkillCastClip(IdOf("bolt"), 2);
    Run(1.8);
    EXPECT_THAT(Picture(), StartsWith("chant "));

    // The cast's routine ends while the character is dying.
    model->SetIsDead(true);
    Run(0.1);
    EXPECT_EQ(Picture(), "die 1");
    // Now 0.6 seconds after death. The cast ends at 0.2, and a clip restarted by that would be
    // only 0.4 in, still on die 1.
    Run(0.5);
    EXPECT_EQ(Picture(), "die 2");
    // Now 2.2 seconds after death: a looping clip would be at 0.2 and back on die 1.
    Run(1.6);
    EXPECT_EQ(Picture(), "die 2");
}

TEST_P(Every2DModel, TimesTheClipOfTheWayItFaces) {
    const ActionTiming attack = model->GetRandomRightHandAttackAnimation(0, 42);
    EXPECT_TRUE(attack.found);
    // Each value is the wait since the hit before: 0.25 of one second, then 0.75 - 0.25 = 0.5.
    EXPECT_THAT(attack.triggerDurations, ElementsAre(0.25f, 0.5f));
    EXPECT_EQ(attack.totalDuration, 1.5f);

    EXPECT_THAT(model->GetLeftHandAttackAnimation(IdOf("swords"), 0).triggerDurations, ElementsAre(0.5f));
    EXPECT_FALSE(model->GetRightHandAttackAnimation(IdOf("swords"), 0).found) << "a set does not fall back";
    EXPECT_FALSE(model->GetRightHandReloadAnimation(0).found);
    // The attack has only a down clip, and its timing, unlike the movement pictures, does not fall
    // back when the character faces sideways.
    model->SetMovementState(STANDING, {}, {1, 0}, false);
    EXPECT_FALSE(model->GetRightHandAttackAnimation(0, 0).found);
}

} // namespace
} // namespace Orvane::Testing
