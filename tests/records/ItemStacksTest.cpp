/*
 * Covers the low-level rules for lists of item entries: creating, padding, stacking, room checks,
 * decreasing, ammunition and requirements. Lists are written as text, such as "potion*3 - sword"
 * with a dash for a blank slot, and turned back into text for comparison. Most tests work on lists
 * of their own, while the last two use the hero's bag. Potions stack by 10 throughout.
 */
#include "RecordsTest.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/items/AmmoType.h"

namespace Orvane {
namespace {

using ItemStacksTest = RecordsTest;
using testing::ElementsAre, testing::Pair;

// Level 0 is raised to 1, and the seed is kept for the sword but not for the pebble. The clock
// stands at 1000 seconds and the pebble lasts 7200, so at 8200 it remains and at 8201 it goes.
TEST_F(ItemStacksTest, ANewEntryTakesWhatItsKindNeedsFromTheDefinition) {
    Time::SetUnixMilliseconds(1'000'000);
    const CharacterItemPtr sword = CharacterItem::Create(Id("sword"), 0, 1, 42);
    EXPECT_EQ(sword->id.size(), 16u);
    EXPECT_EQ(sword->level, 1);
    EXPECT_EQ(sword->durability, 100);
    EXPECT_EQ(sword->randomSeed, 42);
    EXPECT_FALSE(sword->ShouldRemove(INT64_MAX));

    const CharacterItemPtr pebble = CharacterItem::Create(Id("pebble"), 1, 1, 42);
    EXPECT_EQ(pebble->randomSeed, 0);
    EXPECT_FALSE(pebble->ShouldRemove(1000 + 7200));
    EXPECT_TRUE(pebble->ShouldRemove(1000 + 7201));
}

// With slots, blanks are added or trimmed towards the limit; without slots they are all removed.
// Two items under a limit of one both stay, so the result may exceed the limit.
TEST_F(ItemStacksTest, FillingPadsOrTrimsButNeverDropsAnItem) {
    const std::tuple<bool, int32_t, const char*> cases[] = {{true, 5, "potion*3 - sword - -"},
                                                            {true, 2, "potion*3 sword"},
                                                            {true, 1, "potion*3 sword"},
                                                            {false, 5, "potion*3 sword"}};
    for (const auto& [isLimitSlot, slotLimit, expected] : cases) {
        ItemList items = Entries("potion*3 - sword");
        // Puts the shared blank entry into the list. Filling must replace it with a blank of the
        // list's own, or a later change to this slot would reach every holder of the shared one.
        items.Set(1, CharacterItem::Empty());
        FillEmptySlots(items, isLimitSlot, slotLimit);
        EXPECT_EQ(Text(items), expected);
        EXPECT_THAT(items.Elements(), testing::Each(testing::Ne(CharacterItem::Empty())));
    }
}

// In the first row, six potions fill the 7 and the 9 up to 10, using four, and the other two take
// the blank. A stack already above its limit, such as potion*12, is left alone and must not yield
// negative room. Pebbles do not stack, so two become two entries.
TEST_F(ItemStacksTest, AnIncreaseTopsUpStacksBeforeItTakesSlots) {
    const std::array<const char*, 3> cases[] = {
        {"potion*7 - potion*9", "potion*6", "potion*10 potion*2 potion*10"},
        {"", "potion*25", "potion*10 potion*10 potion*5"},
        {"potion*12 ore", "potion*4", "potion*12 ore potion*4"},
        {"pebble", "pebble*2", "pebble pebble pebble"},
    };
    for (const auto& [before, added, after] : cases) {
        ItemList items = Entries(before);
        EXPECT_TRUE(IncreaseItems(items, Entry(added)));
        EXPECT_EQ(Text(items), after);
        // Splitting an amount over several entries must give each an id of its own.
        std::set<std::string> ids;
        for (const CharacterItemPtr& entry : items)
            EXPECT_TRUE(ids.insert(entry->id).second);
    }
}

// The limit is three slots. One potion tops up the 9, but two need a fourth slot; two rows of five
// share one stack; fifteen potions and a charm need three slots beside the ore. The last row adds
// INT32_MAX to a held 9, so the sum must not wrap.
TEST_F(ItemStacksTest, TheRoomCheckAgreesWithTheStackingRule) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"potion*9 ore ore", "potion", false},     {"potion*9 ore ore", "potion*2", true},
        {"ore ore -", "potion*5 potion*5", false}, {"ore", "potion*20", false},
        {"ore", "potion*15 charm", true},          {"potion*9 ore ore", "potion*2147483647", true},
    };
    for (const auto& [held, added, overwhelms] : cases) {
        const ItemList items = Entries(held);
        EXPECT_EQ(
            IncreasingItemsWillOverwhelming(items, Entries(added).Elements(), {.isLimitSlot = true, .slotLimit = 3}, 0),
            overwhelms)
            << held << " + " << added;
        EXPECT_EQ(Text(items), held);
    }
}

// Carrying exactly the limit still allows any weight to be added, here 500 ore. Just above it,
// even one potion is refused.
TEST_F(ItemStacksTest, OnlyTheWeightAlreadyCarriedCounts) {
    const ItemListLimits limits{.isLimitWeight = true, .weightLimit = 100};
    EXPECT_FALSE(IncreasingItemsWillOverwhelming({}, Id("ore"), 500, limits, 100));
    EXPECT_TRUE(IncreasingItemsWillOverwhelming({}, Id("potion"), 1, limits, 100.5f));
}

// Fifteen potions are held, so 16 are refused. Zero succeeds when asked by item but fails by
// index. Taking 12 empties index 2 first (5) and takes 7 from index 0, and the record of what was
// taken keeps that order. An emptied stack leaves a blank only with slots.
TEST_F(ItemStacksTest, ADecreaseTakesFromTheLastStacksOrNotAtAll) {
    for (const bool hasSlots : {false, true}) {
        ItemList items = Entries("potion*10 ore potion*5");
        EXPECT_FALSE(DecreaseItems(items, Id("potion"), 16, hasSlots));
        EXPECT_FALSE(DecreaseItems(items, Id("potion"), -1, hasSlots));
        EXPECT_TRUE(DecreaseItems(items, Id("potion"), 0, hasSlots));
        for (const int32_t amount : {INT32_MIN, -1, 0, 11})
            EXPECT_FALSE(DecreaseItemsByIndex(items, 0, amount, hasSlots, false)) << amount;
        EXPECT_EQ(Text(items), "potion*10 ore potion*5");

        OrderedMap<int, int32_t> taken;
        EXPECT_TRUE(DecreaseItems(items, Id("potion"), 12, hasSlots, &taken));
        EXPECT_EQ(Text(items), hasSlots ? "potion*3 ore -" : "potion*3 ore");
        EXPECT_THAT(taken, ElementsAre(Pair(2, 5), Pair(0, 7)));
    }
}

// The second arrow stack gets another level, so that the two stacks can be told apart. Three
// arrows use up that stack and take one from the first.
TEST_F(ItemStacksTest, AShotGetsTheDamageOfTheLastStackOfAmmunition) {
    SetBag("arrow*2 potion arrow*2");
    hero.NonEquipItems()[2]->level = 2;
    const AmmoType* arrows = Assets::Load<AmmoType>("arrows");
    DamageAmounts damages;
    EXPECT_FALSE(DecreaseAmmos(hero, arrows, 5, damages));
    EXPECT_TRUE(DecreaseAmmos(hero, arrows, 3, damages));
    EXPECT_EQ(Bag(), "arrow potion");
    EXPECT_EQ(damages.at(Assets::Load<DamageElement>("fire")), (MinMaxFloat{2, 2}));
}

// Three potions at a rate of 0.5 make 1.5, rounded up to the two held; at 0.7 they make 2.1, so
// three are needed. Needing zero ore still fails when the bag has none.
TEST_F(ItemStacksTest, RequirementsAreRoundedUpAndNeedATotalEvenWhenZero) {
    SetBag("potion*2");
    BaseItem* potion = GameInstance::Items.at(Id("potion"));
    ItemAmounts held;
    EXPECT_TRUE(HasEnoughNonEquipItemAmounts(hero, {{potion, 3}}, message, held, 0.5f));
    EXPECT_FALSE(HasEnoughNonEquipItemAmounts(hero, {{potion, 3}}, message, held, 0.7f));
    EXPECT_EQ(message, UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS);
    EXPECT_FALSE(HasEnoughNonEquipItemAmounts(hero, {{GameInstance::Items.at(Id("ore")), 0}}, message, held));
}

} // namespace
} // namespace Orvane
