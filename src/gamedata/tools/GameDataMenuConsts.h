/*
 * Builds the constants at compile time from one line for each kind of asset. A local macro derives
 * all three, so the file name and the last part of the menu path come from the same literal and
 * cannot drift apart. Related kinds stand together, and their groups form the upper levels of the
 * path. The macro is undefined at the end, so it does not reach the files that include this one.
 */
#pragma once

#include <cstdint>
#include <string_view>

/// The kinds of asset that an authoring tool offers to create. Each has three constants: the name of a new file
/// (WEAPON_ITEM_FILE), its path in the tool's menu (WEAPON_ITEM_MENU) and its order there (WEAPON_ITEM_ORDER).
namespace Orvane::GameDataMenuConsts {

// KIND is pasted in front of the three suffixes, while `group` and `file` must be string literals,
// because the path is joined by writing literals side by side. WEAPON_ITEM with "GameData/Item"
// and "Weapon Item" gives WEAPON_ITEM_FILE "Weapon Item", WEAPON_ITEM_MENU "Create
// GameData/Item/Weapon Item" and WEAPON_ITEM_ORDER -5697. The last constant has no semicolon, so
// each use supplies it. A KIND used twice would not compile, since it would define the same
// constants again.
#define ORVANE_ASSET_KIND(KIND, group, file, order)                                                                    \
    inline constexpr std::string_view KIND##_FILE = file;                                                              \
    inline constexpr std::string_view KIND##_MENU = "Create " group "/" file;                                          \
    inline constexpr int32_t KIND##_ORDER = order

// The group is written without a space and the file with one, and both go into the path as they
// are: "Create GameDatabase/Game Database".
ORVANE_ASSET_KIND(GAME_DATABASE, "GameDatabase", "Game Database", -6999);
ORVANE_ASSET_KIND(RESOURCES_FOLDER_GAME_DATABASE, "GameDatabase", "Resources Folder Game Database", -6998);
ORVANE_ASSET_KIND(NPC_DATABASE, "GameDatabase", "Npc Database", -6997);
ORVANE_ASSET_KIND(WARP_PORTAL_DATABASE, "GameDatabase", "Warp Portal Database", -6996);
ORVANE_ASSET_KIND(IMPACT_EFFECTS, "GameDatabase", "Impact Effects", -6995);
ORVANE_ASSET_KIND(CURRENCY, "GameData", "Currency", -5999);
ORVANE_ASSET_KIND(PLAYER_CHARACTER, "GameData", "Player Character", -5899);
ORVANE_ASSET_KIND(MONSTER_CHARACTER, "GameData", "Monster Character", -5898);
ORVANE_ASSET_KIND(CHARACTER_RACE, "GameData", "Character Race", -5897);
ORVANE_ASSET_KIND(ATTRIBUTE, "GameData", "Attribute", -5896);
ORVANE_ASSET_KIND(DAMAGE_ELEMENT, "GameData", "Damage Element", -5895);
ORVANE_ASSET_KIND(STATUS_EFFECT, "GameData", "Status Effect", -5894);
ORVANE_ASSET_KIND(ITEM_DROP_TABLE, "GameData", "Item Drop Table", -5893);
ORVANE_ASSET_KIND(ITEM_RANDOM_BY_WEIGHT_TABLE, "GameData", "Item Random By Weight Table", -5892);
// A slash inside the group adds a level to the path, here "Create GameData/Skill/Skill".
ORVANE_ASSET_KIND(SKILL, "GameData/Skill", "Skill", -5799);
ORVANE_ASSET_KIND(SIMPLE_AREA_ATTACK_SKILL, "GameData/Skill", "Simple Area Attack Skill", -5798);
ORVANE_ASSET_KIND(SIMPLE_AREA_BUFF_SKILL, "GameData/Skill", "Simple Area Buff Skill", -5797);
ORVANE_ASSET_KIND(SIMPLE_RESURRECTION_SKILL, "GameData/Skill", "Simple Resurrection Skill", -5796);
ORVANE_ASSET_KIND(SIMPLE_WARP_TO_TARGET_SKILL, "GameData/Skill", "Simple Warp To Target Skill", -5795);
ORVANE_ASSET_KIND(LEGACY_ITEM, "GameData/Item", "Legacy Item", -5699);
ORVANE_ASSET_KIND(JUNK_ITEM, "GameData/Item", "Junk Item", -5698);
ORVANE_ASSET_KIND(WEAPON_ITEM, "GameData/Item", "Weapon Item", -5697);
ORVANE_ASSET_KIND(SHIELD_ITEM, "GameData/Item", "Shield Item", -5696);
ORVANE_ASSET_KIND(ARMOR_ITEM, "GameData/Item", "Armor Item", -5695);
ORVANE_ASSET_KIND(POTION_ITEM, "GameData/Item", "Potion Item", -5694);
ORVANE_ASSET_KIND(EXP_POTION_ITEM, "GameData/Item", "Exp Potion Item", -5693);
ORVANE_ASSET_KIND(BUILDING_ITEM, "GameData/Item", "Building Item", -5692);
ORVANE_ASSET_KIND(PET_ITEM, "GameData/Item", "Pet Item", -5691);
ORVANE_ASSET_KIND(MOUNT_ITEM, "GameData/Item", "Mount Item", -5690);
ORVANE_ASSET_KIND(SKILL_ITEM, "GameData/Item", "Skill Item", -5689);
ORVANE_ASSET_KIND(SOCKET_ENHANCER_ITEM, "GameData/Item", "Socket Enhancer Item", -5688);
ORVANE_ASSET_KIND(AMMO_ITEM, "GameData/Item", "Ammo Item", -5687);
ORVANE_ASSET_KIND(WARP_TO_MAP_ITEM, "GameData/Item", "Warp To Map Item", -5686);
// The numbers from -5684 to -5600 are not used by another kind, so one more item can follow here
// without renumbering the rest.
ORVANE_ASSET_KIND(WARP_TO_RESPAWN_POINT_ITEM, "GameData/Item", "Warp To Respawn Point Item", -5685);
ORVANE_ASSET_KIND(ITEM_REFINE, "GameData", "Item Refine", -5599);
ORVANE_ASSET_KIND(EQUIPMENT_SET, "GameData", "Equipment Set", -5598);
ORVANE_ASSET_KIND(WEAPON_TYPE, "GameData", "Weapon Type", -5597);
// Has a group of its own but keeps its number in the run of the plain GameData kinds around it:
// -5597, -5596, -5595.
ORVANE_ASSET_KIND(ZOOM_WEAPON_ABILITY, "GameData/Weapon Ability", "Zoom Weapon Ability", -5596);
ORVANE_ASSET_KIND(ARMOR_TYPE, "GameData", "Armor Type", -5595);
// Shares its group with the next kind, so the two paths differ only in their last part.
ORVANE_ASSET_KIND(EQUIPMENT_MODEL_BONES_SETUP_BY_HUMAN_BODY_BONES_MANAGER,
                  "GameData/Equipment Model Bones Setup Manager",
                  "Equipment Model Bones Setup By Human Body Bones Manager", -5594);
ORVANE_ASSET_KIND(EQUIPMENT_MODEL_BONES_SETUP_BY_BONE_NAMES_MANAGER, "GameData/Equipment Model Bones Setup Manager",
                  "Equipment Model Bones Setup By Bone Names Manager", -5593);
ORVANE_ASSET_KIND(AMMO_TYPE, "GameData", "Ammo Type", -5592);
ORVANE_ASSET_KIND(VEHICLE_TYPE, "GameData", "Vehicle Type", -5591);
ORVANE_ASSET_KIND(ITEM_CRAFT_FORMULA, "GameData", "Item Craft Formula", -5590);
ORVANE_ASSET_KIND(GACHA, "GameData", "Gacha", -5589);
ORVANE_ASSET_KIND(MAP_INFO, "GameData/MapInfo", "Map Info", -5499);
ORVANE_ASSET_KIND(GUILD_WAR_MAP_INFO, "GameData/MapInfo", "Guild War Map Info", -5498);
ORVANE_ASSET_KIND(NPC_DIALOG, "GameData/NpcDialog", "Npc Dialog", -5399);
ORVANE_ASSET_KIND(NPC_DIALOG_GRAPH, "GameData/NpcDialog", "Npc Dialog Graph", -5398);
ORVANE_ASSET_KIND(DEFENDER_GUILD_NPC_DIALOG_CONDITION, "GameData/NpcDialog", "Defender Guild Npc Dialog Condition",
                  -5397);
ORVANE_ASSET_KIND(QUEST, "GameData", "Quest", -5299);
ORVANE_ASSET_KIND(HARVESTABLE, "GameData", "Harvestable", -5298);
ORVANE_ASSET_KIND(FACTION, "GameData", "Faction", -5297);
ORVANE_ASSET_KIND(PLAYER_ICON, "GameData", "Player Icon", -5199);
ORVANE_ASSET_KIND(PLAYER_FRAME, "GameData", "Player Frame", -5198);
ORVANE_ASSET_KIND(PLAYER_TITLE, "GameData", "Player Title", -5197);
ORVANE_ASSET_KIND(GUILD_SKILL, "GameData", "Guild Skill", -5196);
ORVANE_ASSET_KIND(GUILD_ICON, "GameData", "Guild Icon", -5195);
ORVANE_ASSET_KIND(SOCIAL_SYSTEM_SETTING, "GameData", "Social System Setting", -5197);
ORVANE_ASSET_KIND(NEW_CHARACTER_SETTING, "GameData", "New Character Setting", -5196);
// From here on the groups are not under GameData, so the path begins with another top entry:
// "Create NetworkSetting/Network Setting".
ORVANE_ASSET_KIND(NETWORK_SETTING, "NetworkSetting", "Network Setting", -3999);
ORVANE_ASSET_KIND(MMO_NETWORK_SETTING, "NetworkSetting", "MMO Network Setting", -3998);
ORVANE_ASSET_KIND(CASH_SHOP_DATABASE, "CashShop", "Cash Shop Database", -2999);
ORVANE_ASSET_KIND(CASH_SHOP_ITEM, "CashShop", "Cash Shop Item", -2998);
ORVANE_ASSET_KIND(CASH_PACKAGE, "CashShop", "Cash Package", -2997);
ORVANE_ASSET_KIND(DEFAULT_GAMEPLAY_RULE, "GameplayRule", "Default Gameplay Rule", -1999);
ORVANE_ASSET_KIND(DEFAULT_GAME_SAVE_SYSTEM, "GameSaveSystem", "Default Game Save System", -1499);
ORVANE_ASSET_KIND(DEFAULT_DAY_NIGHT_TIME_UPDATER, "DayNightTimeUpdater", "Default Day Night Time Updater", -1099);

#undef ORVANE_ASSET_KIND

} // namespace Orvane::GameDataMenuConsts
