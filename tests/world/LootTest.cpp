/*
 * Tests how loot reaches the ground, the bag and the pools, and how spawn areas keep the world
 * filled. The fixture writes the shared files in its constructor, so a test can still add a scene
 * of its own before Start loads the world. Items then come from direct drops, corpses or chopped
 * trees, and the tests take them through the player's server calls, checking the message and what
 * is owned after each. Time is moved on by hand to pass reservations, expiry and respawn delays.
 */
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "support/PhysicsTest.h"
#include "world/WorldTest.h"
#include "world/areas/HarvestableSpawnArea.h"
#include "world/areas/ItemDropSpawnArea.h"
#include "world/loot/HarvestableEntity.h"
#include "world/loot/ItemDropEntity.h"
#include "world/loot/ItemsContainerEntity.h"

namespace Orvane {
namespace {

using enum UITextKeys;

class Loot : public WorldTest {
protected:
    // The axe loses 9 damage with each level, so level 1 strikes for 10 and level 2 for 1. The oak
    // doubles that, and gives 0.25 wood and 3 experience for each point. The small pools make it
    // certain that a drop or corpse is soon used again.
    Loot() {
        AddFiles({
            {"entities/corpse.json",
             R"({"components": {"NetIdentity": {"poolingSize": 1}, "ItemsContainerEntity": {}}})"},
            {"entities/pile.json", R"({"components": {"NetIdentity": {"poolingSize": 4}, "ItemDropEntity": {
                "randomItems": [{"item": "items/wood", "minAmount": 2, "maxAmount": 2, "dropRate": 0.0001}]}}})"},
            {"items/axe.json", R"({"type": "WeaponItem", "weaponType": "weapon-types/sword",
                "harvestDamageAmount": {"baseAmount": 10, "amountIncreaseEachLevel": -9}})"},
            {"harvest/oak.json", R"({"type": "Harvestable", "expPerDamage": 3, "harvestEffectivenesses": [
                {"weaponType": "weapon-types/sword", "damageEffectiveness": 2,
                 "items": [{"item": "items/wood", "amountPerDamage": 0.25, "randomWeight": 1}]}]})"},
            {"entities/oak.json", R"({"components": {"NetIdentity": {}, "BoxCollider": {},
                "HarvestableEntity": {"harvestable": "harvest/oak", "maxHp": 42}}})"},
        });
    }

    // Replaces the field scene, so it must be called before Start. The box under the object is 1
    // high and centred at -0.5, which puts the ground at height 0.
    static void PutInField(std::string_view object) {
        AddFiles({{"scenes/field.json", fmt::format(R"({{"type": "Scene", "children": [
            {{"components": {{"BoxCollider": {{"center": [0, -0.5, 0], "size": [40, 1, 40]}}}}}}, {}]}})",
                                                    object)}});
    }

    static CharacterItemPtr Wood(int32_t amount) { return CharacterItem::Create(DataIdOf("items/wood"), 1, amount); }

    // Leaves a corpse of the player with no looters named. The long default duration keeps it from
    // expiring during a test, while the pooling test passes 1 to have it gone quickly.
    ItemsContainerEntity* DropCorpse(std::vector<CharacterItemPtr> items, float appearDuration = 60) {
        return ItemsContainerEntity::DropItems(Assets::Load<ItemsContainerEntity>("entities/corpse"), *player,
                                               RewardGivenType::PlayerDead, items, {}, appearDuration);
    }

    void Chop(HarvestableEntity& tree, int32_t axeLevel = 1) {
        tree.ApplyDamage(
            {.instigator = player->GetInfo(), .weapon = CharacterItem::Create(DataIdOf("items/axe"), axeLevel)});
    }

    UITextKeys PickUp(const ItemDropEntity& drop) {
        player->CallServerPickupItem(drop.ObjectId());
        return Message();
    }
};

TEST_F(Loot, ADropWaitsForItsLootersAndIsTakenOnce) {
    Start();
    const std::string looters[] = {"Bob"};
    // Reserved for Bob, so the player is refused at first and may take it only after the five
    // seconds stepped below.
    ItemDropEntity* drop = ItemDropEntity::DropItem(*player, RewardGivenType::KillMonster, Wood(3), looters);
    // Keeps the drop in the world for a while after it is taken, so that the second attempt names
    // an object that still exists and is refused because the loot is gone.
    drop->destroyDelay = 5;
    EXPECT_NEAR(drop->Owner().Position().y, 0, 1e-3f);
    EXPECT_EQ(PickUp(*drop), UI_ERROR_NOT_ABLE_TO_LOOT);
    StepSeconds(5);
    Move(*player, {20, 0, 0});
    EXPECT_EQ(PickUp(*drop), UI_ERROR_CHARACTER_IS_TOO_FAR);
    Move(*player, {});
    EXPECT_EQ(PickUp(*drop), NONE);
    EXPECT_EQ(PickUp(*drop), UI_ERROR_NOT_ABLE_TO_LOOT);
    EXPECT_EQ(Owned("items/wood"), 3);
}

TEST_F(Loot, WhatDoesNotFitStaysOnTheGroundUntilItExpires) {
    // The single slot is filled by the sword, so the wood from the chop falls to the ground and
    // cannot be picked up either. After its two seconds it disappears.
    Start(R"(, "inventorySystem": "LimitSlots", "baseSlotLimit": 1, "itemAppearDuration": 2)");
    Give(*player, "items/sword");
    Chop(*Put<HarvestableEntity>("entities/oak", {0, 0, 1.1f}));
    ASSERT_EQ(Spawned<ItemDropEntity>().size(), 1);
    EXPECT_EQ(PickUp(*Spawned<ItemDropEntity>()[0]), UI_ERROR_WILL_OVERWHELMING);
    StepSeconds(2);
    EXPECT_TRUE(Spawned<ItemDropEntity>().empty());
}

// The same pooled object serves in turn as a dropped sword, an area's pile and a sword again. The
// comparisons with copy prove the reuse, without which the test would say nothing about leftovers.
TEST_F(Loot, APooledDropForgetsWhatItWasLast) {
    PutInField(
        R"({"components": {"ItemDropSpawnArea": {"prefab": "entities/pile", "amount": 0, "randomRadius": 0.5}}})");
    Start();
    auto* pile = Assets::Load<ItemDropEntity>("entities/pile");
    const auto dropSword = [&] {
        return ItemDropEntity::DropItem(pile, *player, RewardGivenType::PlayerDrop,
                                        CharacterItem::Create(DataIdOf("items/sword")), {}, 1);
    };
    const ItemDropEntity* copy = dropSword();
    StepSeconds(1.1);
    // The area has an amount of 0, so it spawns nothing until asked here. The pile must hold its
    // own 2 wood and not the sword from before.
    World::Find<ItemDropSpawnArea>()->Spawn(pile, 1, 0);
    StepSeconds(2);
    ASSERT_THAT(Spawned<ItemDropEntity>(), testing::ElementsAre(copy));
    PickUp(*copy);
    EXPECT_EQ(std::pair(Owned("items/wood"), Owned("items/sword")), std::pair(2, 0));

    ASSERT_EQ(dropSword(), copy);
    PickUp(*copy);
    // Two drops have been taken by now, one from the area and one from a player. Just one comes
    // back, so the object has forgotten that it once belonged to the area.
    StepSeconds(6);
    EXPECT_EQ(Spawned<ItemDropEntity>().size(), 1) << "Only the area's own drop comes back";
}

TEST_F(Loot, AContainerGivesPartsOfStacksAndGoesWhenEmpty) {
    Start();
    const ItemsContainerEntity* corpse = DropCorpse({Wood(5), CharacterItem::Create(DataIdOf("items/sword"))});
    // There are two stacks, so index 2 is out of range, and 6 is more than the 5 wood. Taking 2
    // leaves 3, and an amount of -1 takes the whole stack, here the sword. One stack remains.
    const std::tuple<int, int, UITextKeys> attempts[] = {
        {2, 1, UI_ERROR_INVALID_ITEM_INDEX}, {0, 6, UI_ERROR_NOT_ENOUGH_ITEMS}, {0, 2, NONE}, {1, -1, NONE}};
    for (const auto& [index, amount, message] : attempts) {
        player->CallServerPickupItemFromContainer(corpse->ObjectId(), index, amount);
        EXPECT_EQ(Message(), message);
    }
    EXPECT_EQ(std::tuple(Owned("items/wood"), Owned("items/sword"), corpse->Items().Count()), std::tuple(2, 1, 1));

    player->CallServerPickupAllItemsFromContainer(corpse->ObjectId());
    Step();
    EXPECT_EQ(Owned("items/wood"), 5);
    EXPECT_TRUE(Spawned<ItemsContainerEntity>().empty());
}

// With a pool of one, the second corpse is the same object as the first. It must show 1 stack, not
// 2, and an untitled player must not inherit "Alice's corpse".
TEST_F(Loot, APooledContainerForgetsItsLootAndTitle) {
    Start();
    player->SetTitle("Alice");
    const ItemsContainerEntity* first = DropCorpse({Wood(5)}, 1);
    EXPECT_EQ(first->EntityTitle(), "Alice's corpse");
    StepSeconds(1.1);
    player->SetTitle("");
    ASSERT_EQ(DropCorpse({Wood(1)}), first);
    EXPECT_EQ(first->Items().Count(), 1);
    EXPECT_EQ(first->EntityTitle(), "");
}

TEST_F(Loot, ATreeYieldsByDamageAndGrowsBackWhereItStood) {
    PutInField(R"({"template": "entities/oak", "position": [3, 0, 0]})");
    Start(R"(, "expTree": [1000])");
    ASSERT_TRUE(StepUntil([] { return !Spawned<HarvestableEntity>().empty(); }));
    HarvestableEntity& tree = *Spawned<HarvestableEntity>()[0];
    Chop(tree);
    // The blow does 10 x 2 = 20 damage: 5 wood, 60 experience, and 42 - 20 = 22 health left.
    EXPECT_EQ(std::tuple(Owned("items/wood"), player->Exp(), tree.CurrentHp()), std::tuple(5, 60, 22));

    // Too weak a blow for a whole piece of wood.
    Chop(tree, 2);
    // Level 2 does 1 x 2 = 2 damage, which is half a piece of wood. Experience and health still
    // move, but no empty item may be added to the bag or dropped.
    EXPECT_EQ(std::tuple(player->NonEquipItems().Count(), player->Exp(), tree.CurrentHp()), std::tuple(1, 66, 20));
    EXPECT_TRUE(Spawned<ItemDropEntity>().empty());

    // Takes the last 20 health. The two checks place the regrowth between 6.8 and 7.2 seconds
    // later, with full health.
    Chop(tree);
    StepSeconds(6.8);
    EXPECT_FALSE(tree.IsSpawned());
    StepSeconds(0.4);
    EXPECT_TRUE(tree.IsSpawned());
    EXPECT_EQ(tree.CurrentHp(), 42);
    EXPECT_THAT(tree.Owner().Position(), Testing::IsAt(3, 0, 0));
}

TEST_F(Loot, AnAreaWaitsForRoomAndReplacesWhatIsUsedUp) {
    PutInField(
        R"({"components": {"HarvestableSpawnArea": {"harvestableEntity": "entities/oak", "randomRadius": 0.5, "amount": 0}}})");
    Start();
    auto* area = World::Find<HarvestableSpawnArea>();
    area->Spawn(area->prefab, 1, 0);
    // The player stands inside the area's small circle, so the tree has no room and the area keeps
    // waiting. Once the player has moved away, a later try succeeds.
    StepSeconds(6);
    EXPECT_TRUE(Spawned<HarvestableEntity>().empty());
    Move(*player, {10, 0, 0});
    StepSeconds(5.1);
    ASSERT_EQ(Spawned<HarvestableEntity>().size(), 1);

    // Called twice before time moves on, yet one tree must come back, not two.
    Spawned<HarvestableEntity>()[0]->DestroyAndRespawn();
    Spawned<HarvestableEntity>()[0]->DestroyAndRespawn();
    StepSeconds(3);
    EXPECT_TRUE(Spawned<HarvestableEntity>().empty());
    StepSeconds(4.1);
    EXPECT_EQ(Spawned<HarvestableEntity>().size(), 1);
}

TEST_F(Loot, AMonsterAreaFillsItsGroundWithEveryLevelOfItsRange) {
    AddFiles({{"monsters/rat.json", R"({"type": "MonsterCharacter", "stats": {"baseStats": {"hp": 5}}})"},
              {"entities/rat.json", R"({"components": {"NetIdentity": {}, "CharacterModel2D": {},
                  "CharacterControllerEntityMovement": {}, "MonsterCharacterEntity": {"characterDatabase": "monsters/rat"}}})"}});
    // The area hangs 4 above the ground, so the bounds below also check that the rats are set down
    // on it. The total is 30 from the range plus 1 of level 9.
    PutInField(R"({"position": [10, 4, 0], "components": {"MonsterSpawnArea": {"prefab": "entities/rat", "amount": 30,
        "maxLevel": 3, "spawningPrefabs": [{"prefab": "entities/rat", "level": 9, "amount": 1}]}}})");
    Start();
    ASSERT_TRUE(StepUntil([] { return Spawned<BaseMonsterCharacterEntity>().size() == 31; }));
    // A set, so that many rats of one level count once and the levels come out in order.
    std::set<int32_t> levels;
    for (const BaseMonsterCharacterEntity* rat : Spawned<BaseMonsterCharacterEntity>()) {
        levels.insert(rat->Level());
        EXPECT_TRUE((Bounds{{10, 0, 0}, {10, 0.2f, 10}}).Contains(rat->SpawnPosition()));
        EXPECT_EQ(rat->CurrentHp(), 5);
    }
    EXPECT_THAT(levels, testing::ElementsAre(1, 2, 3, 9));
}

} // namespace
} // namespace Orvane
