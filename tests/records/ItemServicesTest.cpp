/*
 * Runs the selling, dismantling, refining, socket and repair rules on the fixture's hero and
 * compares bag, gold and items with hand-worked results. Refusals go through ExpectRefusal, which
 * compares the character's bytes before and after, so a rule that charges or moves something
 * before it refuses is caught. Most tests try the refusals first and then a grant on the same bag,
 * so later indexes depend on what earlier grants removed.
 */
#include <source_location>

#include "RecordsTest.h"

namespace Orvane {
namespace {

using enum UITextKeys;
using enum InventoryType;
using testing::ElementsAre;

class ItemServicesTest : public RecordsTest {
public:
    /// The rule answers false with this code, and the character is as it was.
    void ExpectRefusal(UITextKeys code, const std::function<bool()>& rule,
                       std::source_location caller = std::source_location::current()) {
        // The expectations sit in this helper, so without the trace a failure would not tell which
        // call led to it. The default argument is evaluated at the call, which gives the caller's
        // line.
        const testing::ScopedTrace trace(caller.file_name(), static_cast<int>(caller.line()), "refusal");
        const Bytes before = BytesOfCharacter(hero);
        EXPECT_FALSE(rule());
        EXPECT_EQ(message, code);
        EXPECT_EQ(BytesOfCharacter(hero), before);
    }
};

// A bad index refuses the whole list: {0, 4} holds a valid entry and still sells nothing. Two
// potions at 2 gold leave potion*3 at index 0, so indexes 1 and 2 still name the sword (20) and
// the three ore (1 apiece), for 27 gold in all.
TEST_F(ItemServicesTest, SellingPaysForWhatLeftTheBag) {
    SetBag("potion*5 sword ore*3 helmet");
    for (const int32_t amount : {INT32_MIN, 0, 6})
        ExpectRefusal(UI_ERROR_NOT_ENOUGH_ITEMS, [&] { return SellItem(hero, 0, amount, message); });
    for (const std::vector<int32_t>& indexes : {std::vector{1, 1}, {0, 4}, {-1}, {}})
        ExpectRefusal(UI_ERROR_INVALID_ITEM_INDEX, [&] { return SellItems(hero, indexes, message); });

    EXPECT_TRUE(SellItem(hero, 0, 2, message));
    EXPECT_TRUE(SellItems(hero, std::array{1, 2}, message));
    EXPECT_EQ(Bag(), "potion*3 helmet");
    EXPECT_EQ(hero.Gold(), 2 * 2 + 20 + 3);
}

// One jewel sells for 2,000,000,000, so two would pass INT32_MAX (2,147,483,647). Index 0 still
// holds the second jewel afterwards, which keeps the swords at 1 and 2.
TEST_F(ItemServicesTest, ASaleOrDismantleThePurseCannotHoldIsRefused) {
    SetBag("crown-jewel*2 sword sword");
    hero.SetGold(5);
    ExpectRefusal(UI_ERROR_INVALID_DATA, [&] { return SellItem(hero, 0, 2, message); });
    ExpectRefusal(UI_ERROR_INVALID_DATA, [&] { return SellItems(hero, std::array{0}, message); });
    EXPECT_TRUE(SellItem(hero, 0, 1, message));
    EXPECT_EQ(hero.Gold(), 2'000'000'005);

    // Each sword returns 4 gold: one fits the purse, two do not.
    hero.SetGold(INT32_MAX - 5);
    ExpectRefusal(UI_ERROR_WILL_OVERWHELMING, [&] { return DismantleItems(hero, std::array{1, 2}, message); });
    hero.SetGold(INT32_MAX - 3);
    ExpectRefusal(UI_ERROR_WILL_OVERWHELMING, [&] { return DismantleItem(hero, 1, 1, message); });
    // Room for exactly the 4 gold returned is enough; with room for 3, just above, the same call
    // is refused.
    hero.SetGold(INT32_MAX - 4);
    EXPECT_TRUE(DismantleItem(hero, 1, 1, message));
    EXPECT_EQ(hero.Gold(), INT32_MAX);
}

// A sword returns 12 ore, which stack by 10. In three slots, one sword frees a slot but needs two,
// and both swords need three slots (10 + 10 + 4) beside the potion. The check must therefore count
// the slots the dismantled pieces free as well as those their returns take.
TEST_F(ItemServicesTest, DismantlingSeveralGivesEveryReturnOrNone) {
    LimitSlots(3);
    SetBag("sword potion sword");
    ExpectRefusal(UI_ERROR_INVALID_ITEM_DATA, [&] { return DismantleItems(hero, std::array{1}, message); });
    ExpectRefusal(UI_ERROR_INVALID_ITEM_INDEX, [&] { return DismantleItems(hero, std::array{0, 0}, message); });
    ExpectRefusal(UI_ERROR_WILL_OVERWHELMING, [&] { return DismantleItem(hero, 0, 1, message); });
    ExpectRefusal(UI_ERROR_WILL_OVERWHELMING, [&] { return DismantleItems(hero, std::array{0, 2}, message); });

    LimitSlots(4);
    EXPECT_TRUE(DismantleItems(hero, std::array{0, 2}, message));
    // This layout comes from handling index 2 first: its ore fills slots 2 and 3 with 10 and 2.
    // The 12 ore of index 0 then top up the 2 and leave 4 for slot 0.
    EXPECT_EQ(Bag(), "ore*4 potion ore*10 ore*10");
    EXPECT_EQ(hero.Gold(), 8);
    EXPECT_EQ(hero.Currencies()[0]->amount, 2);
}

// Without slots, removing an entry shifts those behind it, and the indexes come unsorted. Taking 0
// first would make 3 name the charm instead of the second sword.
TEST_F(ItemServicesTest, DismantlingSeveralKeepsTrackOfABagThatClosesUp) {
    SetBag("sword potion helmet sword charm");
    EXPECT_TRUE(DismantleItems(hero, std::array{0, 3, 2}, message));
    EXPECT_EQ(Bag(), "potion charm ore*10 ore*10 ore*4");
}

// The price is 10 gold and two ore. Paying uses up the ore stack at index 0, so the sword slides
// from 1 to 0, and a rule that looked it up again by index would raise the potion.
TEST_F(ItemServicesTest, RefiningFollowsThePieceWhenItsMaterialsLeaveTheBag) {
    SetBag("ore*2 sword potion");
    hero.SetGold(9);
    ExpectRefusal(UI_ERROR_NOT_ENOUGH_CURRENCY_AMOUNTS,
                  [&] { return RefineItem(hero, NonEquipItems, 1, {}, message); });
    hero.SetGold(25);
    ExpectRefusal(UI_ERROR_INVALID_ITEM_INDEX, [&] { return RefineItem(hero, NonEquipItems, 3, {}, message); });
    ExpectRefusal(UI_ERROR_INVALID_ITEM_INDEX, [&] { return RefineItem(hero, StorageItems, 1, {}, message); });

    EXPECT_TRUE(RefineItem(hero, NonEquipItems, 1, {}, message));
    EXPECT_EQ(message, UI_REFINE_SUCCESS);
    EXPECT_EQ(Bag(), "sword potion");
    EXPECT_EQ(hero.NonEquipItems()[0]->level, 2);
    EXPECT_EQ(hero.Gold(), 15);
}

// A failed refine still returns true, since the attempt was made and paid for; the message tells
// the outcome. The gold and ore cover exactly two attempts, so both must charge the full price.
TEST_F(ItemServicesTest, AFailedRefineCostsALevelAndAnEnhancerPreventsIt) {
    SetHands("sword", "-");
    SetBag("ore*4 charm");
    hero.SetGold(20);
    const CharacterItemPtr sword = hero.GetEquipWeapons()->rightHand;
    sword->level = 2;
    EXPECT_TRUE(RefineItem(hero, EquipWeaponRight, -1, {}, message));
    EXPECT_EQ(message, UI_REFINE_FAIL);
    EXPECT_EQ(sword->level, 1);

    sword->level = 2;
    EXPECT_TRUE(RefineItem(hero, EquipWeaponRight, -1, std::array{Id("charm")}, message));
    EXPECT_EQ(sword->level, 3);
    EXPECT_EQ(Bag(), "");
}

TEST_F(ItemServicesTest, SocketsAreFilledAndEmptiedForTheirPrice) {
    SetBag("ruby*2 sword charm");
    const CharacterItemPtr sword = hero.NonEquipItems()[1];
    const auto enhance = [&](int index, std::string_view enhancer, int socket) {
        return EnhanceSocketItem(hero, NonEquipItems, index, Id(enhancer), socket, message);
    };
    ExpectRefusal(UI_ERROR_CANNOT_ENHANCE_SOCKET, [&] { return enhance(1, "charm", 0); });
    EXPECT_TRUE(enhance(1, "ruby", 1));
    ExpectRefusal(UI_ERROR_SOCKET_NOT_EMPTY, [&] { return enhance(1, "ruby", 1); });
    // Socket -1 asks the rule to pick a free one, here socket 0. This uses the last ruby, so the
    // sword moves to index 0, the index the removals below use.
    EXPECT_TRUE(enhance(1, "ruby", -1));
    EXPECT_EQ(Bag(), "sword charm");
    EXPECT_THAT(sword->sockets, ElementsAre(Id("ruby"), Id("ruby")));

    EnhancerRemoval& removal = Game().enhancerRemoval;
    removal.returnEnhancerItem = true;
    removal.requireGold = 7;
    // The gold covers two removals but there is one charm, so the second removal fails for want of
    // items. The first empties socket 0 without shifting the ruby in socket 1.
    removal.requireItems = {{GameInstance::Items.at(Id("charm")), 1}};
    hero.SetGold(14);
    const auto remove = [&](int socket) { return RemoveEnhancerFromItem(hero, NonEquipItems, 0, socket, message); };
    ExpectRefusal(UI_ERROR_INVALID_ENHANCER_ITEM_INDEX, [&] { return remove(2); });
    EXPECT_TRUE(remove(0));
    EXPECT_EQ(Bag(), "sword ruby");
    EXPECT_EQ(hero.Gold(), 7);
    EXPECT_THAT(sword->sockets, ElementsAre(0, Id("ruby")));
    ExpectRefusal(UI_ERROR_NOT_ENOUGH_ITEMS, [&] { return remove(1); });
}

// The price steps at 50 durability: below it a repair costs 30, from there on 5, and either way
// the sword returns to 100.
TEST_F(ItemServicesTest, ARepairCostsByTheDamage) {
    for (const auto& [durability, price] : {std::pair{0.0f, 30}, {49.0f, 30}, {50.0f, 5}, {99.0f, 5}}) {
        SetBag("sword");
        hero.NonEquipItems()[0]->durability = durability;
        hero.SetGold(100);
        EXPECT_TRUE(RepairItem(hero, NonEquipItems, 0, message));
        EXPECT_EQ(hero.NonEquipItems()[0]->durability, 100);
        EXPECT_EQ(hero.Gold(), 100 - price) << durability;
    }
}

// With nothing damaged there is nothing to repair, which is a refusal. The sword at 10 costs 30
// and the helmet at 90 costs 5, so 34 gold must repair neither, even though it would pay for the
// sword alone.
TEST_F(ItemServicesTest, EverythingWornIsRepairedOrNothing) {
    SetHands("sword", "shield");
    hero.SetEquipItems(Entries("ring helmet"));
    const auto repairAll = [&] { return RepairEquipItems(hero, message); };
    ExpectRefusal(UI_ERROR_CANNOT_REPAIR, repairAll);

    hero.GetEquipWeapons()->rightHand->durability = 10;
    hero.EquipItems()[1]->durability = 90;
    hero.SetGold(34);
    ExpectRefusal(UI_ERROR_NOT_ENOUGH_CURRENCY_AMOUNTS, repairAll);
    hero.SetGold(35);
    EXPECT_TRUE(repairAll());
    EXPECT_EQ(hero.Gold(), 0);
    EXPECT_EQ(hero.GetEquipWeapons()->rightHand->durability, 100);
    EXPECT_EQ(hero.EquipItems()[1]->durability, 100);
}

} // namespace
} // namespace Orvane
