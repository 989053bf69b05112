/*
 * Registers the game's settings as fields of GameInstance, and combines the layer settings among
 * them into masks for targeting, damage, building and ground detection. The masks build on each
 * other: GetTargetLayerMask starts from all layers and removes the ignored ones, and the three
 * ground masks narrow that result step by step. GetCharacterLayerMask is in turn the core of the
 * damageable and loose entity masks. No mask is cached, so the getters need no set order of calls,
 * but the layer settings must be filled in before the first of them is used.
 */
#include "gamedata/settings/GameSettings.h"

#include "combat/effects/GameEffect.h"
#include "combat/rules/BaseGameplayRule.h"
#include "engine/physics/Queries.h"
#include "gamedata/GameInstance.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/database/BaseGameDatabase.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/settings/BaseGMCommands.h"
#include "gamedata/settings/NetworkSetting.h"
#include "gamedata/settings/NewCharacterSetting.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "gamedata/shop/CashShopDatabase.h"
#include "host/saves/BaseGameSaveSystem.h"
#include "models/equipment/BaseEquipmentModelBonesSetupManager.h"
#include "world/features/DayNightTimeUpdater.h"
#include "world/features/WarpPortalEntity.h"
#include "world/loot/ItemDropEntity.h"
#include "world/loot/ItemsContainerEntity.h"
#include "world/npc/NpcQuestIndicator.h"

namespace Orvane {

namespace {

// Both the target mask and the build mask leave these layers out, so effects and water do not
// block what lies behind them.
constexpr LayerMask SEE_THROUGH_LAYERS =
    LayerMask::Of(Engine::Layers::TRANSPARENT_EFFECTS) | LayerMask::Of(Engine::Layers::WATER);
// Kept apart from the see-through layers because MixWithIgnoreRaycastLayers adds it to whatever
// mask it is given, while the see-through layers are added by its caller.
constexpr LayerMask ENGINE_IGNORED_LAYER = LayerMask::Of(Engine::Layers::IGNORE_RAYCAST);

// Takes the mask by value, so the caller's own copy stays as it was. An empty list returns the
// mask unchanged, and a layer that is listed twice or already in the mask makes no difference. For
// example, bits 0011 and a layer whose mask is 0100 give 0111.
LayerMask WithLayers(LayerMask mask, const std::vector<ObjectLayer>& layers) {
    for (const ObjectLayer layer : layers)
        mask.bits |= layer.Mask();
    return mask;
}

} // namespace

// The builder is GameInstance's while the member pointers name GameSettings, so each setting
// becomes a field of GameInstance itself. The strings are independent of the members: renaming a
// member leaves its registered name as it was until the string is edited too.
void GameSettings::DescribeSettings(TypeBuilder<GameInstance>& type) {
    type.Field("dimensionType", &GameSettings::dimensionType);
    type.Field("saveSystem", &GameSettings::saveSystem);
    type.Field("gameplayRule", &GameSettings::gameplayRule);
    type.Field("dayNightTimeUpdater", &GameSettings::dayNightTimeUpdater);
    type.Field("gmCommands", &GameSettings::gmCommands);
    type.Field("equipmentModelBonesSetupManager", &GameSettings::equipmentModelBonesSetupManager);
    type.Field("networkSetting", &GameSettings::networkSetting);
    type.Field("gameDatabase", &GameSettings::gameDatabase);
    type.Field("socialSystemSetting", &GameSettings::socialSystemSetting);
    type.Field("defaultWeaponItem", &GameSettings::defaultWeaponItem);
    type.Field("defaultDamageElement", &GameSettings::defaultDamageElement);
    type.Field("npcDatabase", &GameSettings::npcDatabase);
    type.Field("warpPortalDatabase", &GameSettings::warpPortalDatabase);
    type.Field("cashShopDatabase", &GameSettings::cashShopDatabase);
    type.Field("newCharacterSetting", &GameSettings::newCharacterSetting);
    type.Field("worldmapDestinations", &GameSettings::worldmapDestinations);
    type.Field("itemDropEntityPrefab", &GameSettings::itemDropEntityPrefab);
    type.Field("warpPortalEntityPrefab", &GameSettings::warpPortalEntityPrefab);
    type.Field("playerCorpsePrefab", &GameSettings::playerCorpsePrefab);
    type.Field("monsterCorpsePrefab", &GameSettings::monsterCorpsePrefab);
    type.Field("uiSceneGameplayPrefab", &GameSettings::uiSceneGameplayPrefab);
    type.Field("uiSceneGameplayMobilePrefab", &GameSettings::uiSceneGameplayMobilePrefab);
    type.Field("uiSceneGameplayConsolePrefab", &GameSettings::uiSceneGameplayConsolePrefab);
    type.Field("defaultControllerPrefab", &GameSettings::defaultControllerPrefab);
    type.Field("serverCharacterPrefab", &GameSettings::serverCharacterPrefab);
    type.Field("owningCharacterUI", &GameSettings::owningCharacterUI);
    type.Field("nonOwningCharacterUI", &GameSettings::nonOwningCharacterUI);
    type.Field("monsterCharacterUI", &GameSettings::monsterCharacterUI);
    type.Field("npcUI", &GameSettings::npcUI);
    type.Field("owningCharacterObjects", &GameSettings::owningCharacterObjects);
    type.Field("owningCharacterMiniMapObjects", &GameSettings::owningCharacterMiniMapObjects);
    type.Field("nonOwningCharacterObjects", &GameSettings::nonOwningCharacterObjects);
    type.Field("nonOwningCharacterMiniMapObjects", &GameSettings::nonOwningCharacterMiniMapObjects);
    type.Field("monsterCharacterObjects", &GameSettings::monsterCharacterObjects);
    type.Field("monsterCharacterMiniMapObjects", &GameSettings::monsterCharacterMiniMapObjects);
    type.Field("npcObjects", &GameSettings::npcObjects);
    type.Field("npcMiniMapObjects", &GameSettings::npcMiniMapObjects);
    type.Field("npcQuestIndicator", &GameSettings::npcQuestIndicator);
    type.Field("levelUpEffect", &GameSettings::levelUpEffect);
    type.Field("stunEffects", &GameSettings::stunEffects);
    type.Field("muteEffects", &GameSettings::muteEffects);
    type.Field("freezeEffects", &GameSettings::freezeEffects);
    type.Field("defaultDamageHitEffects", &GameSettings::defaultDamageHitEffects);
    type.Field("expTree", &GameSettings::expTree);
    type.Field("playerTag", &GameSettings::playerTag);
    type.Field("monsterTag", &GameSettings::monsterTag);
    type.Field("npcTag", &GameSettings::npcTag);
    type.Field("vehicleTag", &GameSettings::vehicleTag);
    type.Field("itemDropTag", &GameSettings::itemDropTag);
    type.Field("buildingTag", &GameSettings::buildingTag);
    type.Field("harvestableTag", &GameSettings::harvestableTag);
    // The settings from here to harvestableLayer hold one layer each, and the mask getters below
    // read them on every call. If two of them share a layer, the masks cannot tell the two kinds
    // apart, and removing one kind removes the other as well.
    type.Field("playerLayer", &GameSettings::playerLayer);
    type.Field("playingLayer", &GameSettings::playingLayer);
    type.Field("monsterLayer", &GameSettings::monsterLayer);
    type.Field("npcLayer", &GameSettings::npcLayer);
    type.Field("vehicleLayer", &GameSettings::vehicleLayer);
    type.Field("itemDropLayer", &GameSettings::itemDropLayer);
    type.Field("buildingLayer", &GameSettings::buildingLayer);
    type.Field("harvestableLayer", &GameSettings::harvestableLayer);
    // These two are lists, which WithLayers folds into a mask. Either may be empty: the first then
    // adds nothing, and the second still leaves the engine's own ignored layer in place.
    type.Field("attackObstacleLayers", &GameSettings::attackObstacleLayers);
    type.Field("ignoreRaycastLayers", &GameSettings::ignoreRaycastLayers);
    type.Field("itemAppearDuration", &GameSettings::itemAppearDuration);
    type.Field("itemLootLockDuration", &GameSettings::itemLootLockDuration);
    type.Field("dealingRequestDuration", &GameSettings::dealingRequestDuration);
    type.Field("disableDealing", &GameSettings::disableDealing);
    type.Field("pickUpItemDistance", &GameSettings::pickUpItemDistance);
    type.Field("dropDistance", &GameSettings::dropDistance);
    type.Field("playerDropItemMode", &GameSettings::playerDropItemMode);
    type.Field("playerDeadDropItemMode", &GameSettings::playerDeadDropItemMode);
    type.Field("playerCorpseAppearDuration", &GameSettings::playerCorpseAppearDuration);
    type.Field("monsterDeadDropItemMode", &GameSettings::monsterDeadDropItemMode);
    type.Field("monsterCorpseAppearDuration", &GameSettings::monsterCorpseAppearDuration);
    type.Field("dismantleFilter", &GameSettings::dismantleFilter);
    type.Field("canRefineItemByPlayer", &GameSettings::canRefineItemByPlayer);
    type.Field("canDismantleItemByPlayer", &GameSettings::canDismantleItemByPlayer);
    type.Field("canRepairItemByPlayer", &GameSettings::canRepairItemByPlayer);
    type.Field("enhancerRemoval", &GameSettings::enhancerRemoval);
    type.Field("conversationDistance", &GameSettings::conversationDistance);
    type.Field("localChatDistance", &GameSettings::localChatDistance);
    type.Field("combatTextDistance", &GameSettings::combatTextDistance);
    type.Field("partyShareExpDistance", &GameSettings::partyShareExpDistance);
    type.Field("partyShareItemDistance", &GameSettings::partyShareItemDistance);
    type.Field("maxEquipWeaponSet", &GameSettings::maxEquipWeaponSet);
    type.Field("currentPositionSaveMode", &GameSettings::currentPositionSaveMode);
    type.Field("returnMoveSpeedDelayAfterAction", &GameSettings::returnMoveSpeedDelayAfterAction);
    type.Field("mountDelay", &GameSettings::mountDelay);
    type.Field("useItemDelay", &GameSettings::useItemDelay);
    type.Field("clearSkillCooldownOnDead", &GameSettings::clearSkillCooldownOnDead);
    type.Field("minSummonDistance", &GameSettings::minSummonDistance);
    type.Field("maxSummonDistance", &GameSettings::maxSummonDistance);
    type.Field("minFollowSummonerDistance", &GameSettings::minFollowSummonerDistance);
    type.Field("maxFollowSummonerDistance", &GameSettings::maxFollowSummonerDistance);
    type.Field("petDeadLockDuration", &GameSettings::petDeadLockDuration);
    type.Field("petUnSummonLockDuration", &GameSettings::petUnSummonLockDuration);
    type.Field("updateAnimationAtServer", &GameSettings::updateAnimationAtServer);
    type.Field("inventorySystem", &GameSettings::inventorySystem);
    type.Field("noInventoryWeightLimit", &GameSettings::noInventoryWeightLimit);
    type.Field("doNotFillEmptySlots", &GameSettings::doNotFillEmptySlots);
    type.Field("baseSlotLimit", &GameSettings::baseSlotLimit);
    type.Field("playerStorage", &GameSettings::playerStorage);
    type.Field("guildStorage", &GameSettings::guildStorage);
    type.Field("startGold", &GameSettings::startGold);
    type.Field("startItems", &GameSettings::startItems);
    type.Field("homeScene", &GameSettings::homeScene);
    type.Field("homeMobileScene", &GameSettings::homeMobileScene);
    type.Field("homeConsoleScene", &GameSettings::homeConsoleScene);
    type.Field("minCharacterNameLength", &GameSettings::minCharacterNameLength);
    type.Field("maxCharacterNameLength", &GameSettings::maxCharacterNameLength);
    type.Field("maxCharacterSaves", &GameSettings::maxCharacterSaves);
    type.Field("serverTargetFrameRate", &GameSettings::serverTargetFrameRate);
    type.Field("testInEditorMode", &GameSettings::testInEditorMode);
    type.Field("canPickupItemsWhichDropsByPlayersImmediately",
               &GameSettings::canPickupItemsWhichDropsByPlayersImmediately);
    type.Field("joinInstanceMapDistance", &GameSettings::joinInstanceMapDistance);
}

// Adds obstacles to a mask of things to hit, so that a query meets walls as well as targets. The
// obstacles are not part of GetDamageableLayerMask, so a caller that needs both has to combine
// them here.
LayerMask GameSettings::MixWithAttackObstacleLayers(LayerMask mask) const {
    return WithLayers(mask, attackObstacleLayers);
}

// Here the mask is a set of layers to skip, and so is the result. It has to be inverted before it
// serves as a set of layers to hit, as GetTargetLayerMask does.
LayerMask GameSettings::MixWithIgnoreRaycastLayers(LayerMask mask) const {
    return WithLayers(mask | ENGINE_IGNORED_LAYER, ignoreRaycastLayers);
}

// Because of the inversion, a layer that no setting mentions counts as a target. A new layer is
// therefore included until it is added to ignoreRaycastLayers.
LayerMask GameSettings::GetTargetLayerMask() const {
    return ~MixWithIgnoreRaycastLayers(SEE_THROUGH_LAYERS);
}

// Players take up two layers, playerLayer and playingLayer, and both are needed to find all of
// them. The damageable and loose entity masks start from this one, so a layer added here reaches
// those as well.
LayerMask GameSettings::GetCharacterLayerMask() const {
    return playerLayer.Mask() | playingLayer.Mask() | monsterLayer.Mask();
}

// NPCs and dropped items are left out, so a query with this mask passes them by.
// ignoreRaycastLayers is not consulted: a layer listed there stays in this mask although
// GetTargetLayerMask drops it.
LayerMask GameSettings::GetDamageableLayerMask() const {
    return GetCharacterLayerMask() | vehicleLayer.Mask() | buildingLayer.Mask() | harvestableLayer.Mask();
}

// Covers what can move about or be picked up, and therefore must not count as ground. Buildings
// and harvestables are left out on purpose of the masks below, which each decide on those two for
// themselves.
LayerMask GameSettings::GetLooseEntityLayerMask() const {
    return GetCharacterLayerMask() | npcLayer.Mask() | vehicleLayer.Mask() | itemDropLayer.Mask();
}

// Names what to skip and inverts it, so terrain and any unmentioned layer can be built on.
// Buildings stay in the mask, which lets one building be placed against another, while
// harvestables are taken out. The layers in ignoreRaycastLayers are not removed here, since the
// mask does not pass through GetTargetLayerMask.
LayerMask GameSettings::GetBuildLayerMask() const {
    return ~(GetLooseEntityLayerMask() | harvestableLayer.Mask() | SEE_THROUGH_LAYERS | ENGINE_IGNORED_LAYER);
}

// Removing the loose entities keeps a drop from coming to rest on a character or on another drop.
// Buildings and harvestables still count as ground, unless ignoreRaycastLayers names their layers.
LayerMask GameSettings::GetItemDropGroundDetectionLayerMask() const {
    return GetTargetLayerMask() & ~GetLooseEntityLayerMask();
}

// The narrowest of the three ground masks. Take a harvestable on top of a building on plain
// terrain: the item drop mask meets the harvestable, the area skill mask meets the building, and
// this one meets the terrain. New harvestables thus settle neither on buildings nor on each other.
LayerMask GameSettings::GetHarvestableSpawnGroundDetectionLayerMask() const {
    return GetAreaSkillGroundDetectionLayerMask() & ~buildingLayer.Mask();
}

// Takes harvestables out of the item drop mask but keeps buildings, so an area skill can be placed
// on a building's floor. GetHarvestableSpawnGroundDetectionLayerMask starts from this result, so a
// layer removed here is lost there too.
LayerMask GameSettings::GetAreaSkillGroundDetectionLayerMask() const {
    return GetItemDropGroundDetectionLayerMask() & ~harvestableLayer.Mask();
}

} // namespace Orvane
