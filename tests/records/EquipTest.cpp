/*
 * Runs the functions that equip, unequip, stack and store items, and compares the hero's hands,
 * bag and worn pieces as text. In that text "name*amount" is a stack and "-" an empty place, with
 * the right hand written before the left. The functions return whether they acted and give the
 * reason for a refusal in message. Table tests reuse one hero, so each row first sets the lists it
 * depends on. StorageMoveTest adds a second list with limits of its own for moves in and out of
 * storage.
 */
#include "RecordsTest.h"

namespace Orvane {
namespace {

using enum UITextKeys;
using enum InventoryType;

// Names for the bool that tells the equip functions which hand is meant; true is the left one.
constexpr bool RIGHT = false;
constexpr bool LEFT = true;

using EquipTest = RecordsTest;

TEST_F(EquipTest, AWeaponDisplacesWhatCannotBeHeldWithIt) {
    struct Case {
        const char* right;
        const char* left;
        const char* equipped;
        bool hand;
        const char* hands;
        const char* bag;
    };
    // The pairs that may stay together are a sword with a shield and two daggers. An axe clears
    // both hands, and a wand is held on the left alone. What is displaced goes to the bag, right
    // hand first.
    const Case cases[] = {
        {"dagger", "shield", "sword", RIGHT, "sword shield", "dagger"},
        {"-", "dagger", "sword", RIGHT, "sword -", "dagger"},
        {"dagger", "shield", "axe", RIGHT, "axe -", "dagger shield"},
        {"dagger", "-", "dagger", LEFT, "dagger dagger", ""},
        {"sword", "-", "dagger", LEFT, "- dagger", "sword"},
        {"-", "wand", "dagger", RIGHT, "dagger -", "wand"},
        {"dagger", "shield", "wand", LEFT, "- wand", "dagger shield"},
        {"axe", "-", "shield", LEFT, "- shield", "axe"},
        {"sword", "-", "shield", LEFT, "sword shield", ""},
    };
    for (const Case& test : cases) {
        SetHands(test.right, test.left);
        SetBag(test.equipped);
        EXPECT_TRUE(EquipWeapon(hero, 0, 0, test.hand, message));
        EXPECT_EQ(Hands(), test.hands);
        EXPECT_EQ(Bag(), test.bag) << test.hands;
    }
}

TEST_F(EquipTest, RefusalsNameTheirReason) {
    // Each row is the bag, the weapon set, the hand and the expected reason. An entry with an
    // amount of 0 counts as nothing to equip, while an empty bag makes index 0 itself invalid.
    const std::tuple<const char*, uint8_t, bool, UITextKeys> cases[] = {
        {"shield", 0, RIGHT, UI_ERROR_INVALID_EQUIP_POSITION_LEFT_HAND},
        {"wand", 0, RIGHT, UI_ERROR_INVALID_EQUIP_POSITION_LEFT_HAND},
        {"axe", 0, LEFT, UI_ERROR_INVALID_EQUIP_POSITION_RIGHT_HAND},
        {"relic", 0, RIGHT, UI_ERROR_NOT_ENOUGH_LEVEL},
        {"helmet", 0, RIGHT, UI_ERROR_CANNOT_EQUIP},
        {"sword*0", 0, RIGHT, UI_ERROR_CANNOT_EQUIP},
        {"sword", 2, RIGHT, UI_ERROR_CANNOT_EQUIP},
        {"", 0, RIGHT, UI_ERROR_INVALID_ITEM_INDEX},
    };
    for (const auto& [bag, set, hand, code] : cases) {
        SetBag(bag);
        EXPECT_FALSE(EquipWeapon(hero, 0, set, hand, message));
        EXPECT_EQ(message, code) << bag;
    }
    EXPECT_FALSE(UnEquipWeapon(hero, 255, RIGHT, {}, message));
    // A refused call must not create the set it named; otherwise 255 would have left a long run of
    // empty sets behind.
    EXPECT_LE(hero.SelectableWeaponSets().Count(), 2);
}

TEST_F(EquipTest, AFullBagAllowsAnEvenSwapOnly) {
    LimitSlots(2);
    SetHands("dagger", "shield");
    SetBag("axe sword");
    // The axe would free one slot but send both the dagger and the shield back, one more than the
    // bag can take. The sword below displaces only the dagger, which fits in the slot the sword
    // leaves.
    EXPECT_FALSE(EquipWeapon(hero, 0, 0, RIGHT, message));
    EXPECT_EQ(message, UI_ERROR_WILL_OVERWHELMING);
    EXPECT_FALSE(UnEquipWeapon(hero, 0, LEFT, {}, message));
    EXPECT_TRUE(EquipWeapon(hero, 1, 0, RIGHT, message));
    EXPECT_EQ(Bag(), "axe dagger");
}

TEST_F(EquipTest, ASetBeyondTheMaximumStillGivesItsWeaponBack) {
    SetBag("sword");
    ASSERT_TRUE(EquipWeapon(hero, 0, 1, RIGHT, message));
    // Lowering the maximum now puts set 1 out of range while it holds the sword, which must still
    // be recoverable.
    Game().maxEquipWeaponSet = 1;
    EXPECT_TRUE(UnEquipWeapon(hero, 1, RIGHT, {}, message));
    EXPECT_EQ(Bag(), "sword");
}

TEST_F(EquipTest, ArmourHasOnlyTheSlotsOfItsType) {
    SetBag("ring ring amulet helmet");
    EXPECT_FALSE(EquipArmor(hero, 3, 1, message));
    EXPECT_EQ(message, UI_ERROR_CANNOT_EQUIP);
    EXPECT_TRUE(EquipArmor(hero, 0, 0, message));
    // Bag indices shift as pieces leave: index 0 is the first ring, then the second, then the
    // amulet. The amulet is refused slot 2, then takes slot 1 and sends the second ring back to
    // the bag.
    EXPECT_TRUE(EquipArmor(hero, 0, 1, message));
    EXPECT_FALSE(EquipArmor(hero, 0, 2, message));
    EXPECT_TRUE(EquipArmor(hero, 0, 1, message));
    EXPECT_EQ(Worn(), "ring amulet");
    EXPECT_EQ(Bag(), "ring helmet");
}

TEST_F(EquipTest, AnUnequippedPieceLandsWhereItWasDropped) {
    LimitSlots(3);
    SetBag("ore - -");
    hero.SetEquipItems(Entries("helmet ring"));
    int landedAt = -1;
    EXPECT_TRUE(UnEquipArmor(hero, 0, {.expectedUnequippedIndex = 2}, message));
    // The ring is at index 0 now that the helmet is gone. The ore occupies the place asked for, so
    // the ring goes to the free place 1, which is reported through the pointer.
    EXPECT_TRUE(UnEquipArmor(hero, 0, {.expectedUnequippedIndex = 0, .unEquippedIndex = &landedAt}, message));
    EXPECT_EQ(Bag(), "ore ring helmet");
    EXPECT_EQ(landedAt, 1);
}

TEST_F(EquipTest, StacksOfAKindMergeAndOthersChangePlaces) {
    // A potion stack holds 10, so 6 onto 7 fills the target and leaves 3 behind, while 2 onto 3
    // empties the source and removes its entry.
    const std::pair<const char*, const char*> cases[] = {{"potion*6 potion*7", "potion*3 potion*10"},
                                                         {"potion*2 potion*3", "potion*5"},
                                                         {"potion*10 potion*3", "potion*3 potion*10"},
                                                         {"potion ore", "ore potion"}};
    for (const auto& [before, after] : cases) {
        SetBag(before);
        EXPECT_TRUE(SwapOrMergeItem(hero, 0, 1, message));
        EXPECT_EQ(Bag(), after);
    }
    EXPECT_FALSE(SwapOrMergeItem(hero, 1, 1, message));
}

// Both helpers work on slot 0 or set 0 unless told otherwise. The amount comes last before that in
// Store, but straight after the storage index in Fetch.
class StorageMoveTest : public RecordsTest {
public:
    bool Store(int storageIndex, InventoryType from, int index, int32_t amount, uint8_t slotOrSet = 0) {
        return MoveItemToStorage(hero, limits, storage, storageIndex, from, index, amount, slotOrSet, message);
    }

    bool Fetch(int storageIndex, int32_t amount, InventoryType to, int index, uint8_t slotOrSet = 0) {
        return MoveItemFromStorage(hero, limits, storage, storageIndex, amount, to, index, slotOrSet, message);
    }

    ItemListLimits limits{.isLimitSlot = true, .slotLimit = 2};
    ItemList storage;
};

TEST_F(StorageMoveTest, PartOfAStackMovesButOntoAnotherItemTheWholeOfIt) {
    SetBag("arrow*9");
    storage = Entries("sword -");
    EXPECT_TRUE(Store(1, NonEquipItems, 0, 2));
    // The sword has to go where the arrows were, so all 7 that remain change places with it
    // although only 2 were asked for.
    EXPECT_TRUE(Store(0, NonEquipItems, 0, 2));
    EXPECT_EQ(Text(storage), "arrow*7 arrow*2");
    EXPECT_EQ(Bag(), "sword");

    SetBag("arrow*8");
    // Of the 5 arrows fetched, 2 fill the stack of 8 up to 10 and the other 3 start a new one; 7 -
    // 5 = 2 stay in storage.
    EXPECT_TRUE(Fetch(0, 5, NonEquipItems, 0));
    EXPECT_EQ(Bag(), "arrow*10 arrow*3");
    EXPECT_EQ(Text(storage), "arrow*2 arrow*2");
}

TEST_F(StorageMoveTest, AnAmountThatIsNotThereOrDoesNotFitIsRefused) {
    SetBag("potion*5");
    storage = Entries("ore*5 ore");
    for (const int32_t amount : {INT32_MIN, -1, 0, 6}) {
        EXPECT_FALSE(Store(-1, NonEquipItems, 0, amount));
        EXPECT_EQ(message, UI_ERROR_NOT_ENOUGH_ITEMS);
        EXPECT_FALSE(Fetch(0, amount, NonEquipItems, -1));
        EXPECT_EQ(message, UI_ERROR_NOT_ENOUGH_ITEMS);
    }
    // One potion is a valid amount, but both storage slots hold ore, so this refusal is about
    // room.
    EXPECT_FALSE(Store(-1, NonEquipItems, 0, 1));
    EXPECT_EQ(message, UI_ERROR_WILL_OVERWHELMING);
    EXPECT_EQ(Bag() + " / " + Text(storage), "potion*5 / ore*5 ore");
}

TEST_F(StorageMoveTest, AWeaponFromStorageSendsTheOtherHandToTheBagOnce) {
    SetHands("sword", "shield");
    storage = Entries("axe shield");
    // Storing the sword onto the shield would be a swap that puts the shield in the right hand, so
    // the hand rule refuses it.
    EXPECT_FALSE(Store(1, EquipWeaponRight, 0, 1));
    EXPECT_EQ(message, UI_ERROR_INVALID_EQUIP_POSITION_LEFT_HAND);

    const uint8_t noSuchSet = 7;
    // The unknown set falls back to the one in use. The sword takes the axe's place in storage,
    // and the shield, which cannot stay beside an axe, goes to the bag.
    EXPECT_TRUE(Fetch(0, 1, EquipWeaponRight, 0, noSuchSet));
    EXPECT_EQ(Hands(), "axe -");
    EXPECT_EQ(Bag(), "shield");
    EXPECT_EQ(Text(storage), "sword shield");
}

TEST_F(StorageMoveTest, ArmourFromStorageKeepsTheSlotThatWasAskedFor) {
    // With one weapon set, an index of 1 would be out of range for weapons. For armour the same
    // argument is a slot, so that limit must not touch it.
    Game().maxEquipWeaponSet = 1;
    storage = Entries("ring helmet");
    EXPECT_TRUE(Fetch(0, 1, EquipItems, 0, 1));
    EXPECT_EQ(hero.EquipItems()[0]->equipSlotIndex, 1);
    EXPECT_FALSE(Fetch(1, 1, EquipItems, 0, 1));
    EXPECT_EQ(message, UI_ERROR_CANNOT_EQUIP);
}

} // namespace
} // namespace Orvane
