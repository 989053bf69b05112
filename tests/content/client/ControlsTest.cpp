/*
 * Plays the starter game by keys and mouse, with UiDriver feeding the input and StarterGameTest
 * running the world. Both tests finish by stepping until a dialog is open, because talking starts
 * some frames after the input.
 */
#include "control/BasePlayerCharacterController.h"
#include "engine/graphics/Camera.h"
#include "support/StarterGameTest.h"
#include "support/UiDriver.h"
#include "ui/UITypes.h"
#include "world/npc/NpcEntity.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The starter game played with keys and mouse.
class StarterControls : public StarterGameTest, public UiDriver {
public:
    StarterControls() { RegisterUITypes(); }

    ~StarterControls() override {
        World::Reset();
        ResetUI();
    }

    // Play has to come first: at(0) throws when the world holds no NPC.
    static const NpcEntity& Villager() { return *World::FindAll<NpcEntity>().at(0); }
    static bool IsTalking() { return Player().NpcAction()->CurrentNpcDialog(); }
};

TEST_F(StarterControls, KeysWalkAndTalk) {
    Play();
    const Vector3 start = Player().Owner().Position();
    Hold(KeyCode::W);
    StepSeconds(0.5);
    Release(KeyCode::W);
    EXPECT_GT(Math::Distance(Player().Owner().Position(), start), 1.5f);

    GoTo(Villager());
    Press(KeyCode::E);
    EXPECT_TRUE(StepUntil(IsTalking));
}

TEST_F(StarterControls, ClickWalksUpAndTalks) {
    Play();
    GoTo(Villager().Owner().Position() + Vector3(3, 0.5f, -4));
    StepSeconds(1);
    // Aims one unit above the villager's position, at the body instead of the ground under it.
    Click(Vector2(Engine::Camera::Main()->WorldToScreenPoint(Villager().Owner().Position() + Math::UP)));
    EXPECT_TRUE(StepUntil(IsTalking));
}

} // namespace
} // namespace Orvane::Testing
