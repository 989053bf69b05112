/*
 * Feeds the lists of one database asset into the static registries of `GameInstance`, and can also
 * fill the lists back from them. Loading goes one way: entities, other network objects,
 * definitions, then the extension methods. `LoadReferredData` goes both ways: it empties the
 * registries, adds the lists, and rewrites the definition lists from what was registered. The
 * registries are shared, so the order of the adds matters, and clearing them affects every other
 * user of them.
 */
#include "gamedata/database/GameDatabase.h"

#include "core/DevExtUtils.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/database/Definitions.h"
#include "world/dialogs/BaseNpcDialog.h"
#include "world/features/VehicleEntity.h"
#include "world/quests/Quest.h"

namespace Orvane {

namespace {

template <class T>
void ListInOrderOfArrival(std::vector<T*>& list, const auto& registry) {
    // The old content goes first, so the list ends up as an exact copy of the registry's entries
    // and not as an addition to them.
    list.clear();
    for (const auto& [key, definition] : registry)
        list.push_back(definition);
}

template <class T>
void ListById(std::vector<T*>& list, const Registry<T>& registry) {
    ListInOrderOfArrival(list, registry);
    // The sort is stable, so definitions that compare as equal keep the order in which the
    // registry holds them, and repeated runs on the same data give the same list.
    std::ranges::stable_sort(list, [](const T* a, const T* b) { return a->CompareTo(b) < 0; });
}

} // namespace

void GameDatabase::Describe(TypeBuilder<GameDatabase>& type) {
    type.Field("playerCharacterEntities", &GameDatabase::playerCharacterEntities);
    type.Field("monsterCharacterEntities", &GameDatabase::monsterCharacterEntities);
    type.Field("vehicleEntities", &GameDatabase::vehicleEntities);
    type.Field("otherNetworkObjects", &GameDatabase::otherNetworkObjects);
    type.Field("attributes", &GameDatabase::attributes);
    type.Field("currencies", &GameDatabase::currencies);
    type.Field("damageElements", &GameDatabase::damageElements);
    type.Field("items", &GameDatabase::items);
    type.Field("itemCraftFormulas", &GameDatabase::itemCraftFormulas);
    type.Field("armorTypes", &GameDatabase::armorTypes);
    type.Field("weaponTypes", &GameDatabase::weaponTypes);
    type.Field("ammoTypes", &GameDatabase::ammoTypes);
    type.Field("skills", &GameDatabase::skills);
    type.Field("playerIcons", &GameDatabase::playerIcons);
    type.Field("playerFrames", &GameDatabase::playerFrames);
    type.Field("playerTitles", &GameDatabase::playerTitles);
    type.Field("guildSkills", &GameDatabase::guildSkills);
    type.Field("guildIcons", &GameDatabase::guildIcons);
    type.Field("statusEffects", &GameDatabase::statusEffects);
    type.Field("playerCharacters", &GameDatabase::playerCharacters);
    type.Field("monsterCharacters", &GameDatabase::monsterCharacters);
    type.Field("harvestables", &GameDatabase::harvestables);
    type.Field("mapInfos", &GameDatabase::mapInfos);
    type.Field("quests", &GameDatabase::quests);
    type.Field("factions", &GameDatabase::factions);
    type.Field("gachas", &GameDatabase::gachas);
    type.Field("attributeBundleName", &GameDatabase::attributeBundleName);
    type.Field("currencyBundleName", &GameDatabase::currencyBundleName);
    type.Field("damageElementBundleName", &GameDatabase::damageElementBundleName);
    type.Field("characterBundleName", &GameDatabase::characterBundleName);
    type.Field("itemBundleName", &GameDatabase::itemBundleName);
    type.Field("mapInfoBundleName", &GameDatabase::mapInfoBundleName);
    type.Field("sceneBundleName", &GameDatabase::sceneBundleName);
    type.Field("skillBundleName", &GameDatabase::skillBundleName);
    type.Field("playerIconBundleName", &GameDatabase::playerIconBundleName);
    type.Field("playerFrameBundleName", &GameDatabase::playerFrameBundleName);
    type.Field("playerTitleBundleName", &GameDatabase::playerTitleBundleName);
    type.Field("guildSkillBundleName", &GameDatabase::guildSkillBundleName);
    type.Field("guildIconBundleName", &GameDatabase::guildIconBundleName);
    type.Field("questBundleName", &GameDatabase::questBundleName);
    type.Field("factionBundleName", &GameDatabase::factionBundleName);
    type.Field("gachaBundleName", &GameDatabase::gachaBundleName);
    type.Field("setNameForUnnamedAssetsOnly", &GameDatabase::setNameForUnnamedAssetsOnly);
}

Task<> GameDatabase::LoadDataImplement(Ref<GameInstance> gameInstance) {
    // The entities come first, so that of two definitions with one id, the one that an entity uses wins.
    AddEntities();
    GameInstance::AddOtherNetworkObjects(otherNetworkObjects);
    AddDefinitions();
    // The extension methods run once the database's own entries are registered, so they can build
    // on them. They receive the game instance by reference, so it must exist at this point.
    DevExtUtils::InvokeInstanceDevExtMethods(this, "LoadDataImplement", *gameInstance);
    // `LoadData` resumes only after this wait, so the game instance hears that the data is loaded
    // after the frame in which it was registered.
    co_await NextFrame();
}

// Writes only to the static registries, which is why this and `AddDefinitions` can be const. Their
// order is up to the caller, and the two callers choose differently.
void GameDatabase::AddEntities() const {
    GameInstance::AddCharacterEntities(playerCharacterEntities);
    GameInstance::AddCharacterEntities(monsterCharacterEntities);
    GameInstance::AddVehicleEntities(vehicleEntities);
}

void GameDatabase::AddDefinitions() const {
    GameInstance::AddAttributes(attributes);
    GameInstance::AddCurrencies(currencies);
    GameInstance::AddDamageElements(damageElements);
    GameInstance::AddItems(items);
    GameInstance::AddItemCraftFormulas(0, itemCraftFormulas);
    GameInstance::AddArmorTypes(armorTypes);
    GameInstance::AddWeaponTypes(weaponTypes);
    GameInstance::AddAmmoTypes(ammoTypes);
    GameInstance::AddSkills(skills);
    GameInstance::AddPlayerIcons(playerIcons);
    GameInstance::AddPlayerFrames(playerFrames);
    GameInstance::AddPlayerTitles(playerTitles);
    GameInstance::AddGuildSkills(guildSkills);
    GameInstance::AddGuildIcons(guildIcons);
    GameInstance::AddStatusEffects(statusEffects);
    // Player and monster classes go in through the same call, yet `LoadReferredData` reads them
    // back from two separate registries.
    GameInstance::AddCharacters(playerCharacters);
    GameInstance::AddCharacters(monsterCharacters);
    GameInstance::AddHarvestables(harvestables);
    GameInstance::AddMapInfos(mapInfos);
    GameInstance::AddQuests(quests);
    GameInstance::AddFactions(factions);
    GameInstance::AddGachas(gachas);
}

void GameDatabase::LoadReferredData() {
    // Without this, entries left from an earlier load or another database would be written into
    // this one's lists.
    GameInstance::ClearData();
    // The definitions go before the entities here, the reverse of `LoadDataImplement`. Where two
    // definitions share an id, the listed one therefore comes before the one that an entity
    // brings.
    AddDefinitions();
    AddEntities();

    // From here on the lists are overwritten. Whatever the adds registered beyond the lists, such
    // as an item that only a character's equipment names, is now listed too. The entity lists and
    // `otherNetworkObjects` are not rewritten here. Each line must pair a list with its own
    // registry, or that list's content is replaced by another's.
    ListById(attributes, GameInstance::Attributes);
    ListById(currencies, GameInstance::Currencies);
    ListById(damageElements, GameInstance::DamageElements);
    ListById(items, GameInstance::Items);
    ListById(itemCraftFormulas, GameInstance::ItemCraftFormulas);
    ListById(armorTypes, GameInstance::ArmorTypes);
    ListById(weaponTypes, GameInstance::WeaponTypes);
    ListById(ammoTypes, GameInstance::AmmoTypes);
    ListById(skills, GameInstance::Skills);
    ListById(playerIcons, GameInstance::PlayerIcons);
    ListById(playerFrames, GameInstance::PlayerFrames);
    ListById(playerTitles, GameInstance::PlayerTitles);
    ListById(guildSkills, GameInstance::GuildSkills);
    ListById(guildIcons, GameInstance::GuildIcons);
    ListById(statusEffects, GameInstance::StatusEffects);
    ListById(playerCharacters, GameInstance::PlayerCharacters);
    ListById(monsterCharacters, GameInstance::MonsterCharacters);
    ListById(harvestables, GameInstance::Harvestables);
    // Maps are not sorted, because their order has a meaning: `StartMapByCondition::StartMap`
    // falls back to the first registered map. Sorting by id could move another map to the front,
    // and new characters without a map of their own would begin there.
    ListInOrderOfArrival(mapInfos, GameInstance::MapInfos);
    ListById(quests, GameInstance::Quests);
    // Factions and gachas also keep the registry's order, so their order in the asset survives a
    // rewrite as far as the registry keeps it.
    ListInOrderOfArrival(factions, GameInstance::Factions);
    ListInOrderOfArrival(gachas, GameInstance::Gachas);
    // Comes last, so that extension methods see the rewritten lists and any change they make to
    // those lists is not overwritten.
    DevExtUtils::InvokeInstanceDevExtMethods(this, "LoadReferredData");
}

} // namespace Orvane
