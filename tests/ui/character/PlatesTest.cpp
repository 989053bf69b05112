/*
 * Adds a guest beside the player and reads the plate found among the guest entity's children.
 * Values are set on the entity and the plate is read only after time has been stepped, so the test
 * shows that the plate follows its entity without being told to.
 */
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "ui/character/CharacterScreenTest.h"
#include "ui/character/plates/UICharacterEntity.h"
#include "ui/character/plates/UIPlayerCharacterEntityGuild.h"

namespace Orvane::Testing {
namespace {

/// The plates over the heads of other players.
class Plates : public CharacterScreenTest {
protected:
    Plates() { Load(R"({"nonOwningCharacterUI": "ui/hud/plate-player"})"); }
};

TEST_F(Plates, AnotherPlayersPlateShowsItsLevelManaAndNoGuildOrCastWhenItHasNone) {
    BasePlayerCharacterEntity& bob = *AddGuest("Bob").entity;
    bob.Teleport(player->Owner().Position() + Vector3(3, 0, 0), {});
    StepSeconds(0.6);
    UICharacterEntity* plate = bob.Owner().FindInChildren<UICharacterEntity>();
    ASSERT_TRUE(plate);
    ASSERT_TRUE(plate->uiTextLevel && plate->uiGageMp.imageGage && plate->uiSkillCastContainer);
    EXPECT_TRUE(plate->CacheCanvas().IsEnabled());
    EXPECT_EQ(plate->uiTextLevel->GetText(), "Lv: 1");

    bob.SetLevel(7);
    // The maximum is read after the level is set, so the half is taken of the maximum at level 7.
    bob.SetCurrentMp(bob.MaxMp() / 2);
    StepSeconds(0.6);
    EXPECT_EQ(plate->uiTextLevel->GetText(), "Lv: 7");
    // A full gage is 1, so half the mana fills it to about 0.5; the tolerance leaves room for a
    // half that is not exact.
    EXPECT_NEAR(plate->uiGageMp.imageGage->FillAmount(), 0.5, 0.05);
    EXPECT_FALSE(plate->uiSkillCastContainer->IsActive()) << "nothing is being cast";

    auto* guild = bob.Owner().FindInChildren<UIPlayerCharacterEntityGuild>();
    ASSERT_TRUE(guild && guild->textGuildName);
    EXPECT_FALSE(guild->textGuildName->Owner().IsActive()) << "Bob is in no guild";
}

} // namespace
} // namespace Orvane::Testing
