#pragma once

#include "gamedata/database/BaseGameDatabase.h"

namespace Orvane {

/// A database of explicit lists. Whatever a listed asset refers to is registered too, and need not be listed.
class GameDatabase : public BaseGameDatabase {
public:
    std::vector<BasePlayerCharacterEntity*> playerCharacterEntities;
    std::vector<BaseMonsterCharacterEntity*> monsterCharacterEntities;
    std::vector<VehicleEntity*> vehicleEntities;
    std::vector<Engine::NetIdentity*> otherNetworkObjects;

    std::vector<Attribute*> attributes;
    std::vector<Currency*> currencies;
    std::vector<DamageElement*> damageElements;
    std::vector<BaseItem*> items;
    std::vector<ItemCraftFormula*> itemCraftFormulas;
    std::vector<ArmorType*> armorTypes;
    std::vector<WeaponType*> weaponTypes;
    std::vector<AmmoType*> ammoTypes;
    std::vector<BaseSkill*> skills;
    std::vector<PlayerIcon*> playerIcons;
    std::vector<PlayerFrame*> playerFrames;
    std::vector<PlayerTitle*> playerTitles;
    std::vector<GuildSkill*> guildSkills;
    std::vector<GuildIcon*> guildIcons;
    std::vector<StatusEffect*> statusEffects;
    std::vector<PlayerCharacter*> playerCharacters;
    std::vector<MonsterCharacter*> monsterCharacters;
    std::vector<Harvestable*> harvestables;
    std::vector<BaseMapInfo*> mapInfos;
    std::vector<Quest*> quests;
    std::vector<Faction*> factions;
    std::vector<Gacha*> gachas;

    // For a tool that packs content into bundles. The game does not read them.
    std::string attributeBundleName = "attribute";
    std::string currencyBundleName = "currency";
    std::string damageElementBundleName = "damageElement";
    std::string characterBundleName = "character";
    std::string itemBundleName = "item";
    std::string mapInfoBundleName = "map";
    std::string sceneBundleName = "scene";
    std::string skillBundleName = "skill";
    std::string playerIconBundleName = "playerIcon";
    std::string playerFrameBundleName = "playerFrame";
    std::string playerTitleBundleName = "playerTitle";
    std::string guildSkillBundleName = "guildSkill";
    std::string guildIconBundleName = "guildIcon";
    std::string questBundleName = "quest";
    std::string factionBundleName = "faction";
    std::string gachaBundleName = "gacha";
    bool setNameForUnnamedAssetsOnly = true;

    static void Describe(TypeBuilder<GameDatabase>& type);

    /// For tools: completes the lists with everything that they refer to. It refills the registries to find that out.
    void LoadReferredData();

protected:
    Task<> LoadDataImplement(Ref<GameInstance> gameInstance) override;

private:
    void AddDefinitions() const;
    void AddEntities() const;
};

} // namespace Orvane
