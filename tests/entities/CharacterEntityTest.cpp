/*
 * Plays a character entity in a running game and checks what the server makes of its requests. The
 * fixture adds its data files, starts the game and lets it settle; each test then calls the
 * player's server methods, steps the world and reads the outcome from the player's state. Requests
 * take effect only as the world steps, so a result is read after stepping.
 */
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "records/rules/CharacterDataExtensions.h"
#include "support/GameTest.h"
#include "world/loot/ItemDropEntity.h"

namespace Orvane {
namespace {

class CharacterEntityTest : public Testing::GameTest {
public:
    void SetUp() override {
        AddFiles({
            {"items/potion.json", R"({"type": "PotionItem", "maxStack": 10, "useItemCooldown": 2})"},
            {"monsters/wolf.json", R"({"type": "MonsterCharacter", "characteristic": "Aggressive", "visualRange": 10,
                "stats": {"baseStats": {"hp": 30, "moveSpeed": 5, "atkSpeed": 1, "accuracy": 100}},
                "damageInfo": {"hitDistance": 2, "hitFov": 180}, "damageAmount": {"amount": {"baseAmount": 40}}})"},
            {"entities/wolf.json", R"({"components": {
                "NetIdentity": {}, "CapsuleMover": {"center": [0, 1, 0]}, "CharacterModel2D": {},
                "CharacterControllerEntityMovement": {}, "MonsterActivityComponent": {"maxDistanceFromSpawnPoint": 20},
                "MonsterCharacterEntity": {"characterDatabase": "monsters/wolf"}}})"},
            {"entities/drop.json", R"({"components": {"NetIdentity": {}, "SphereCollider": {"isTrigger": true},
                "ItemDropEntity": {}}})"},
        });
        // The doubled braces are literal ones for fmt. The layer is read here, during SetUp, so a
        // derived fixture can still choose another in its constructor.
        StartGame(fmt::format(R"({{"itemDropEntityPrefab": "entities/drop", "pickUpItemDistance": 3,
            "playingLayer": {},
            "worldmapDestinations": [{{"reqGold": 50, "reqLevel": 1, "warpToMapInfo": "maps/cave",
                                      "warpToPosition": [5, 0, 5]}}]}})",
                              playingLayer));
        StepSeconds(0.5);
    }

    /// Where the host draws its own character: by default where it draws everybody's.
    int playingLayer = 17;

    int32_t Held(std::string_view item) const { return CountNonEquipItems(*player, DataIdOf(item)); }
};

TEST_F(CharacterEntityTest, AMonsterNoticesChasesAndKillsAPlayerOnce) {
    int deaths = 0;
    player->onDead.Add([&] { ++deaths; });
    // At 8 units the player is inside the wolf's visual range of 10 but outside its hit distance
    // of 2, so the wolf has to walk before it can strike.
    SceneObject* wolf = Instantiate(*Assets::Load<SceneObject>("entities/wolf"), {8, 0, 0}, Quaternion());
    manager->Objects().Spawn(*wolf->GetComponent<BaseMonsterCharacterEntity>());

    ASSERT_TRUE(StepUntil([&] { return player->IsDead(); }, 10)) << player->CurrentHp();
    EXPECT_LT(glm::distance(wolf->Position(), player->Owner().Position()), 3);
    // Long enough for more attacks, which must not raise onDead again on a dead player.
    StepSeconds(3);
    EXPECT_EQ(deaths, 1);
}

/// The host draws its own character on a layer of its own.
class OwnLayerTest : public CharacterEntityTest {
public:
    OwnLayerTest() { playingLayer = 20; }
};

TEST_F(OwnLayerTest, AMonsterFindsTheHostsOwnCharacter) {
    // Without this check the test could pass on the shared layer and prove nothing new.
    ASSERT_EQ(player->Owner().Layer(), 20);
    SceneObject* wolf = Instantiate(*Assets::Load<SceneObject>("entities/wolf"), {8, 0, 0}, Quaternion());
    manager->Objects().Spawn(*wolf->GetComponent<BaseMonsterCharacterEntity>());

    EXPECT_TRUE(StepUntil([&] { return player->IsDead(); }, 10)) << player->CurrentHp();
}

TEST_F(CharacterEntityTest, TheWorldMapTakesOnlyWhereItOffersAndAtItsPrice) {
    // Enough gold for the price of 50, so a refusal below cannot come from an empty purse.
    player->SetGold(120);
    const BaseMapInfo* cave = Assets::Load<BaseMapInfo>("maps/cave");
    const struct {
        int32_t gold;
        int32_t level;
        // Each row departs from the offered destination in one value: the price, the level or the
        // position.
        Vector3 position;
    } forged[] = {{0, 1, {5, 0, 5}}, {50, 0, {5, 0, 5}}, {50, 1, {90, 0, 90}}};
    for (const auto& [gold, level, position] : forged) {
        player->CallServerTeleportWorldmap(gold, level, cave, position);
        StepSeconds(1);
        EXPECT_EQ(Engine::Scenes::Current(), "field");
        EXPECT_EQ(player->Gold(), 120);
    }

    EXPECT_TRUE(player->CallServerTeleportWorldmap(50, 1, cave, {5, 0, 5}));
    ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "cave"; }));
    AwaitPlayer();
    EXPECT_EQ(player->Gold(), 70);
    EXPECT_LT(Math::Distance(player->Owner().Position(), Vector3(5, 0, 5)), 0.5f);
}

TEST_F(CharacterEntityTest, WhatIsDroppedCanBePickedUpOnce) {
    Give(*player, "items/pebble", 5);
    // Only the last request is valid. The others ask for a negative amount, more than the 5 held,
    // an empty slot and a negative slot, so 5 - 2 = 3 pebbles and a single drop remain.
    for (const auto& [index, amount] : {std::pair{0, -1}, {0, 6}, {1, 1}, {-1, 1}, {0, 2}})
        player->CallServerDropItem(index, amount);
    StepSeconds(0.5);
    EXPECT_EQ(Held("items/pebble"), 3);
    const std::vector<ItemDropEntity*> drops = World::FindAll<ItemDropEntity>();
    ASSERT_EQ(drops.size(), 1u);

    // The id is copied out first, so that the second request does not need the drop to exist any
    // more.
    const uint32_t objectId = drops[0]->ObjectId();
    player->CallServerPickupItem(objectId);
    player->CallServerPickupItem(objectId);
    StepSeconds(0.5);
    EXPECT_EQ(Held("items/pebble"), 5);
}

TEST_F(CharacterEntityTest, AnItemWaitsForItsCooldown) {
    Give(*player, "items/potion", 5);
    // The cooldown is 2 seconds and the uses come 1.5 apart: the first leaves 4, the second at 1.5
    // is refused, and the third at 3.0 leaves 3.
    for (const int32_t left : {4, 4, 3}) {
        player->CallServerUseItem(0);
        StepSeconds(1.5);
        EXPECT_EQ(Held("items/potion"), left);
    }
}

TEST_F(CharacterEntityTest, AHotkeyIsReplacedByItsIdAndKeptWhenCleared) {
    player->CallServerAssignHotkey("1", HotkeyType::Item, "potion");
    player->CallServerAssignHotkey("1", HotkeyType::None, "");
    player->CallServerAssignHotkey(std::string(1000, 'x'), HotkeyType::Item, "potion");
    Step(5);
    // The cleared key keeps its entry with the type None, and the key of 1000 characters is
    // refused, so one entry is left.
    ASSERT_EQ(player->Hotkeys().Count(), 1);
    EXPECT_EQ(player->Hotkeys()[0]->type, HotkeyType::None);
}

} // namespace
} // namespace Orvane
