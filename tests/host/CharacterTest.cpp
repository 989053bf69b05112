/*
 * Runs a host with one character, Alice, sends requests as her or as a guest, and judges the reply
 * and the character's state. The fixture supplies a hero class, a skill with rising costs, an
 * attribute and two titles before the game starts. Tests set points, gold or hit points directly,
 * because these decide whether a request is accepted. After a change that takes time, such as a
 * new map or a lost connection, they wait or step the game before reading on.
 */
#include "host/HostTest.h"
#include "network/handlers/IServerUserHandlers.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {
namespace {

class Characters : public HostTest {
protected:
    void SetUp() override {
        AddFiles({
            {"attributes/might.json", R"({"type": "Attribute", "id": "might"})"},
            {"skills/dash.json", R"({"type": "Skill", "id": "dash", "maxLevel": 5, "requirementEachLevels": [
                {"skillPoint": 1, "gold": 10}, {"skillPoint": 2, "gold": 20}]})"},
            {"classes/hero.json", R"({"type": "PlayerCharacter", "id": "hero", "startMap": "maps/field",
                "stats": {"baseStats": {"hp": 100, "weightLimit": 100}}, "skillLevels": [{"skill": "skills/dash", "level": 0}]})"},
            {"titles/brave.json", R"({"type": "PlayerTitle", "id": "brave"})"},
            {"titles/king.json", R"({"type": "PlayerTitle", "id": "king", "isLocked": true})"},
        });
        StartGame();
    }
};

TEST_F(Characters, AttributesAndSkillsArePaidFor) {
    const DataIdRequest might{.dataId = DataIdOf("attributes/might")};
    const DataIdRequest dash{.dataId = DataIdOf("skills/dash")};
    player->SetStatPoint(1);
    player->SetSkillPoint(4);
    player->SetGold(35);
    EXPECT_EQ(Code(Id::IncreaseAttributeAmount, might), NONE);
    EXPECT_EQ(Code(Id::IncreaseAttributeAmount, might), UI_ERROR_NOT_ENOUGH_STAT_POINT);
    EXPECT_EQ(Code(Id::IncreaseSkillLevel), UI_ERROR_INVALID_SKILL_DATA);
    EXPECT_EQ(Code(Id::IncreaseSkillLevel, dash), NONE);
    // The second level has its own price: 1 + 2 points and 10 + 20 gold leave 1 point of 4 and 5
    // gold of 35.
    EXPECT_EQ(Code(Id::IncreaseSkillLevel, dash), NONE);
    EXPECT_EQ(std::pair(player->SkillPoint(), player->Gold()), std::pair(1.0f, 5));
}

TEST_F(Characters, OnlyTheDeadRespawn) {
    player->SetRespawnPosition({8, 0, 0});
    EXPECT_EQ(Code(Id::Respawn), UI_ERROR_NOT_DEAD);
    player->SetCurrentHp(0);
    EXPECT_EQ(Code(Id::Respawn), NONE);
    EXPECT_EQ(player->CurrentHp(), 100);
    EXPECT_NEAR(player->Owner().Position().x, 8, 0.01f);

    player->SetRespawnMapName("cave");
    player->SetCurrentHp(0);
    EXPECT_EQ(Code(Id::Respawn), NONE);
    // The respawn point is now on another map, so the player can be read only after the change is
    // done.
    AwaitPlayer();
    EXPECT_EQ(std::pair(player->CurrentMapName(), player->CurrentHp()), std::pair(std::string("cave"), 100));
}

TEST_F(Characters, OnlyUnlockedTitlesAreOfferedAndTaken) {
    EXPECT_THAT(Ask(Id::AvailableTitles).response.titleIds, testing::ElementsAre(DataIdOf("titles/brave")));
    EXPECT_EQ(Code(Id::SetTitle, {.dataId = DataIdOf("titles/brave")}), NONE);
    // The refused title must not displace the one taken before.
    EXPECT_EQ(Code(Id::SetTitle, {.dataId = DataIdOf("titles/king")}), UI_ERROR_INVALID_DATA);
    EXPECT_EQ(player->TitleDataId(), DataIdOf("titles/brave"));
}

TEST_F(Characters, ItemsAreHandledOnlyWhenTheCharacterIsFreeTo) {
    Give(*player, "items/sword");
    Give(*player, "items/pebble", 2);
    // These refusals carry no message, so Code would give NONE just as for a success; the
    // acknowledgement has to be read too.
    const auto isSilentlyRefused = [](const auto& outcome) {
        return outcome.code == AckResponseCode::Error && outcome.response.message == NONE;
    };
    EXPECT_TRUE(isSilentlyRefused(Ask(Id::SellItem, {.index = 1, .amount = 1})));
    EXPECT_EQ(Code(Id::SwapOrMergeItem), UI_ERROR_INVALID_ITEM_INDEX);
    player->SetCurrentHp(0);
    EXPECT_TRUE(isSilentlyRefused(Ask(Id::EquipWeapon)));
    EXPECT_EQ(player->NonEquipItems().Count(), 2);
    player->SetCurrentHp(1);
    EXPECT_TRUE(Ask(Id::EquipWeapon).IsSuccess());
    // A request for set 5 succeeds but ends at set 0.
    for (const auto [asked, drawn] : {std::pair<uint8_t, uint8_t>{1, 1}, {5, 0}}) {
        EXPECT_TRUE(Ask(Id::SwitchEquipWeaponSet, {.equipWeaponSet = asked}).IsSuccess());
        EXPECT_EQ(player->EquipWeaponSet(), drawn);
    }
}

TEST_F(Characters, OthersSeeTheEquipmentButNotTheBag) {
    Give(*player, "items/sword");
    // Stays in the bag, so that the empty bag Bob gets shows that it was left out.
    Give(*player, "items/pebble");
    Ask(Id::EquipWeapon);
    Guest& bob = AddGuest("Bob");
    const PlayerCharacterDataPtr seen =
        Ask(bob, Id::GetOnlineCharacterData, {.characterId = "Alice"}).response.character;
    EXPECT_EQ(seen->GetEquipWeapons()->rightHand->dataId, DataIdOf("items/sword"));
    EXPECT_TRUE(seen->NonEquipItems().IsEmpty());
    EXPECT_EQ(Code(Id::GetOnlineCharacterData, {.characterId = "nobody"}), UI_ERROR_CHARACTER_NOT_FOUND);
}

TEST_F(Characters, AConnectionWithoutACharacterIsNotLoggedIn) {
    // Alice is already playing, so this guest is turned away but keeps a connection that can still
    // send requests.
    Guest& refused = AddGuest("Alice");
    EXPECT_EQ(Code(refused, Id::CreateParty), UI_ERROR_NOT_LOGGED_IN);
    EXPECT_EQ(Code(refused, Id::GetGuildInfo), UI_ERROR_NOT_LOGGED_IN);
}

TEST_F(Characters, ANamesakeThatLeavesTakesOnlyItsOwnEntry) {
    const PlayerCharacterDataPtr namesake = NewCharacter("Alice");
    // Another id under the same name lets the guest in; the name must keep leading to the host's
    // player, also after the guest's entry is removed.
    namesake->SetId("other");
    Guest& guest = AddGuest({.character = namesake});
    const IServerUserHandlers& users = *manager->ServerUserHandlers();
    EXPECT_EQ(users.TryGetPlayerCharacterByName("Alice"), player.Get());
    guest.client.Stop();
    Step(3);
    EXPECT_EQ(users.TryGetPlayerCharacterByName("Alice"), player.Get());
    EXPECT_FALSE(users.TryGetConnectionId("other"));
}

} // namespace
} // namespace Orvane
