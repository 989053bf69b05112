/*
 * Checks the rules for a player character: creation, repair of stored data, attributes and skills,
 * currencies, quests, usable items and hotkeys. Each test sets up the fixture's hero directly,
 * applies a rule and reads back the character or the message code. Game data is looked up by text
 * id, such as "knight" or "might", and 404 stands for data the game does not have.
 */
#include "RecordsTest.h"
#include "gamedata/characters/Currency.h"
#include "records/shared/CharacterCreationData.h"

namespace Orvane {
namespace {

using enum UITextKeys;
using testing::Pair, testing::UnorderedElementsAre;

using PlayerRulesTest = RecordsTest;

// The game's own start items go in before those of the class, whose 25 potions split into stacks
// of 10, 10 and 5.
TEST_F(PlayerRulesTest, ANewCharacterStartsEquippedRestedAndAtItsClasssMap) {
    Game().startGold = 50;
    Game().startItems = {{GameInstance::Items.at(Id("ore")), 1}};
    SetNewPlayerCharacterData(hero, "Ada", Id("knight"), 77, 3);
    EXPECT_EQ(Hands(), "sword -");
    EXPECT_EQ(Worn(), "helmet");
    EXPECT_EQ(Bag(), "ore potion*10 potion*10 potion*5");
    EXPECT_EQ(hero.Gold(), 50);
    EXPECT_EQ(hero.CurrentHp(), 200);
    EXPECT_EQ(hero.RespawnMapName(), "field");
    EXPECT_EQ(Vector3(hero.CurrentPosition()), Vector3(1, 2, 3));
}

// Two slots hold 20 of the 25 potions. The other five are dropped and creation goes on.
TEST_F(PlayerRulesTest, StartItemsThatDoNotFitAreLeftOut) {
    LimitSlots(2);
    SetNewPlayerCharacterData(hero, "Ada", Id("knight"), 77, 3);
    EXPECT_EQ(Bag(), "potion*10 potion*10");
}

TEST_F(PlayerRulesTest, CharactersFromOneTemplateShareNothing) {
    const auto knight = std::make_shared<PlayerCharacterData>();
    SetNewPlayerCharacterData(*knight, "", Id("knight"), 77, 0);
    const CharacterCreationData offer{{{77, {{Id("knight"), knight}}}}, {3}};
    EXPECT_TRUE(offer.CanCreateCharacter(Id("knight"), 77, 3));
    EXPECT_FALSE(offer.CanCreateCharacter(Id("knight"), 77, 4));
    EXPECT_FALSE(offer.CanCreateCharacter(Id("wolf"), 77, 3));

    const PlayerCharacterDataPtr ada = offer.GetCreateCharacterData("1", "user", "Ada", Id("knight"), 77, 3);
    // If the copy shared its item entries with the template, this potion would also leave the
    // template, and later characters would start with fewer.
    EXPECT_TRUE(DecreaseItems(*ada, Id("potion"), 1));
    EXPECT_EQ(ada->CharacterName(), "Ada");
    EXPECT_EQ(CountNonEquipItems(*knight, Id("potion")), 25);
}

// Of the two rows for might, the one with 4 stays and the 2 of the other are refunded with the 3
// of the unknown attribute, giving 5 points. Known attributes and skills without a row are added
// at zero. The potions held as a weapon and the ore worn as armor move to the bag, while valid
// pieces stay on.
TEST_F(PlayerRulesTest, AStoredCharacterIsRefundedWhatTheGameNoLongerHas) {
    for (const auto& [dataId, amount] : {std::pair{Id("might"), 2}, {404, 3}, {Id("might"), 4}})
        hero.Attributes().Add(CharacterAttribute::Create(dataId, amount));
    hero.Skills().Add(CharacterSkill::Create(404, 2));
    SetHands("potion*2", "shield");
    hero.SetEquipItems(Entries("ore helmet"));

    ValidateCharacterData(hero);
    EXPECT_THAT(ToAttributeAmountDictionary(hero.Attributes()),
                UnorderedElementsAre(Pair(Id("might"), 4), Pair(Id("fate"), 0)));
    EXPECT_THAT(ToSkillLevelDictionary(hero.Skills()), UnorderedElementsAre(Pair(Id("toughness"), 0)));
    EXPECT_EQ(hero.StatPoint(), 5);
    EXPECT_EQ(hero.SkillPoint(), 2);
    EXPECT_EQ(Hands() + " / " + Worn() + " / " + Bag(), "- shield / helmet / potion*2 ore");
}

// The last argument is the bag index of the item that pays. One charm brings might to its maximum
// of 50, and the refused call after it must not use up the second charm.
TEST_F(PlayerRulesTest, AnAttributeIsPaidWithPointsOrAnItemUpToItsMaximum) {
    EXPECT_FALSE(AddAttribute(hero, message, Id("might")));
    EXPECT_EQ(message, UI_ERROR_NOT_ENOUGH_STAT_POINT);

    SetBag("charm*2");
    EXPECT_TRUE(AddAttribute(hero, message, Id("might"), 50, 0));
    EXPECT_FALSE(AddAttribute(hero, message, Id("might"), 1, 0));
    EXPECT_EQ(message, UI_ERROR_ATTRIBUTE_REACHED_MAX_AMOUNT);
    EXPECT_EQ(Bag(), "charm");
}

// Might is reset and returns its 4 points; fate is not, so it keeps 2 and returns nothing. Three
// levels of toughness return 1, 2 and 2 skill points, the cost of each level, not one point per
// level.
TEST_F(PlayerRulesTest, AResetRefundsOnlyWhatItTakesAway) {
    hero.SetAttributes(ToCharacterAttributes({{Id("might"), 4}, {Id("fate"), 2}}));
    hero.SetSkills(ToCharacterSkills({{Id("toughness"), 3}}));
    EXPECT_FALSE(ResetAttributes(hero, 0)) << "there is no item to pay with";
    EXPECT_TRUE(ResetAttributes(hero));
    EXPECT_TRUE(ResetSkills(hero));
    EXPECT_EQ(hero.StatPoint(), 4);
    EXPECT_EQ(hero.SkillPoint(), 1 + 2 + 2);
    EXPECT_EQ(GetCaches(hero).GetAttribute("fate"), 2);
    EXPECT_EQ(GetCaches(hero).MaxHp(), 200);
}

// Adding stops at INT32_MAX. A decrease does not check the balance: the three steps reach 0, then
// -2147483647, then stop at INT32_MIN, so callers must check first that the character can pay.
TEST_F(PlayerRulesTest, ACurrencyNeverWrapsAround) {
    Currency* token = GameInstance::Currencies.at(Id("token"));
    IncreaseCurrency(hero, token, 5);
    IncreaseCurrency(hero, token, INT32_MAX);
    EXPECT_EQ(GetCurrencies(hero).at(token), INT32_MAX);
    for (int i = 0; i < 3; ++i)
        DecreaseCurrency(hero, token, INT32_MAX);
    EXPECT_EQ(GetCurrencies(hero).at(token), INT32_MIN);
}

// A monster outside the quest's tasks is not counted. Item progress is read from the bag on each
// query and adds up separate stacks, so two single ore give 2, and refilling the bag is enough to
// finish the task.
TEST_F(PlayerRulesTest, AQuestCountsItsOwnMonstersAndWhatIsInTheBag) {
    const CharacterQuestPtr quest = CharacterQuest::Create(Id("hunt"));
    EXPECT_FALSE(quest->AddKillMonster(Id("knight"), 1));
    EXPECT_TRUE(quest->AddKillMonster(Id("wolf"), 2));
    SetBag("ore ore");
    EXPECT_TRUE(quest->GetProgress(hero, 0).isComplete);
    EXPECT_EQ(quest->GetProgress(hero, 1).progress, 2);
    EXPECT_EQ(quest->GetProgress(hero, 2).targetProgress, 0);
    EXPECT_FALSE(quest->IsAllTasksDone(hero));
    SetBag("ore*3");
    EXPECT_TRUE(quest->IsAllTasksDone(hero));
}

TEST_F(PlayerRulesTest, AnItemCannotBeUsedWhileLockedOrCoolingDown) {
    SetBag("potion ore");
    const auto codeAt = [&](int index) {
        const bool isUsable = ValidateUsableItemToUse(hero, index, message) != nullptr;
        // An item must come back exactly when no error is set, so callers may test either one.
        EXPECT_EQ(isUsable, message == NONE);
        return message;
    };
    EXPECT_EQ(codeAt(0), NONE);
    EXPECT_EQ(codeAt(1), UI_ERROR_INVALID_ITEM_DATA);
    EXPECT_EQ(codeAt(2), UI_ERROR_INVALID_ITEM_INDEX);
    hero.SkillUsages().Add(CharacterSkillUsage::Create(SkillUsageType::UsableItem, Id("potion")));
    EXPECT_EQ(codeAt(0), UI_ERROR_ITEM_IS_COOLING_DOWN);
    // The potion is still cooling down, so this also shows that the lock is reported first.
    hero.NonEquipItems()[0]->Lock(1);
    EXPECT_EQ(codeAt(0), UI_ERROR_ITEM_IS_LOCKED);
}

// Stacks come and go, so a consumable is tied to its data id, while equipment is tied to the id of
// its own entry. That id still finds the sword after it moves from the bag to the right hand of
// set 1.
TEST_F(PlayerRulesTest, AHotkeyNamesOnePieceOfEquipmentButAnyStackOfAConsumable) {
    SetBag("potion sword");
    const CharacterItemPtr sword = hero.NonEquipItems()[1];
    EXPECT_EQ(CharacterHotkey::Create("1", *hero.NonEquipItems()[0])->relateId, "potion");
    const std::string id = CharacterHotkey::Create("2", *sword)->relateId;
    EXPECT_EQ(FindItemById(hero, id)->itemIndex, 1);
    EXPECT_FALSE(IsEquipped(hero, id));

    ASSERT_TRUE(EquipWeapon(hero, 1, 1, false, message));
    const std::optional<ItemLocation> location = IsEquipped(hero, id);
    ASSERT_TRUE(location);
    EXPECT_EQ(location->inventoryType, InventoryType::EquipWeaponRight);
    EXPECT_EQ(location->equipWeaponSet, 1);
    EXPECT_FALSE(FindItemById(hero, "")) << "blank hands have blank ids";
}

} // namespace
} // namespace Orvane
