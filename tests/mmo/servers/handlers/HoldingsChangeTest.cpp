#include "mmo/servers/handlers/HoldingsChange.h"

#include "engine/scene/Assets.h"
#include "engine/scene/Scenes.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "host/Game.h"
#include "records/rules/CharacterLookups.h"
#include "records/rules/ItemStacks.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace Orvane::MMO::Testing {
namespace {

using Orvane::Testing::EngineTest;

/// A write that takes the lone stone out of the bag and 100 gold, laid on a character that the rules may or may not
/// have changed meanwhile.
class Holdings : public EngineTest {
protected:
    void SetUp() override {
        RegisterGameTypes();
        AddFiles({
            {"items/pebble.json", R"({"type": "JunkItem", "id": "pebble", "maxStack": 10})"},
            {"items/stone.json", R"({"type": "JunkItem", "id": "stone", "maxStack": 1})"},
            {"armor-types/head.json", R"({"type": "ArmorType"})"},
            {"items/cap.json", R"({"type": "ArmorItem", "id": "cap", "armorType": "armor-types/head",
                "maxDurability": 300})"},
            {"weapon-types/sword.json", R"({"type": "WeaponType", "equipType": "MainHandOnly"})"},
            {"items/sword.json", R"({"type": "WeaponItem", "id": "sword", "weaponType": "weapon-types/sword",
                "maxDurability": 300})"},
            {"items/ring.json", R"({"type": "JunkItem", "id": "ring", "maxStack": 1})"},
            {"scenes/home.json", R"({"type": "Scene"})"},
        });
        Spawn(nlohmann::json{
            {"components",
             {{"GameInstance", {{"homeScene", "home"}, {"inventorySystem", "LimitSlots"}, {"baseSlotLimit", 4}}}}}}
                  .dump());
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; })) << "The game data did not load";
        before->SetGold(100);
        stoneKind = Assets::Load<BaseGameData>("items/stone")->DataId();
        pebbleKind = Assets::Load<BaseGameData>("items/pebble")->DataId();
        capKind = Assets::Load<BaseGameData>("items/cap")->DataId();
        swordKind = Assets::Load<BaseGameData>("items/sword")->DataId();
        stone = CharacterItem::Create(stoneKind);
        AddOrSetNonEquipItems(*before, CharacterItem::Create(pebbleKind, 1, 8));
        AddOrSetNonEquipItems(*before, stone);
        FillEmptySlots(*before);
        after = Copy(*before);
        after->NonEquipItems().RemoveAt(IndexOfNonEquipItem(*after, stone->id));
        FillEmptySlots(*after);
        after->SetGold(0);
    }
    ~Holdings() override { ResetGame(); }

    static PlayerCharacterDataPtr Copy(const PlayerCharacterData& character) {
        auto copy = std::make_shared<PlayerCharacterData>();
        CloneTo(character, *copy);
        return copy;
    }

    PlayerCharacterDataPtr before = std::make_shared<PlayerCharacterData>();
    PlayerCharacterDataPtr after;
    CharacterItemPtr stone;
    int32_t stoneKind = 0;
    int32_t pebbleKind = 0;
    int32_t capKind = 0;
    int32_t swordKind = 0;
};

// What the rules changed meanwhile that the write does not touch is theirs to change; only what the write itself took
// and the character no longer holds is a fault.
TEST_F(Holdings, TheWriteIsLaidOnTheCharacterAndWhatChangedMeanwhileStaysAFaultOnlyWhereTheWriteTookIt) {
    const struct {
        const char* what;
        /// What the rules did to the live character while the write was in flight.
        std::function<void(PlayerCharacterData&)> meanwhile;
        int32_t gold;
        int32_t pebbles;
        bool isFault;
    } cases[] = {
        {"nothing", [](PlayerCharacterData&) {}, 0, 8, false},
        {"a pebble used", [&](PlayerCharacterData& live) { DecreaseItems(live, pebbleKind, 1); }, 0, 7, false},
        {"a pebble picked up and 5 gold found",
         [&](PlayerCharacterData& live) {
             IncreaseItems(live, CharacterItem::Create(pebbleKind));
             live.SetGold(live.Gold() + 5);
         },
         5, 9, false},
        {"the stone that the write takes dropped",
         [&](PlayerCharacterData& live) {
             live.NonEquipItems().RemoveAt(IndexOfNonEquipItem(live, stone->id));
             FillEmptySlots(live);
         },
         0, 8, true},
        // Gold spent meanwhile is not taken twice: the character cannot go below none.
        {"12 gold spent", [](PlayerCharacterData& live) { live.SetGold(live.Gold() - 12); }, 0, 8, true},
    };
    for (const auto& [what, meanwhile, gold, pebbles, isFault] : cases) {
        SCOPED_TRACE(what);
        const PlayerCharacterDataPtr live = Copy(*before);
        meanwhile(*live);
        HoldingsChange("deposit", before, after).ApplyTo(*live);
        EXPECT_EQ(live->Gold(), gold);
        EXPECT_EQ(CountNonEquipItems(*live, pebbleKind), pebbles);
        EXPECT_EQ(IndexOfNonEquipItem(*live, stone->id), -1);
        EXPECT_EQ(!TakeErrors().empty(), isFault);
    }
}

/// The errors logged that hold the text.
int Logged(const std::vector<std::string>& errors, std::string_view text) {
    return static_cast<int>(
        std::ranges::count_if(errors, [&](const std::string& error) { return error.find(text) != std::string::npos; }));
}

CharacterItemPtr RightHand(const ICharacterData& character) {
    return character.SelectableWeaponSets().Count() > 0 ? character.SelectableWeaponSets()[0]->rightHand : nullptr;
}

void Wield(ICharacterData& character, const CharacterItemPtr& piece) {
    auto weapons = std::make_shared<EquipWeapons>();
    weapons->rightHand = piece;
    if (character.SelectableWeaponSets().Count() == 0) {
        character.SelectableWeaponSets().Add(weapons);
    } else {
        character.SelectableWeaponSets().Set(0, weapons);
    }
}

// Wear, a magazine and a lock's timer change without any write: a write that moves gear is laid by instance, each
// piece that stays keeps what became of it meanwhile, and nothing of that is a fault.
TEST_F(Holdings, GearIsLaidByInstanceAndWhatStaysKeepsItsOwnWear) {
    const CharacterItemPtr cap = CharacterItem::Create(capKind);
    cap->durability = 50;
    const CharacterItemPtr sword = CharacterItem::Create(swordKind);
    const CharacterItemPtr stored = CharacterItem::Create(swordKind);
    stored->durability = 120;
    const CharacterItemPtr ring = CharacterItem::Create(Assets::Load<BaseGameData>("items/ring")->DataId());
    ring->Lock(30);
    before->EquipItems().Add(cap);
    Wield(*before, sword);
    AddOrSetNonEquipItems(*before, ring);
    const auto wearDown = [](const CharacterItemPtr& piece) {
        return [id = piece->id](PlayerCharacterData& live) {
            const int index = IndexOfEquipItem(live, id);
            if (index >= 0) {
                live.EquipItems()[index]->durability -= 1;
            } else {
                RightHand(live)->durability -= 1;
                RightHand(live)->ammo = 3;
            }
        };
    };
    const struct {
        const char* what;
        /// What the write did to the character as it took it.
        std::function<void(PlayerCharacterData&)> write;
        std::function<void(PlayerCharacterData&)> meanwhile;
        std::function<void(const PlayerCharacterData&)> expect;
        bool isFault;
    } cases[] = {
        {"the worn cap stored while its durability falls",
         [&](PlayerCharacterData& after) { after.EquipItems().RemoveAt(IndexOfEquipItem(after, cap->id)); },
         wearDown(cap),
         [&](const PlayerCharacterData& live) {
             EXPECT_EQ(live.EquipItems().Count(), 0) << "the cap is in the storage only";
             EXPECT_EQ(RightHand(live)->id, sword->id);
         },
         false},
        {"the sword swapped with one from storage while a hit wears it",
         [&](PlayerCharacterData& after) { Wield(after, stored->Clone()); }, wearDown(sword),
         [&](const PlayerCharacterData& live) {
             ASSERT_EQ(RightHand(live)->id, stored->id);
             EXPECT_FLOAT_EQ(RightHand(live)->durability, 120) << "the stored sword's own wear";
             EXPECT_EQ(RightHand(live)->ammo, 0);
             EXPECT_EQ(IndexOfNonEquipItem(live, sword->id), -1) << "the old sword is in the storage only";
             EXPECT_EQ(IndexOfEquipItem(live, cap->id), 0);
         },
         false},
        {"the cap swapped with the sword from storage while a hit wears the sword",
         [&](PlayerCharacterData& after) {
             after.EquipItems().Set(IndexOfEquipItem(after, cap->id), [&] {
                 CharacterItemPtr other = CharacterItem::Create(capKind);
                 other->id = "cap-from-storage";
                 return other;
             }());
         },
         wearDown(sword),
         [&](const PlayerCharacterData& live) {
             ASSERT_EQ(live.EquipItems().Count(), 1);
             EXPECT_EQ(live.EquipItems()[0]->id, "cap-from-storage");
             EXPECT_FLOAT_EQ(RightHand(live)->durability, 299) << "the sword that stays keeps its wear";
             EXPECT_EQ(RightHand(live)->ammo, 3);
         },
         false},
        {"the stone stored while the ring's lock runs down", [&](PlayerCharacterData&) {},
         [&](PlayerCharacterData& live) { live.NonEquipItems()[IndexOfNonEquipItem(live, ring->id)]->Update(2.5F); },
         [&](const PlayerCharacterData& live) {
             ASSERT_GE(IndexOfNonEquipItem(live, ring->id), 0);
             EXPECT_FLOAT_EQ(live.NonEquipItems()[IndexOfNonEquipItem(live, ring->id)]->lockRemainsDuration, 27.5F);
             EXPECT_EQ(CountNonEquipItems(live, pebbleKind), 8);
         },
         false},
        // A real difference: the cap went with a death drop while the write stored it. The store holds it in the
        // storage only, and the fault is told.
        {"the worn cap stored while it is dropped",
         [&](PlayerCharacterData& after) { after.EquipItems().RemoveAt(IndexOfEquipItem(after, cap->id)); },
         [&](PlayerCharacterData& live) { live.EquipItems().RemoveAt(IndexOfEquipItem(live, cap->id)); },
         [&](const PlayerCharacterData& live) { EXPECT_EQ(live.EquipItems().Count(), 0); }, true},
    };
    for (const auto& [what, write, meanwhile, expect, isFault] : cases) {
        SCOPED_TRACE(what);
        const PlayerCharacterDataPtr took = Copy(*before);
        // Each write also stores the stone, as the fixture's does.
        const PlayerCharacterDataPtr stores = Copy(*before);
        stores->NonEquipItems().RemoveAt(IndexOfNonEquipItem(*stores, stone->id));
        FillEmptySlots(*stores);
        write(*stores);
        const PlayerCharacterDataPtr live = Copy(*before);
        meanwhile(*live);
        HoldingsChange("storage move", took, stores).ApplyTo(*live);
        EXPECT_EQ(IndexOfNonEquipItem(*live, stone->id), -1);
        expect(*live);
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_EQ(!errors.empty(), isFault) << testing::PrintToString(errors);
    }
}

// What a write gives where the bag filled meanwhile stays, since the store holds it with the character, and each item
// past the bag's slots is told on its own.
TEST_F(Holdings, AnItemGivenPastTheBagsSlotsStaysAndIsToldAsItsOwnFault) {
    // A claim of two stones into the bag's two free slots, while two pebbles of other stacks were picked up.
    const PlayerCharacterDataPtr stores = Copy(*before);
    const CharacterItemPtr first = CharacterItem::Create(stoneKind);
    const CharacterItemPtr second = CharacterItem::Create(stoneKind);
    AddOrSetNonEquipItems(*stores, first);
    AddOrSetNonEquipItems(*stores, second);
    ASSERT_EQ(GetTotalItemSlot(stores->NonEquipItems()), 4);
    const PlayerCharacterDataPtr live = Copy(*before);
    for (int stack = 0; stack < 2; ++stack) {
        AddOrSetNonEquipItems(*live, CharacterItem::Create(pebbleKind));
    }
    HoldingsChange("claim", before, stores).ApplyTo(*live);
    EXPECT_GE(IndexOfNonEquipItem(*live, first->id), 0);
    EXPECT_GE(IndexOfNonEquipItem(*live, second->id), 0);
    EXPECT_EQ(GetTotalItemSlot(live->NonEquipItems()), 6);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_EQ(Logged(errors, "placed past the bag's 4 slots"), 2) << testing::PrintToString(errors);
    EXPECT_EQ(Logged(errors, first->id), 1);
    EXPECT_EQ(Logged(errors, second->id), 1);

    // Where the bag had room for one of them, only the other is told.
    const PlayerCharacterDataPtr roomy = Copy(*before);
    AddOrSetNonEquipItems(*roomy, CharacterItem::Create(pebbleKind));
    HoldingsChange("claim", before, stores).ApplyTo(*roomy);
    EXPECT_EQ(GetTotalItemSlot(roomy->NonEquipItems()), 5);
    EXPECT_EQ(Logged(TakeErrors(), "placed past"), 1);
}

// While a write is in flight, what it takes must not be spent: it tells each instance of which it takes some or all,
// in the bag or worn, and none that it leaves whole or gives.
TEST_F(Holdings, AWriteTellsTheInstancesThatItTakes) {
    const CharacterItemPtr cap = CharacterItem::Create(capKind);
    const CharacterItemPtr sword = CharacterItem::Create(swordKind);
    const CharacterItemPtr ring = CharacterItem::Create(Assets::Load<BaseGameData>("items/ring")->DataId());
    before->EquipItems().Add(cap);
    Wield(*before, sword);
    AddOrSetNonEquipItems(*before, ring);
    const std::string pebbles = before->NonEquipItems()[IndexOfNonEquipItem(*before, pebbleKind)]->id;

    // Three of the eight pebbles, the stone and the cap go to storage; a claimed stone comes; the ring and sword stay.
    const PlayerCharacterDataPtr stores = Copy(*before);
    DecreaseItemsByIndex(*stores, IndexOfNonEquipItem(*stores, pebbles), 3);
    stores->NonEquipItems().RemoveAt(IndexOfNonEquipItem(*stores, stone->id));
    stores->EquipItems().RemoveAt(IndexOfEquipItem(*stores, cap->id));
    AddOrSetNonEquipItems(*stores, CharacterItem::Create(stoneKind));
    FillEmptySlots(*stores);
    std::vector<std::string> taken{pebbles, stone->id, cap->id};
    std::ranges::sort(taken);
    EXPECT_EQ(HoldingsChange("storage move", before, stores).TakenItemIds(), taken);

    // A write that only gives, or stores no character, takes nothing.
    const PlayerCharacterDataPtr given = Copy(*before);
    AddOrSetNonEquipItems(*given, CharacterItem::Create(stoneKind));
    EXPECT_TRUE(HoldingsChange("claim", before, given).TakenItemIds().empty());
    EXPECT_TRUE(HoldingsChange("deposit", before, nullptr).TakenItemIds().empty());
}

} // namespace
} // namespace Orvane::MMO::Testing
