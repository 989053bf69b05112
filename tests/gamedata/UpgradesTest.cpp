/*
 * Runs refining, socketing and repair straight on a character's data and checks the answer code,
 * the gold and the bag. The fixture fills the bag in a fixed order, because pieces are addressed
 * by slot and a slot that empties shifts the later ones down. Tests may change the item's loaded
 * rules through FirstLevel before they call Refine, and they compare the bag as text.
 */
#include "gamedata/items/BaseItem.h"
#include "gamedata/upgrades/ItemRefine.h"
#include "gamedata/upgrades/ItemUpgrades.h"
#include "records/rules/CharacterDataExtensions.h"
#include "support/GameTest.h"

namespace Orvane::Testing {
namespace {

using enum UITextKeys;

/// A smith with 100 gold, whose bag holds 10 pebbles, a gem, a shield and a sword, in that order.
class UpgradesTest : public GameTest {
protected:
    // Holds only while the pebbles and the gem are both still there; once either stack is used up
    // the shield is at 1.
    static constexpr ItemPlace SHIELD{.index = 2};

    UpgradesTest() {
        AddFiles({
            {"items/gem.json", R"({"type": "SocketEnhancerItem", "maxStack": 5})"},
            {"items/shield.json", R"({"type": "ShieldItem", "maxSocket": 1, "maxDurability": 100, "itemRefine": {
                "type": "ItemRefine",
                "levels": [{"successRate": 1, "requireGold": 100, "requireItems": [{"item": "items/pebble", "amount": 10}],
                            "availableEnhancers": [{"item": "items/gem", "decreaseRequireGoldRate": 0.25}]}],
                "repairPrices": [{"durabilityRate": 0.9, "requireGold": 9}, {"durabilityRate": 0.5, "requireGold": 50}]}})"},
        });
        LoadGame();
        smith = NewCharacter("Smith");
        smith->SetGold(100);
        Give(*smith, "items/pebble", 10);
        for (const char* item : {"items/gem", "items/shield", "items/sword"})
            Give(*smith, item);
        shield = smith->NonEquipItems()[SHIELD.index];
    }

    UITextKeys Refine(std::vector<int32_t> enhancers = {}, ItemPlace place = SHIELD) {
        UITextKeys answer = NONE;
        ItemUpgrades::RefineItem(*smith, place, enhancers, answer);
        return answer;
    }

    ItemRefineLevel& FirstLevel() { return shield->GetItem()->itemRefine->levels[0]; }

    std::string Bag() {
        std::vector<std::string> entries;
        for (const CharacterItemPtr& entry : smith->NonEquipItems())
            entries.push_back(fmt::format("{} {}", entry->amount, entry->GetItem()->Id()));
        return Text::Join(entries, ", ");
    }

    PlayerCharacterDataPtr smith;
    CharacterItemPtr shield;
};

// The ten pebbles in slot 0 are used up, so the shield moves from 2 to 1 in the course of the
// refining. The data has one level entry, so level 2 is the highest.
TEST_F(UpgradesTest, RefiningThatEmptiesEarlierSlotsLosesAndCopiesNothing) {
    EXPECT_EQ(Refine(), UI_REFINE_SUCCESS);

    EXPECT_EQ(Bag(), "1 gem, 1 shield, 1 sword");
    EXPECT_EQ(smith->NonEquipItems()[1]->level, 2);
    EXPECT_EQ(smith->Gold(), 0);
    EXPECT_EQ(Refine({}, {.index = 1}), UI_ERROR_REFINE_ITEM_REACHED_MAX_LEVEL);
}

TEST_F(UpgradesTest, ARefusalChangesNothing) {
    const std::string before = Bag();
    const int32_t gem = DataIdOf("items/gem");

    EXPECT_EQ(Refine({DataIdOf("items/pebble")}), UI_ERROR_NOT_ENOUGH_ITEMS) << "a material offered as an enhancer";
    EXPECT_EQ(Refine({}, {.index = -1}), UI_ERROR_INVALID_ITEM_INDEX);
    EXPECT_EQ(Refine({}, {.index = 4}), UI_ERROR_INVALID_ITEM_INDEX);
    smith->SetGold(60);
    // Three discounts of 25% would bring the price from 100 to 25, which 60 could pay. One gem
    // brings it to 75, which 60 cannot.
    EXPECT_EQ(Refine({gem, gem, gem}), UI_ERROR_NOT_ENOUGH_CURRENCY_AMOUNTS) << "one gem offered three times";
    smith->SetGold(100);
    // 10 and 1 make 11 pebbles, one more than the bag holds, although each entry alone could be
    // met.
    FirstLevel().requireItems.push_back({Assets::Load<BaseItem>("items/pebble"), 1});
    EXPECT_EQ(Refine(), UI_ERROR_NOT_ENOUGH_ITEMS) << "two entries for one material";
    shield->level = 0;
    EXPECT_EQ(Refine(), UI_ERROR_CANNOT_REFINE);

    EXPECT_EQ(Bag(), before);
    EXPECT_EQ(smith->Gold(), 100);
}

// The gem takes a quarter off the 100 gold, so 75 is spent and 25 stays. Pebbles, gem and shield
// are gone even though the refining failed.
TEST_F(UpgradesTest, AFailureIsPaidForAndMayDestroyThePiece) {
    FirstLevel().successRate = 0;
    FirstLevel().refineFailDestroyItem = true;

    EXPECT_EQ(Refine({DataIdOf("items/gem")}), UI_REFINE_FAIL);

    EXPECT_EQ(Bag(), "1 sword");
    EXPECT_EQ(smith->Gold(), 25);
}

TEST_F(UpgradesTest, EachPlaceStoresItsOwnPieceBack) {
    const EquipWeaponsPtr weapons = smith->GetEquipWeapons();
    weapons->leftHand = CharacterItem::Create(shield->dataId);
    smith->SetEquipWeapons(weapons);
    UITextKeys answer = NONE;

    EXPECT_TRUE(ItemUpgrades::RefineLeftHandItem(*smith, {}, answer));
    EXPECT_EQ(answer, UI_REFINE_SUCCESS);
    EXPECT_EQ(smith->GetEquipWeapons()->leftHand->level, 2);
    EXPECT_EQ(shield->level, 1) << "the one in the bag";
    EXPECT_FALSE(ItemUpgrades::RefineRightHandItem(*smith, {}, answer));
    EXPECT_EQ(answer, UI_ERROR_ITEM_NOT_FOUND);

    smith->SetGold(100);
    Give(*smith, "items/pebble", 10);
    FirstLevel().successRate = 0;
    FirstLevel().refineFailDestroyItem = true;
    std::vector<std::string> calls;
    // True means that the attempt was made, not that it succeeded: at a success rate of 0 the
    // destroy callback runs and the store callback does not.
    EXPECT_TRUE(ItemUpgrades::RefineItem(
        *smith, shield, {}, [&](CharacterItemPtr) { calls.push_back("stored"); }, [&] { calls.push_back("destroyed"); },
        answer));
    EXPECT_EQ(calls, std::vector<std::string>{"destroyed"});
    EXPECT_EQ(Bag(), "1 gem, 1 shield, 1 sword") << "the callback alone takes the piece away";
}

TEST_F(UpgradesTest, AGemGoesIntoASocketAndComesBack) {
    const int32_t gem = DataIdOf("items/gem");
    UITextKeys answer = NONE;

    // -1 names no certain socket; the gem lands in the shield's only one. Its slot in the bag
    // empties, which moves the shield to index 1.
    ASSERT_TRUE(ItemUpgrades::EnhanceSocketItem(*smith, SHIELD, gem, -1, answer));
    EXPECT_EQ(Bag(), "10 pebble, 1 shield, 1 sword");
    EXPECT_EQ(smith->NonEquipItems()[1]->sockets, std::vector{gem});

    ASSERT_TRUE(ItemUpgrades::RemoveEnhancerFromItem(*smith, {.index = 1}, 0, true, answer));
    EXPECT_FALSE(ItemUpgrades::RemoveEnhancerFromItem(*smith, {.index = 1}, 0, true, answer));
    EXPECT_EQ(Bag(), "10 pebble, 1 shield, 1 sword, 1 gem");
}

// The price is that of the lowest rate above the remaining share: 49 of 100 is under 0.5 and costs
// 50, while 50 is not under it and costs 9. At 95, above both rates, the 9 still applies, and at
// 100 nothing is repaired or paid.
TEST_F(UpgradesTest, ARepairCostsThePriceJustAboveTheWear) {
    for (const auto [durability, price] : {std::pair{0, 50}, {49, 50}, {50, 9}, {95, 9}, {100, 0}}) {
        smith->SetGold(100);
        shield->durability = durability;
        UITextKeys answer = NONE;

        EXPECT_EQ(ItemUpgrades::RepairItem(*smith, SHIELD, answer), price > 0);
        EXPECT_EQ(smith->Gold(), 100 - price) << "at " << durability;
        EXPECT_EQ(shield->durability, 100);
    }
}

} // namespace
} // namespace Orvane::Testing
