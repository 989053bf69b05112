/*
 * Checks how game definitions behave once they are loaded from JSON, and how amounts of them are
 * combined and converted. Most tests put small files of their own beside the test content, load
 * the game and compare what the loaded objects compute with numbers worked out by hand. Files have
 * to be added before the game or a scene is loaded, since loading is what reads them. Loading also
 * fills the static tables of GameInstance, which some tests inspect, and the warnings and errors
 * it logs are taken from the fixture.
 */
#include "engine/scene/Scenes.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/characters/MonsterCharacter.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/json/GameDataContractResolver.h"
#include "gamedata/json/GameDataIntDictJsonConverter.h"
#include "gamedata/json/SocialSystemSettingContractResolver.h"
#include "gamedata/shop/CashShopItem.h"
#include "gamedata/shop/Gacha.h"
#include "gamedata/skills/BaseAreaSkill.h"
#include "support/GameTest.h"

namespace Orvane::Testing {
namespace {

using ::testing::HasSubstr;

class DefinitionsTest : public GameTest {
protected:
    /// Loads the game with one more definition.
    template <class T>
    T& LoadWith(std::string json) {
        // The file name without its extension is the name under which the definition is loaded
        // below. The reference that is returned belongs to the assets, not to the test.
        AddFiles({{"subject.json", std::move(json)}});
        LoadGame();
        return *Assets::Load<T>("subject");
    }
};

// The database lists a, nothing and twin. Item b is registered because a refers to it, and its
// reference back to a must not loop. The twin has the same id as a, so looking it up gives a, and
// a warning names the one left out. The pebble exists as a file but nothing refers to it, so it
// stays out of the table.
TEST_F(DefinitionsTest, RegisteringFollowsReferencesThroughACycleAndKeepsTheFirstOfAnId) {
    AddFiles({
        {"a.json", R"({"type": "JunkItem", "id": "a", "dismantleReturnItems": [{"item": "b", "amount": 1}]})"},
        {"b.json", R"({"type": "JunkItem", "id": "b", "dismantleReturnItems": [{"item": "a", "amount": 1}]})"},
        {"twin.json", R"({"type": "JunkItem", "id": "a"})"},
    });
    LoadGame(R"({"gameDatabase": {"type": "GameDatabase", "items": ["a", null, "twin"]}})");

    EXPECT_EQ(ValueOr(GameInstance::Items, DataIdOf("twin")), Assets::Load<BaseItem>("a"));
    EXPECT_EQ(ValueOr(GameInstance::Items, DataIdOf("b")), Assets::Load<BaseItem>("b"));
    EXPECT_THAT(TakeWarnings(), ::testing::Contains(HasSubstr("'twin' is used but not registered")));
    EXPECT_FALSE(GameInstance::Items.contains(DataIdOf("items/pebble")));
}

// The shield asks for a stack of 9 and still has 1. Its offer gives an amount of 0, which becomes
// 1, and refers back to the very item that made it.
TEST_F(DefinitionsTest, EquipmentNeverStacksAndAnItemMakesItsOwnOffers) {
    const auto& item = LoadWith<BaseItem>(R"({"type": "ShieldItem", "maxStack": 9,
        "cashShopItemGeneratingList": [{"amount": 0, "sellPriceCash": 7}]})");

    EXPECT_EQ(item.MaxStack(), 1);
    ASSERT_EQ(GameInstance::CashShopItems.size(), 1u);
    const CashShopItem& offer = *GameInstance::CashShopItems.begin()->second;
    EXPECT_EQ(offer.SellPriceCash(), 7);
    EXPECT_EQ(offer.ReceiveItems().at(0).item, &item);
    EXPECT_EQ(offer.ReceiveItems().at(0).amount, 1);
}

// The message must lead to the spot in the file. For an item written inside another definition
// that is the whole path, randomItems[0].item.maxStack.
TEST_F(DefinitionsTest, AStackThatWouldHoldNothingIsRefusedAtLoad) {
    AddFiles({
        {"empty.json", R"({"type": "JunkItem", "maxStack": 0})"},
        {"bag.json", R"({"type": "Gacha", "randomItems": [{"item": {"type": "JunkItem", "maxStack": -3}}]})"},
    });
    EXPECT_THAT([] { Assets::Load<BaseItem>("empty"); }, ::testing::ThrowsMessage<Engine::LoadError>(HasSubstr(
                                                             "empty.json: maxStack: a stack holds at least 1, not 0")));
    EXPECT_THAT([] { Assets::Load<Gacha>("bag"); },
                ::testing::ThrowsMessage<Engine::LoadError>(HasSubstr("bag.json: randomItems[0].item.maxStack:")));
}

TEST_F(DefinitionsTest, AMissingHomeSceneIsNamedWithTheSettingThatLedThereAndTheFileItIsWrittenIn) {
    // As the game's content has it: the first scene holds the game's settings, which are written in a file of their
    // own.
    AddFiles({
        {"settings/start.json", R"({"components": {"GameInstance": {"homeScene": "nowhere"}}})"},
        {"scenes/first.json", R"({"type": "Scene", "children": [{"name": "Game", "template": "settings/start"}]})"},
    });
    // The error is reported as the scene runs, so a second of frames passes before the errors are
    // taken.
    Engine::Scenes::Load("first");
    StepSeconds(1);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, ::testing::Contains(HasSubstr(
                            "The setting 'homeScene' of the GameInstance in settings/start.json names the home scene "
                            "'nowhere', but there is no file scenes/nowhere.json")));
    EXPECT_THAT(errors, ::testing::Not(::testing::Contains(HasSubstr("scenes/first.json"))));
}

TEST_F(DefinitionsTest, TotalsUseTheDefaultElementCapResistancesAndSaturate) {
    auto& fire = LoadWith<DamageElement>(R"({"type": "DamageElement", "maxResistanceAmount": 0.5})");

    DamageAmounts damages;
    // The blow without an element counts for the default one: (1, 2) and (10, 20) make (11, 22),
    // and the factor 2 gives (22, 44). Fire is doubled to (6, 8).
    const DamageAmount blows[] = {{nullptr, {1, 2}}, {game->defaultDamageElement, {10, 20}}, {&fire, {3, 4}}};
    GameDataHelpers::CombineDamages(blows, damages, 2);
    EXPECT_EQ(damages, (DamageAmounts{{game->defaultDamageElement, {22, 44}}, {&fire, {6, 8}}}));

    ElementAmounts resistances;
    // Together 0.8, which the element's maximum cuts to 0.5.
    const ResistanceAmount wards[] = {{&fire, 0.4f}, {&fire, 0.4f}};
    EXPECT_FLOAT_EQ(GameDataHelpers::CombineResistances(wards, resistances).at(&fire), 0.5f);

    ItemAmounts items;
    BaseItem* pebble = Assets::Load<BaseItem>("items/pebble");
    // One more on top of INT32_MAX stays there instead of wrapping, and the entry without an item
    // leaves no trace in the result.
    const ItemAmount heaps[] = {{pebble, INT32_MAX}, {nullptr, 5}, {pebble, 1}};
    EXPECT_EQ(GameDataHelpers::CombineItems(heaps, items), (ItemAmounts{{pebble, INT32_MAX}}));
}

TEST_F(DefinitionsTest, StatsGrowByTheRowOfEachLevel) {
    // The base holds at level 1, and each further level adds the row in force. The plain increase
    // of 1 gives 101 at level 2, the row of level 3 adds 10 at levels 3 and 4, and the row of
    // level 5 adds 1000 from there on.
    const CharacterStatsIncremental stats{{.hp = 100}, {.hp = 1}, {{3, {.hp = 10}}, {5, {.hp = 1000}}}};
    for (const auto [level, hp] : {std::pair{1, 100}, {2, 101}, {3, 111}, {4, 121}, {5, 1121}, {6, 2121}})
        EXPECT_EQ(stats.GetCharacterStats(level).hp, hp) << "at level " << level;
}

// The stats are those of level 5, so level 1 lies four increases lower: 100 - 4 * 10 = 60. With
// room for one drop, the certain pebble is chosen before the sword gets its chance of 0.99, and 20
// kills with 4 pebbles give 80.
TEST_F(DefinitionsTest, AMonsterHasItsBaseAmountsAtItsDefaultLevelAndDropsCertainItemsFirst) {
    const auto& monster = LoadWith<MonsterCharacter>(R"({"type": "MonsterCharacter", "defaultLevel": 5,
        "stats": {"baseStats": {"hp": 100}, "statsIncreaseEachLevel": {"hp": 10}},
        "randomExpMin": 30, "randomExpMax": 30, "maxDropItems": 1,
        "randomItems": [{"item": "items/sword", "maxAmount": 1, "dropRate": 0.99},
                        {"item": "items/pebble", "maxAmount": 4, "dropRate": 1}]})");

    EXPECT_EQ(monster.GetCharacterStats(5).hp, 100);
    EXPECT_EQ(monster.GetCharacterStats(1).hp, 60);
    EXPECT_EQ(monster.RandomExp(5), 30);
    ItemAmounts drops;
    for (int kill = 0; kill < 20; ++kill)
        monster.RandomItems([&](BaseItem* item, int32_t amount) { drops[item] += amount; });
    EXPECT_EQ(drops, (ItemAmounts{{Assets::Load<BaseItem>("items/pebble"), 80}}));
}

TEST_F(DefinitionsTest, AGachaDrawsByWeight) {
    const auto& gacha = LoadWith<Gacha>(R"({"type": "Gacha", "randomItems": [
        {"item": "items/pebble", "maxAmount": 2, "randomWeight": 3}, {"item": null, "maxAmount": 1, "randomWeight": 50},
        {"item": "items/sword", "maxAmount": 1, "randomWeight": 1}]})");
    // A fixed seed makes the draws repeatable. The entry without an item is left out despite its
    // weight of 50, so the weights are 3 to 1 and 2000 draws should give about 1500 and 500. The
    // tolerance of 80 is roughly four standard deviations.
    Random::Seed(1);

    const std::vector<RewardedItem> prizes = gacha.GetRandomedItems(2000);

    EXPECT_NEAR(std::ranges::count(prizes, DataIdOf("items/pebble"), &RewardedItem::ItemDataId), 1500, 80);
    EXPECT_NEAR(std::ranges::count(prizes, DataIdOf("items/sword"), &RewardedItem::ItemDataId), 500, 80);
    EXPECT_TRUE(Assets::Create<Gacha>()->GetRandomedItems(3).empty());
}

TEST_F(DefinitionsTest, AnAreaSkillReachesNoFurtherThanItsCastDistance) {
    const auto& warp = LoadWith<BaseAreaSkill>(R"({"type": "SimpleWarpToTargetSkill", "castDistance": 8})");

    // The offset (3, 6, 4) is about 7.8 long and is left as it is. The far target is pulled back
    // to x = 11, ten units from the start, and height has a limit of its own, here 40. A target
    // that is not a number gives no position.
    EXPECT_EQ(warp.LimitToReach({1, 0, 0}, {4, 6, 4}, 1), Vector3(4, 6, 4));
    EXPECT_NEAR(warp.LimitToReach({1, 0, 0}, {900, 0, 0}, 1).value().x, 11, 0.001f);
    EXPECT_EQ(warp.LimitToReach({}, {0, 1e6f, 0}, 1), Vector3(0, 40, 0));
    EXPECT_FALSE(warp.LimitToReach({}, {NAN, 0, 0}, 1));
}

TEST_F(DefinitionsTest, AmountsGoThroughJsonByTheirIds) {
    LoadGame();
    const GameDataIntDictJsonConverter<BaseItem> converter(GameInstance::Items);
    BaseItem* sword = Assets::Load<BaseItem>("items/sword");
    BaseItem* pebble = Assets::Load<BaseItem>("items/pebble");

    EXPECT_EQ(converter.WriteJson({{sword, 3}, {pebble, -1}, {nullptr, 2}}), R"({"sword":3,"pebble":-1,"":2})");
    // An unknown name is skipped whatever its value, and the amounts read are added to those
    // already there. The sword is refused below because the given amounts already hold it, and
    // 1e10 because it does not fit an int32_t.
    EXPECT_EQ(converter.ReadJson(R"({"gone": [], "pebble": 4})", {{sword, 3}}), (ItemAmounts{{sword, 3}, {pebble, 4}}));
    for (const char* json : {"[]", "{", R"({"": 1})", R"({"sword": 1})", R"({"pebble": []})", R"({"pebble": 1e10})"})
        EXPECT_THROW(converter.ReadJson(json, {{sword, 3}}), std::invalid_argument) << json;
}

// Members are judged by kind as well as by name: the accessor SellPrice is written but the field
// sellPrice behind it is not. DropModel and the model settings are accessors too, yet they are
// left out.
TEST(JsonPolicies, LeaveOutFieldsAndWhatIsOnlyShown) {
    const GameDataContractResolver definitions;
    EXPECT_TRUE(definitions.ShouldWrite(JsonMember::Of("SellPrice", &BaseItem::SellPrice)));
    EXPECT_FALSE(definitions.ShouldWrite(JsonMember::Of("sellPrice", &BaseItem::sellPrice)));
    EXPECT_FALSE(definitions.ShouldWrite(JsonMember::Of("DropModel", &BaseItem::DropModel)));
    EXPECT_FALSE(definitions.ShouldWrite(JsonMember::Of("Settings", &WeaponType::PlayableCharacterModelSettings)));

    const SocialSystemSettingContractResolver social;
    EXPECT_TRUE(social.ShouldWrite(JsonMember::Of("MaxPartyMember", &SocialSystemSetting::MaxPartyMember)));
    EXPECT_FALSE(social.ShouldWrite(JsonMember::Of("maxPartyMember", &SocialSystemSetting::maxPartyMember)));
}

} // namespace
} // namespace Orvane::Testing
