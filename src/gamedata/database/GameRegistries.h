#pragma once

#include "gamedata/Forward.h"
#include "gamedata/OneOrMany.h"
#include "gamedata/maps/NpcDatabase.h"
#include "gamedata/maps/WarpPortalDatabase.h"

namespace Orvane {

class IPoolDescriptor;
class IPoolDescriptorCollection;
struct EquipmentModel;

/// Definitions by DataId, or templates by the hash of their networked identity, in the order in which they came.
template <class T>
using Registry = OrderedMap<int32_t, T*>;

/// The part of GameInstance through which all game data is found: `ValueOr(GameInstance::Items, dataId)`.
///
/// Adding a definition validates it, stores it and lets it add whatever it refers to. The first of a key stays, and
/// null is skipped.
class GameRegistries {
public:
    static inline Registry<Attribute> Attributes;
    static inline Registry<Currency> Currencies;
    static inline Registry<BaseItem> Items;
    /// The ammunition items, by the DataId of their AmmoType.
    static inline OrderedMap<int32_t, Registry<BaseItem>> ItemsByAmmoType;
    static inline Registry<ItemCraftFormula> ItemCraftFormulas;
    static inline Registry<Harvestable> Harvestables;
    static inline Registry<BaseCharacter> Characters;
    static inline Registry<PlayerCharacter> PlayerCharacters;
    static inline Registry<MonsterCharacter> MonsterCharacters;
    static inline Registry<ArmorType> ArmorTypes;
    static inline Registry<WeaponType> WeaponTypes;
    static inline Registry<AmmoType> AmmoTypes;
    static inline Registry<BaseSkill> Skills;
    static inline Registry<BaseNpcDialog> NpcDialogs;
    static inline Registry<Quest> Quests;
    static inline Registry<PlayerIcon> PlayerIcons;
    static inline Registry<PlayerFrame> PlayerFrames;
    static inline Registry<PlayerTitle> PlayerTitles;
    static inline Registry<GuildSkill> GuildSkills;
    static inline Registry<GuildIcon> GuildIcons;
    static inline Registry<Gacha> Gachas;
    static inline Registry<StatusEffect> StatusEffects;
    static inline Registry<DamageElement> DamageElements;
    static inline Registry<EquipmentSet> EquipmentSets;
    static inline Registry<Faction> Factions;
    static inline Registry<CashShopItem> CashShopItems;
    static inline Registry<CashPackage> CashPackages;

    static inline Registry<BuildingEntity> BuildingEntities;
    static inline Registry<BaseCharacterEntity> CharacterEntities;
    static inline Registry<BasePlayerCharacterEntity> PlayerCharacterEntities;
    static inline Registry<BaseMonsterCharacterEntity> MonsterCharacterEntities;
    static inline Registry<ItemDropEntity> ItemDropEntities;
    static inline Registry<HarvestableEntity> HarvestableEntities;
    static inline Registry<VehicleEntity> VehicleEntities;
    static inline Registry<WarpPortalEntity> WarpPortalEntities;
    static inline Registry<NpcEntity> NpcEntities;
    static inline Registry<Engine::NetIdentity> OtherNetworkObjectPrefabs;
    static inline OrderedSet<IPoolDescriptor*> PoolingObjectPrefabs;

    // These three are by the Id of the map.
    static inline OrderedMap<std::string, BaseMapInfo*> MapInfos;
    static inline OrderedMap<std::string, std::vector<WarpPortal>> MapWarpPortals;
    static inline OrderedMap<std::string, std::vector<Npc>> MapNpcs;

    static void AddAttributes(const OneOrMany<Attribute>& attributes);
    static void AddCurrencies(const OneOrMany<Currency>& currencies);
    static void AddItems(const OneOrMany<BaseItem>& items);
    /// Also notes that this crafting source offers them.
    static void AddItemCraftFormulas(int32_t sourceId, const OneOrMany<ItemCraftFormula>& formulas);
    static void AddHarvestables(const OneOrMany<Harvestable>& harvestables);
    static void AddCharacters(const OneOrMany<BaseCharacter>& characters);
    static void AddArmorTypes(const OneOrMany<ArmorType>& armorTypes);
    static void AddWeaponTypes(const OneOrMany<WeaponType>& weaponTypes);
    static void AddAmmoTypes(const OneOrMany<AmmoType>& ammoTypes);
    static void AddSkills(const OneOrMany<BaseSkill>& skills);
    static void AddNpcDialogs(const OneOrMany<BaseNpcDialog>& dialogs);
    static void AddQuests(const OneOrMany<Quest>& quests);
    static void AddPlayerIcons(const OneOrMany<PlayerIcon>& icons);
    static void AddPlayerFrames(const OneOrMany<PlayerFrame>& frames);
    static void AddPlayerTitles(const OneOrMany<PlayerTitle>& titles);
    static void AddGuildSkills(const OneOrMany<GuildSkill>& guildSkills);
    static void AddGuildIcons(const OneOrMany<GuildIcon>& icons);
    static void AddGachas(const OneOrMany<Gacha>& gachas);
    static void AddStatusEffects(const OneOrMany<StatusEffect>& statusEffects);
    static void AddDamageElements(const OneOrMany<DamageElement>& damageElements);
    static void AddEquipmentSets(const OneOrMany<EquipmentSet>& equipmentSets);
    static void AddFactions(const OneOrMany<Faction>& factions);
    /// Leaves out a map without a scene.
    static void AddMapInfos(const OneOrMany<BaseMapInfo>& mapInfos);
    static void AddMapWarpPortals(std::span<const WarpPortals> maps);
    static void AddMapNpcs(std::span<const Npcs> maps);

    // An entity that stands in a scene is not stored, but what it refers to is.
    static void AddBuildingEntities(const OneOrMany<BuildingEntity>& entities);
    static void AddCharacterEntities(const OneOrMany<BaseCharacterEntity>& entities);
    static void AddItemDropEntities(const OneOrMany<ItemDropEntity>& entities);
    static void AddHarvestableEntities(const OneOrMany<HarvestableEntity>& entities);
    static void AddVehicleEntities(const OneOrMany<VehicleEntity>& entities);
    static void AddWarpPortalEntities(const OneOrMany<WarpPortalEntity>& entities);
    static void AddNpcEntities(const OneOrMany<NpcEntity>& entities);
    static void AddOtherNetworkObjects(const OneOrMany<Engine::NetIdentity>& identities);

    static void AddPoolingObjects(const OneOrMany<IPoolDescriptor>& descriptors);
    static void AddPoolingObjectCollections(const OneOrMany<IPoolDescriptorCollection>& collections);
    static void AddPoolingWeaponLaunchEffects(std::span<const EquipmentModel> equipmentModels);
    static void MigrateEquipmentEntities(std::span<const EquipmentModel> equipmentModels);

    static std::vector<std::string> GetGameMapIds();
    /// Empties all but the two registries of the cash shop, and starts the numbering of models again.
    static void ClearData();
};

} // namespace Orvane
