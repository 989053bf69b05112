/*
 * Makes the game data classes known to the engine's type registry, and returns the process-wide
 * game state to empty. The two functions share no state of their own: the first fills
 * Engine::Types, the second calls into GameInstance and GameExtensionInstance. The state that is
 * reset is reached through statics, so it belongs to the process and not to one scene or one
 * GameInstance object.
 */
#include "gamedata/GameDataTypes.h"

#include "gamedata/GameExtensionInstance.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/CharacterRace.h"
#include "gamedata/characters/VehicleType.h"
#include "gamedata/damage/ImpactEffects.h"
#include "gamedata/database/Definitions.h"
#include "gamedata/database/GameDatabase.h"
#include "gamedata/database/ResourcesFolderGameDatabase.h"
#include "gamedata/equipment/ArmorItem.h"
#include "gamedata/equipment/ShieldItem.h"
#include "gamedata/equipment/WeaponItem.h"
#include "gamedata/items/AmmoItem.h"
#include "gamedata/items/BuildingItem.h"
#include "gamedata/items/ExpPotionItem.h"
#include "gamedata/items/Item.h"
#include "gamedata/items/JunkItem.h"
#include "gamedata/items/MountItem.h"
#include "gamedata/items/PetItem.h"
#include "gamedata/items/SkillItem.h"
#include "gamedata/items/SocketEnhancerItem.h"
#include "gamedata/items/WarpToMapItem.h"
#include "gamedata/items/WarpToRespawnPointItem.h"
#include "gamedata/loot/ItemDropTable.h"
#include "gamedata/loot/ItemRandomByWeightTable.h"
#include "gamedata/maps/MapInfo.h"
#include "gamedata/settings/DefaultGMCommands.h"
#include "gamedata/settings/NetworkSetting.h"
#include "gamedata/settings/NewCharacterSetting.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "gamedata/shop/CashPackage.h"
#include "gamedata/shop/CashShopDatabase.h"
#include "gamedata/shop/CashShopItem.h"
#include "gamedata/skills/SimpleAreaAttackSkill.h"
#include "gamedata/skills/SimpleAreaBuffSkill.h"
#include "gamedata/skills/SimpleResurrectionSkill.h"
#include "gamedata/skills/SimpleWarpToTargetSkill.h"
#include "gamedata/skills/Skill.h"
#include "gamedata/tools/GameInstanceTools.h"
#include "gamedata/tools/GunMuzzleSetter.h"
#include "gamedata/upgrades/ItemRefine.h"

namespace Orvane {

// A new class of definition has to join one of these lists, with its header included above, before
// content can name it. Attribute, Currency and Faction have no include of their own here; they
// arrive through one of the other headers.
void RegisterGameDataTypes() {
    using Engine::Types::Register;
    Register<GameInstance, GameDatabase, ResourcesFolderGameDatabase>();
    Register<NetworkSetting, NewCharacterSetting, SocialSystemSetting, DefaultGMCommands>();
    Register<Attribute, Currency, CharacterRace, Faction, PlayerCharacter, MonsterCharacter, VehicleType>();
    Register<PlayerIcon, PlayerFrame, PlayerTitle, StatusEffect, DamageElement, ImpactEffects>();
    Register<Item, JunkItem, AmmoItem, PotionItem, ExpPotionItem, BuildingItem, PetItem, MountItem, SkillItem,
             SocketEnhancerItem, WarpToMapItem, WarpToRespawnPointItem>();
    Register<ArmorItem, ShieldItem, WeaponItem, ArmorType, WeaponType, AmmoType, EquipmentSet>();
    Register<ItemRefine, ItemCraftFormula, ItemDropTable, ItemRandomByWeightTable, Harvestable>();
    Register<Skill, SimpleAreaAttackSkill, SimpleAreaBuffSkill, SimpleWarpToTargetSkill, SimpleResurrectionSkill,
             GuildSkill, GuildIcon>();
    Register<CashShopDatabase, CashShopItem, CashPackage, Gacha>();
    Register<MapInfo, WarpPortalDatabase, NpcDatabase>();
    Register<GameInstanceTools, GunMuzzleSetter>();
}

void ResetGameData() {
    GameInstance::ClearData();
    // RegisterCashShop also empties these two, but only when it is about to refill them. Here
    // nothing refills them.
    GameInstance::CashShopItems.clear();
    GameInstance::CashPackages.clear();
    GameInstance::ResetSession();
    // With the flag off, testInEditorMode no longer counts, so the choice of scene and interface
    // follows the real device until a tool sets the flag again.
    GameInstance::IsInEditor = false;
    GameExtensionInstance::Reset();
}

} // namespace Orvane
