/*
 * Builds a small game from JSON held in memory and turns items into short words and back, so that
 * a test can state a bag or a pair of hands as one string. The constructor registers the types,
 * adds the definitions as files, spawns a GameInstance and steps until its data is loaded; after
 * that Entry can find items by name in GameInstance::Items. Entry and Text undo each other for id
 * and amount, and the helpers that set or print the hero's items go through them. The game and its
 * item table are static state, so the destructor resets them after each test.
 */
#include "RecordsTest.h"

#include <sstream>

#include "combat/CombatTypes.h"
#include "core/CoreTypes.h"
#include "gamedata/GameDataTypes.h"
#include "gamedata/characters/Currency.h"
#include "records/RecordsTypes.h"
#include "world/WorldTypes.h"

namespace Orvane {
namespace {

// A pair is a name and the JSON of one definition. The name becomes the file name and is also how
// other definitions refer to it, as the knight does to "sword", so a rename has to reach those
// mentions too. Some numbers go past a limit: two crown jewels are worth 4,000,000,000, more than
// the 2,147,483,647 of a signed 32-bit integer, two rings add up to 1.2 of fire resistance where
// fire has a maximum of 1, and the knight starts with 25 potions in stacks of 10.
constexpr std::pair<const char*, const char*> DEFINITIONS[] = {
    {"field", R"({"type": "MapInfo", "startPosition": [1, 2, 3]})"},
    {"token", R"({"type": "Currency"})"},
    {"fire", R"({"type": "DamageElement", "maxResistanceAmount": 1})"},
    {"might", R"({"type": "Attribute", "maxAmount": 50, "statsIncreaseEachLevel": {"hp": 5}})"},
    {"fate", R"({"type": "Attribute", "cannotReset": true})"},
    {"toughness", R"({"type": "Skill", "skillType": "Passive", "maxLevel": 3,
        "requirementEachLevels": [{"skillPoint": 1}, {"skillPoint": 1.5}, {"skillPoint": 2}],
        "buff": {"increaseStats": {"baseStats": {"hp": 7}}, "muteFootstepSound": true}})"},
    {"knight", R"({"type": "PlayerCharacter", "startMap": "field",
        "stats": {"baseStats": {"hp": 100, "weightLimit": 1000}},
        "attributes": [{"attribute": "might", "amount": 20}], "skillLevels": [{"skill": "toughness", "level": 0}],
        "rightHandEquipItem": "sword", "armorItems": ["helmet"], "startItems": [{"item": "potion", "amount": 25}]})"},
    {"wolf", R"({"type": "MonsterCharacter"})"},
    {"hunt", R"({"type": "Quest", "tasks": [
        {"taskType": "KillMonster", "monsterCharacterAmount": {"monster": "wolf", "amount": 2}},
        {"taskType": "CollectItem", "itemAmount": {"item": "ore", "amount": 3}}]})"},
    {"stun", R"({"type": "StatusEffect", "buff": {"ailment": "Stun", "duration": 3}})"},
    {"mute", R"({"type": "StatusEffect", "buff": {"ailment": "Mute", "disallowMove": true}})"},
    {"vigour", R"({"type": "StatusEffect", "buff": {"increaseStatsRate": {"baseStats": {"hp": 0.25}}}})"},

    {"one-hand", R"({"type": "WeaponType", "equipType": "MainHandOnly"})"},
    {"paired", R"({"type": "WeaponType", "equipType": "DualWieldable"})"},
    {"two-hand", R"({"type": "WeaponType", "equipType": "TwoHand"})"},
    {"off-hand", R"({"type": "WeaponType", "equipType": "OffHandOnly"})"},
    {"head", R"({"type": "ArmorType", "equippableSlots": 1})"},
    {"finger", R"({"type": "ArmorType", "equippableSlots": 2})"},
    {"arrows", R"({"type": "AmmoType"})"},
    {"regalia", R"({"type": "EquipmentSet", "effects": [
        {"stats": {"hp": 10}}, {"attributes": [{"attribute": "might", "amount": 100}]}]})"},
    // The first step always succeeds, the second always costs a level, and the third may destroy the piece.
    {"common", R"({"type": "ItemRefine",
        "levels": [
            {"successRate": 1, "requireGold": 10, "requireItems": [{"item": "ore", "amount": 2}]},
            {"successRate": 0, "refineFailDecreaseLevels": 1, "requireGold": 10,
             "requireItems": [{"item": "ore", "amount": 2}],
             "availableEnhancers": [{"item": "charm", "increaseSuccessRate": 1}]},
            {"successRate": 0.5, "refineFailDestroyItem": true, "requireGold": 10,
             "requireItems": [{"item": "ore", "amount": 2}]}],
        "repairPrices": [{"durabilityRate": 0.5, "requireGold": 30}, {"durabilityRate": 1, "requireGold": 5}]})"},

    {"potion", R"({"type": "PotionItem", "maxStack": 10, "sellPrice": 2})"},
    {"ore", R"({"type": "JunkItem", "maxStack": 10, "sellPrice": 1, "weight": 1})"},
    {"charm", R"({"type": "JunkItem", "maxStack": 10, "sellPrice": 3})"},
    {"crown-jewel", R"({"type": "JunkItem", "maxStack": 10, "sellPrice": 2000000000})"},
    {"pebble", R"({"type": "JunkItem", "maxStack": 1, "expireDuration": 2})"},
    {"arrow",
     R"({"type": "AmmoItem", "ammoType": "arrows", "maxStack": 10, "increaseDamages": [{"damageElement": "fire",
        "amount": {"baseAmount": 1, "amountIncreaseEachLevel": 1}}]})"},
    {"ruby", R"({"type": "SocketEnhancerItem", "maxStack": 10, "sellPrice": 9,
        "socketEnhanceEffect": {"stats": {"hp": 3}}})"},
    {"pup", R"({"type": "PetItem"})"},
    {"sword", R"({"type": "WeaponItem", "weaponType": "one-hand", "sellPrice": 20, "itemRefine": "common",
        "maxDurability": 100, "maxSocket": 2, "dismantleReturnGold": 4,
        "dismantleReturnItems": [{"item": "ore", "amount": 12}],
        "dismantleReturnCurrencies": [{"currency": "token", "amount": 1}]})"},
    {"dagger", R"({"type": "WeaponItem", "weaponType": "paired", "sellPrice": 8, "itemRefine": "common",
        "equipmentSet": "regalia"})"},
    {"axe", R"({"type": "WeaponItem", "weaponType": "two-hand", "sellPrice": 30, "itemRefine": "common"})"},
    {"wand", R"({"type": "WeaponItem", "weaponType": "off-hand", "sellPrice": 5})"},
    {"relic", R"({"type": "WeaponItem", "weaponType": "one-hand", "requirement": {"level": 9}})"},
    {"shield", R"({"type": "ShieldItem", "sellPrice": 12})"},
    {"helmet", R"({"type": "ArmorItem", "armorType": "head", "sellPrice": 15, "itemRefine": "common",
        "maxDurability": 100, "maxSocket": 1, "armorAmount": {"damageElement": "fire", "amount": 8}})"},
    {"ring", R"({"type": "ArmorItem", "armorType": "finger", "sellPrice": 40, "equipmentSet": "regalia",
        "increaseAttributesRate": [{"attribute": "might", "amount": 0.25}],
        "increaseResistances": [{"damageElement": "fire", "amount": 0.6}]})"},
    {"amulet", R"({"type": "ArmorItem", "armorType": "finger", "randomBonus": {"maxRandomStatsAmount": 1,
        "randomAttributeAmounts": [{"attribute": "might", "minAmount": 1, "maxAmount": 9, "applyRate": 1}],
        "randomArmorAmounts": [{"damageElement": "fire", "minAmount": 1, "maxAmount": 9, "applyRate": 1}]}})"},
};

} // namespace

RecordsTest::RecordsTest() {
    RegisterCoreTypes();
    RegisterGameDataTypes();
    RegisterCombatTypes();
    RegisterWorldTypes();
    // Keyed by file name, so a second definition of the same name would silently replace the
    // first.
    std::map<std::string, std::string> files;
    for (const auto& [name, json] : DEFINITIONS)
        files[fmt::format("{}.json", name)] = json;
    AddFiles(std::move(files));
    Spawn(R"({"components": {"GameInstance": {"expTree": [10, 20]}}})");
    bool isLoaded = false;
    // Only this event sets the flag, so the listener has to be in place before the stepping
    // starts; if the event had already passed, the wait below would not succeed.
    Game().onGameDataLoaded.Add([&] { isLoaded = true; });
    EXPECT_TRUE(StepUntil([&] { return isLoaded; }));
    GameInstance::AddCurrencies(Assets::All<Currency>());
    // Only the data id and level are set. The knight's sword, helmet and potions come with
    // SetNewPlayerCharacterData, which a test calls itself when it wants them.
    hero.SetDataId(Id("knight"));
    hero.SetLevel(1);
}

// Goes from the records down to the core, against the order in which the constructor builds things
// up.
RecordsTest::~RecordsTest() {
    ResetRecords();
    ResetGameData();
    ResetCore();
}

CharacterItemPtr RecordsTest::Entry(std::string_view text) {
    if (text == "-")
        return CharacterItem::CreateEmptySlot();
    // In "potion*7" the star is at 6, so the name is the first six characters and the amount is
    // read from position 7. Without a star the amount is 1 and substr takes the whole word.
    const size_t star = text.find('*');
    const int32_t amount = star == text.npos ? 1 : std::stoi(std::string(text.substr(star + 1)));
    // The level is always 1, and the amount is passed on without comparing it with the item's
    // maxStack.
    return CharacterItem::Create(*GameInstance::Items.at(Id(text.substr(0, star))), 1, amount);
}

ItemList RecordsTest::Entries(std::string_view text) {
    ItemList entries;
    // Reading by words treats a run of spaces as one, and an empty text gives an empty list.
    // "sword - potion*3" gives three entries, the middle one an empty slot.
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;)
        entries.Add(Entry(word));
    return entries;
}

std::string RecordsTest::Text(const CharacterItemPtr& entry) {
    if (IsEmptySlot(entry))
        return "-";
    // An amount of 1 is left out, so "potion*1" comes back as "potion". Level, durability and
    // sockets are not shown, so equal texts do not mean equal entries.
    return entry->amount == 1 ? entry->GetItem()->Id() : fmt::format("{}*{}", entry->GetItem()->Id(), entry->amount);
}

std::string RecordsTest::Text(const ItemList& entries) {
    std::string text;
    // The space goes in front of every word but the first. An empty list gives an empty text,
    // while a single empty slot gives "-".
    for (const CharacterItemPtr& entry : entries)
        text += (text.empty() ? "" : " ") + Text(entry);
    return text;
}

void RecordsTest::LimitSlots(int32_t slots) {
    Game().inventorySystem = InventorySystem::LimitSlots;
    Game().baseSlotLimit = slots;
    // The settings belong to the game and not to the hero, so the hero's caches are marked to be
    // made again under the new limit.
    MarkToMakeCaches(hero);
}

// Replaces both hands at once with a new pair; "-" leaves a hand empty.
void RecordsTest::SetHands(std::string_view right, std::string_view left) {
    const auto weapons = std::make_shared<EquipWeapons>();
    weapons->rightHand = Entry(right);
    weapons->leftHand = Entry(left);
    hero.SetEquipWeapons(weapons);
}

std::string RecordsTest::Hands(uint8_t set) const {
    // The index is used as it is, so the hero must already have a weapon set at that place.
    const EquipWeaponsPtr& weapons = hero.SelectableWeaponSets()[set];
    return Text(weapons->rightHand) + " " + Text(weapons->leftHand);
}

Bytes BytesOf(const std::function<void(Engine::WireWriter&)>& write) {
    Engine::WireWriter writer;
    write(writer);
    // The bytes are copied out because the writer ends with this function.
    return {writer.Data().begin(), writer.Data().end()};
}

} // namespace Orvane
