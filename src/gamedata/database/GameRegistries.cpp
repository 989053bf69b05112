/*
 * Fills and empties the static registries through which the game finds its data. Most Add methods
 * pass their list to one of two templates, AddManyGameData for definitions or AddManyGameEntity
 * for entities, which store an entry under its key and then call its PrepareRelatesData. That call
 * may come back into the Add methods, so one asset pulls in the assets that it refers to. An entry
 * is stored before it is prepared, which is what ends a circle of references. The registries are
 * shared by the whole process, so a refill from scratch has to start with ClearData.
 */
#include "gamedata/database/GameRegistries.h"

#include "core/pooling/IPoolDescriptor.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/database/Definitions.h"
#include "models/GameEntityModel.h"
#include "models/equipment/EquipmentEntity.h"
#include "world/buildings/BuildingEntity.h"
#include "world/dialogs/BaseNpcDialog.h"
#include "world/dialogs/NpcDialogGraph.h"
#include "world/features/VehicleEntity.h"
#include "world/features/WarpPortalEntity.h"
#include "world/loot/HarvestableEntity.h"
#include "world/loot/ItemDropEntity.h"
#include "world/npc/NpcEntity.h"
#include "world/quests/Quest.h"

namespace Orvane {

namespace {

template <class T>
void AddManyGameData(Registry<T>& registry, const OneOrMany<T>& definitions) {
    for (T* definition : definitions) {
        // Of two definitions with DataId 7, the second is neither validated nor prepared, so what
        // only it refers to does not come in through it.
        if (registry.contains(definition->DataId()))
            continue;
        definition->Validate();
        registry.emplace(definition->DataId(), definition);
        // Has to follow the emplace. If A refers to B and B to A, the second visit to A finds its
        // key and stops; in the other order the two would call each other without end.
        definition->PrepareRelatesData();
    }
}

/// Peers that register the same content number their models alike. The root's model takes two numbers.
void NumberModels(SceneObject& root) {
    // Looks redundant, but each AssignId call moves the numbering on. Without this call all later
    // models would get other numbers than on a peer that still makes it.
    if (auto* rootModel = root.GetComponent<GameEntityModel>())
        rootModel->AssignId();
    // Inactive children count too, so the numbers do not depend on what happens to be switched on.
    for (GameEntityModel* model : root.FindAllInChildren<GameEntityModel>(Inactive::Include))
        model->AssignId();
}

bool IsTemplate(const BaseGameEntity& entity) {
    return entity.Owner().IsInTemplate();
}

template <class T>
void AddManyGameEntity(Registry<T>& registry, const OneOrMany<T>& entities) {
    for (T* entity : entities) {
        // An entity in a scene has no key to stop at, so one that is passed twice is prepared
        // twice.
        if (!IsTemplate(*entity)) {
            entity->PrepareRelatesData();
        } else if (registry.emplace(entity->Identity().HashAssetId(), entity).second) {
            // Reached only if the hash was new. Templates that this call registers take their
            // model numbers before this one does, so swapping it with NumberModels would change
            // the numbering.
            entity->PrepareRelatesData();
            NumberModels(entity->Owner());
        }
    }
}

template <class Placement>
void AppendToMap(OrderedMap<std::string, std::vector<Placement>>& registry, const BaseMapInfo& map,
                 const std::vector<Placement>& placements) {
    // Creates the list at the first mention of the map, even if there is nothing to append.
    // Nothing is compared: the same three placements added twice make six.
    std::vector<Placement>& stored = registry[map.Id()];
    stored.insert(stored.end(), placements.begin(), placements.end());
}

template <class T>
std::vector<T*> ComponentsOfModels(std::span<const EquipmentModel> equipmentModels) {
    std::vector<T*> components;
    for (const EquipmentModel& model : equipmentModels) {
        // Models without a prefab, or whose prefab lacks the component, are dropped. Five models
        // may give two components, so positions in the result do not match those in the input.
        if (T* component = model.meshPrefab ? model.meshPrefab->GetComponent<T>() : nullptr)
            components.push_back(component);
    }
    return components;
}

void ClearRegistries(auto&... registries) {
    (registries.clear(), ...);
}

} // namespace

void GameRegistries::AddAttributes(const OneOrMany<Attribute>& attributes) {
    AddManyGameData(Attributes, attributes);
}

void GameRegistries::AddCurrencies(const OneOrMany<Currency>& currencies) {
    AddManyGameData(Currencies, currencies);
}

// Fills Items alone; ItemsByAmmoType is not touched here.
void GameRegistries::AddItems(const OneOrMany<BaseItem>& items) {
    AddManyGameData(Items, items);
}

void GameRegistries::AddHarvestables(const OneOrMany<Harvestable>& harvestables) {
    AddManyGameData(Harvestables, harvestables);
}

void GameRegistries::AddArmorTypes(const OneOrMany<ArmorType>& armorTypes) {
    AddManyGameData(ArmorTypes, armorTypes);
}

void GameRegistries::AddWeaponTypes(const OneOrMany<WeaponType>& weaponTypes) {
    AddManyGameData(WeaponTypes, weaponTypes);
}

void GameRegistries::AddAmmoTypes(const OneOrMany<AmmoType>& ammoTypes) {
    AddManyGameData(AmmoTypes, ammoTypes);
}

void GameRegistries::AddSkills(const OneOrMany<BaseSkill>& skills) {
    AddManyGameData(Skills, skills);
}

void GameRegistries::AddNpcDialogs(const OneOrMany<BaseNpcDialog>& dialogs) {
    AddManyGameData(NpcDialogs, dialogs);
}

void GameRegistries::AddQuests(const OneOrMany<Quest>& quests) {
    AddManyGameData(Quests, quests);
}

void GameRegistries::AddPlayerIcons(const OneOrMany<PlayerIcon>& icons) {
    AddManyGameData(PlayerIcons, icons);
}

void GameRegistries::AddPlayerFrames(const OneOrMany<PlayerFrame>& frames) {
    AddManyGameData(PlayerFrames, frames);
}

void GameRegistries::AddPlayerTitles(const OneOrMany<PlayerTitle>& titles) {
    AddManyGameData(PlayerTitles, titles);
}

void GameRegistries::AddGuildSkills(const OneOrMany<GuildSkill>& guildSkills) {
    AddManyGameData(GuildSkills, guildSkills);
}

void GameRegistries::AddGuildIcons(const OneOrMany<GuildIcon>& icons) {
    AddManyGameData(GuildIcons, icons);
}

void GameRegistries::AddGachas(const OneOrMany<Gacha>& gachas) {
    AddManyGameData(Gachas, gachas);
}

void GameRegistries::AddStatusEffects(const OneOrMany<StatusEffect>& statusEffects) {
    AddManyGameData(StatusEffects, statusEffects);
}

void GameRegistries::AddDamageElements(const OneOrMany<DamageElement>& damageElements) {
    AddManyGameData(DamageElements, damageElements);
}

void GameRegistries::AddEquipmentSets(const OneOrMany<EquipmentSet>& equipmentSets) {
    AddManyGameData(EquipmentSets, equipmentSets);
}

void GameRegistries::AddFactions(const OneOrMany<Faction>& factions) {
    AddManyGameData(Factions, factions);
}

// Unlike definitions, entities are keyed by the hash of their networked identity, and templates
// get their models numbered as they are stored.
void GameRegistries::AddBuildingEntities(const OneOrMany<BuildingEntity>& entities) {
    AddManyGameEntity(BuildingEntities, entities);
}

void GameRegistries::AddItemDropEntities(const OneOrMany<ItemDropEntity>& entities) {
    AddManyGameEntity(ItemDropEntities, entities);
}

void GameRegistries::AddHarvestableEntities(const OneOrMany<HarvestableEntity>& entities) {
    AddManyGameEntity(HarvestableEntities, entities);
}

void GameRegistries::AddVehicleEntities(const OneOrMany<VehicleEntity>& entities) {
    AddManyGameEntity(VehicleEntities, entities);
}

void GameRegistries::AddWarpPortalEntities(const OneOrMany<WarpPortalEntity>& entities) {
    AddManyGameEntity(WarpPortalEntities, entities);
}

void GameRegistries::AddNpcEntities(const OneOrMany<NpcEntity>& entities) {
    AddManyGameEntity(NpcEntities, entities);
}

void GameRegistries::AddItemCraftFormulas(int32_t sourceId, const OneOrMany<ItemCraftFormula>& formulas) {
    // Runs over the whole list before duplicates are sorted out, so a formula offered by sources 3
    // and 5 is told of both, though it is stored once.
    for (ItemCraftFormula* formula : formulas)
        formula->AddSourceId(sourceId);
    AddManyGameData(ItemCraftFormulas, formulas);
}

void GameRegistries::AddCharacters(const OneOrMany<BaseCharacter>& characters) {
    for (BaseCharacter* character : characters) {
        // Tested here as well as in AddManyGameData. Otherwise a monster whose DataId a player
        // character already holds would enter MonsterCharacters while Characters kept the player
        // character.
        if (Characters.contains(character->DataId()))
            continue;
        if (auto* playerCharacter = Cast<PlayerCharacter>(character))
            PlayerCharacters.emplace(character->DataId(), playerCharacter);
        else if (auto* monsterCharacter = Cast<MonsterCharacter>(character))
            MonsterCharacters.emplace(character->DataId(), monsterCharacter);
        // Comes after the typed registries are filled, so code that runs while the character is
        // prepared already finds it there. A character of neither class is stored in Characters
        // alone.
        AddManyGameData<BaseCharacter>(Characters, character);
    }
}

void GameRegistries::AddCharacterEntities(const OneOrMany<BaseCharacterEntity>& entities) {
    for (BaseCharacterEntity* entity : entities) {
        // Stores only; preparing and numbering are left to the two calls below.
        if (IsTemplate(*entity))
            CharacterEntities.emplace(entity->Identity().HashAssetId(), entity);
        // The cast gives null for an entity of another class, and null is skipped, so a monster
        // passes through this call without effect.
        AddManyGameEntity<BasePlayerCharacterEntity>(PlayerCharacterEntities, Cast<BasePlayerCharacterEntity>(entity));
        AddManyGameEntity<BaseMonsterCharacterEntity>(MonsterCharacterEntities,
                                                      Cast<BaseMonsterCharacterEntity>(entity));
    }
}

void GameRegistries::AddOtherNetworkObjects(const OneOrMany<Engine::NetIdentity>& identities) {
    // Stored by hash alone: there is no test for a template, nothing is prepared and no models are
    // numbered.
    for (Engine::NetIdentity* identity : identities)
        OtherNetworkObjectPrefabs.emplace(identity->HashAssetId(), identity);
}

void GameRegistries::AddMapInfos(const OneOrMany<BaseMapInfo>& mapInfos) {
    for (BaseMapInfo* mapInfo : mapInfos) {
        // Maps go by their text Id, not by DataId. One that is left out here is not prepared
        // either, so it brings in none of its references.
        if (MapInfos.contains(mapInfo->Id()) || !IsSceneSet(mapInfo))
            continue;
        mapInfo->Validate();
        // Stored before it is prepared, so maps that refer to each other do not recurse forever.
        MapInfos.emplace(mapInfo->Id(), mapInfo);
        mapInfo->PrepareRelatesData();
    }
}

void GameRegistries::AddMapWarpPortals(std::span<const WarpPortals> maps) {
    for (const auto& [mapInfo, portals] : maps) {
        // An entry without a map has no key, so its portals are dropped and their prefabs are not
        // registered from here.
        if (!mapInfo)
            continue;
        AppendToMap(MapWarpPortals, *mapInfo, portals);
        for (const WarpPortal& portal : portals)
            AddWarpPortalEntities(portal.entityPrefab);
    }
}

void GameRegistries::AddMapNpcs(std::span<const Npcs> maps) {
    for (const auto& [mapInfo, npcs] : maps) {
        if (!mapInfo)
            continue;
        AppendToMap(MapNpcs, *mapInfo, npcs);
        for (const Npc& npc : npcs) {
            AddNpcEntities(npc.entityPrefab);
            // The start dialog may also be part of the graph; the second add then finds its DataId
            // and does nothing.
            AddNpcDialogs(npc.startDialog);
            if (npc.graph)
                AddNpcDialogs(npc.graph->GetDialogs());
        }
    }
}

void GameRegistries::AddPoolingObjects(const OneOrMany<IPoolDescriptor>& descriptors) {
    // The set compares pointers, so a descriptor shared by several owners is kept once, while two
    // separate descriptors both stay.
    PoolingObjectPrefabs.insert(descriptors.begin(), descriptors.end());
}

void GameRegistries::AddPoolingObjectCollections(const OneOrMany<IPoolDescriptorCollection>& collections) {
    for (const IPoolDescriptorCollection* collection : collections)
        AddPoolingObjects(collection->PoolDescriptors());
}

void GameRegistries::AddPoolingWeaponLaunchEffects(std::span<const EquipmentModel> equipmentModels) {
    AddPoolingObjectCollections(ComponentsOfModels<BaseEquipmentEntity>(equipmentModels));
}

void GameRegistries::MigrateEquipmentEntities(std::span<const EquipmentModel> equipmentModels) {
    // Works on the components of the prefabs themselves and touches no registry. It takes
    // EquipmentEntity, where the pooling method above takes BaseEquipmentEntity.
    for (EquipmentEntity* entity : ComponentsOfModels<EquipmentEntity>(equipmentModels))
        entity->MigrateMaterials();
}

std::vector<std::string> GameRegistries::GetGameMapIds() {
    std::vector<std::string> ids;
    for (const auto& [id, mapInfo] : MapInfos) {
        // A map with an empty id can be registered but is not listed: the keys "a", "" and "b"
        // give "a" and "b", in the order of registration.
        if (!id.empty())
            ids.push_back(id);
    }
    return ids;
}

void GameRegistries::ClearData() {
    // A new registry has to be added to these calls by hand. If it is not, its old entries
    // survive, and since the first of a key stays, a refill would skip their replacements.
    ClearRegistries(Attributes, Currencies, Items, ItemsByAmmoType, ItemCraftFormulas, Harvestables, Characters,
                    PlayerCharacters, MonsterCharacters, ArmorTypes, WeaponTypes, AmmoTypes, Skills, NpcDialogs, Quests,
                    PlayerIcons, PlayerFrames, PlayerTitles, GuildSkills, GuildIcons, Gachas, StatusEffects,
                    DamageElements, EquipmentSets, Factions);
    ClearRegistries(BuildingEntities, CharacterEntities, PlayerCharacterEntities, MonsterCharacterEntities,
                    ItemDropEntities, HarvestableEntities, VehicleEntities, WarpPortalEntities, NpcEntities,
                    OtherNetworkObjectPrefabs, PoolingObjectPrefabs);
    ClearRegistries(MapInfos, MapWarpPortals, MapNpcs);
    // Belongs with the clearing: a refill numbers the templates anew, and without the reset the
    // same content would get higher numbers than on a peer that loaded it once.
    GameEntityModel::ResetIds();
}

} // namespace Orvane
