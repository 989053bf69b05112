#pragma once

#include "core/settings/ObjectLayer.h"
#include "core/settings/ObjectTag.h"
#include "core/settings/SceneReference.h"
#include "gamedata/Storage.h"
#include "gamedata/items/ItemTypeFilter.h"
#include "gamedata/settings/TeleportManager.h"
#include "gamedata/upgrades/EnhancerRemoval.h"

namespace Orvane {

class BaseDayNightTimeUpdater;
class BaseEquipmentModelBonesSetupManager;
class BaseGMCommands;
class BaseGameDatabase;
class BaseGameSaveSystem;
class BaseGameplayRule;
class CashShopDatabase;
class NetworkSetting;
class NewCharacterSetting;
class NpcDatabase;
class NpcQuestIndicator;
class SocialSystemSetting;
class WarpPortalDatabase;

/// Whether the world lies on the XZ plane with 3D physics, or on the XY plane with 2D physics.
enum class DimensionType : uint8_t { Dimension3D, Dimension2D };
/// What becomes of an item that a player drops.
enum class PlayerDropItemMode : uint8_t { DropOnGround, DestroyItem };
/// Where the items of the dead go.
enum class DeadDropItemMode : uint8_t { DropOnGround, CorpseLooting };
/// Where a saved character comes back.
enum class CurrentPositionSaveMode : uint8_t { UseCurrentPosition, UseRespawnPosition };
/// Whether a bag has a fixed number of slots.
enum class InventorySystem : uint8_t { Simple, LimitSlots };
/// The kind of device that an editor pretends to be.
enum class TestInEditorMode : uint8_t { Standalone, Mobile, MobileWithKeyInputs, Console };

/// The settings of GameInstance: every tuning value that belongs to no single definition.
/// Durations are in seconds and distances in world units.
struct GameSettings {
    DimensionType dimensionType = DimensionType::Dimension3D;

    // Each of these that is not set gets its standard kind when the game instance is created.
    BaseGameSaveSystem* saveSystem = nullptr;
    BaseGameplayRule* gameplayRule = nullptr;
    BaseDayNightTimeUpdater* dayNightTimeUpdater = nullptr;
    BaseGMCommands* gmCommands = nullptr;
    BaseEquipmentModelBonesSetupManager* equipmentModelBonesSetupManager = nullptr;
    NetworkSetting* networkSetting = nullptr;
    BaseGameDatabase* gameDatabase = nullptr;
    SocialSystemSetting* socialSystemSetting = nullptr;
    /// The weapon of an empty hand.
    BaseItem* defaultWeaponItem = nullptr;
    /// The element of damage that names none.
    DamageElement* defaultDamageElement = nullptr;

    NpcDatabase* npcDatabase = nullptr;
    WarpPortalDatabase* warpPortalDatabase = nullptr;
    CashShopDatabase* cashShopDatabase = nullptr;
    NewCharacterSetting* newCharacterSetting = nullptr;
    /// The only places to which the server lets the world map send a player.
    std::vector<TeleportManager> worldmapDestinations;

    ItemDropEntity* itemDropEntityPrefab = nullptr;
    WarpPortalEntity* warpPortalEntityPrefab = nullptr;
    ItemsContainerEntity* playerCorpsePrefab = nullptr;
    ItemsContainerEntity* monsterCorpsePrefab = nullptr;

    // The templates of screens and controllers, which a server never loads.
    AssetRef<SceneObject> uiSceneGameplayPrefab;
    AssetRef<SceneObject> uiSceneGameplayMobilePrefab;
    AssetRef<SceneObject> uiSceneGameplayConsolePrefab;
    AssetRef<SceneObject> defaultControllerPrefab;
    /// Walks about on a server that has a screen but no player.
    AssetRef<SceneObject> serverCharacterPrefab;
    AssetRef<SceneObject> owningCharacterUI;
    AssetRef<SceneObject> nonOwningCharacterUI;
    AssetRef<SceneObject> monsterCharacterUI;
    AssetRef<SceneObject> npcUI;

    // What a client puts under each kind of character, and under its place on the minimap.
    std::vector<SceneObject*> owningCharacterObjects;
    std::vector<SceneObject*> owningCharacterMiniMapObjects;
    std::vector<SceneObject*> nonOwningCharacterObjects;
    std::vector<SceneObject*> nonOwningCharacterMiniMapObjects;
    std::vector<SceneObject*> monsterCharacterObjects;
    std::vector<SceneObject*> monsterCharacterMiniMapObjects;
    std::vector<SceneObject*> npcObjects;
    std::vector<SceneObject*> npcMiniMapObjects;
    NpcQuestIndicator* npcQuestIndicator = nullptr;

    GameEffect* levelUpEffect = nullptr;
    std::vector<GameEffect*> stunEffects;
    std::vector<GameEffect*> muteEffects;
    std::vector<GameEffect*> freezeEffects;
    std::vector<GameEffect*> defaultDamageHitEffects;

    /// The experience that each level needs for the next.
    std::vector<int32_t> expTree;

    ObjectTag playerTag = "PlayerTag";
    ObjectTag monsterTag = "MonsterTag";
    ObjectTag npcTag = "NpcTag";
    ObjectTag vehicleTag = "VehicleTag";
    ObjectTag itemDropTag = "ItemDropTag";
    ObjectTag buildingTag = "BuildingTag";
    ObjectTag harvestableTag = "HarvestableTag";

    ObjectLayer playerLayer = 17;
    /// That of the local player's own character.
    ObjectLayer playingLayer = 17;
    ObjectLayer monsterLayer = 18;
    ObjectLayer npcLayer = 19;
    ObjectLayer vehicleLayer = 20;
    ObjectLayer itemDropLayer = 9;
    ObjectLayer buildingLayer = 13;
    ObjectLayer harvestableLayer = 14;
    /// What stops missiles and rays.
    std::vector<ObjectLayer> attackObstacleLayers = {0};
    /// What aiming, targeting and the search for the ground look through.
    std::vector<ObjectLayer> ignoreRaycastLayers = {11};

    float itemAppearDuration = 60;
    /// For this long, only the looters named at the drop may take it.
    float itemLootLockDuration = 5;
    float dealingRequestDuration = 5;
    bool disableDealing = false;
    float pickUpItemDistance = 1;
    float dropDistance = 1;
    PlayerDropItemMode playerDropItemMode = PlayerDropItemMode::DropOnGround;
    DeadDropItemMode playerDeadDropItemMode = DeadDropItemMode::DropOnGround;
    float playerCorpseAppearDuration = 60;
    DeadDropItemMode monsterDeadDropItemMode = DeadDropItemMode::DropOnGround;
    float monsterCorpseAppearDuration = 60;
    ItemTypeFilter dismantleFilter{.includeArmor = true, .includeWeapon = true, .includeShield = true};
    // Whether the item screens offer these without an NPC.
    bool canRefineItemByPlayer = false;
    bool canDismantleItemByPlayer = false;
    bool canRepairItemByPlayer = false;
    EnhancerRemoval enhancerRemoval;

    float conversationDistance = 1;
    float localChatDistance = 10;
    float combatTextDistance = 20;
    // With 0 or less, these two set no limit.
    float partyShareExpDistance = 0;
    float partyShareItemDistance = 0;

    uint8_t maxEquipWeaponSet = 2;
    CurrentPositionSaveMode currentPositionSaveMode = CurrentPositionSaveMode::UseCurrentPosition;
    float returnMoveSpeedDelayAfterAction = 0.1f;
    float mountDelay = 1;
    float useItemDelay = 0.25f;
    bool clearSkillCooldownOnDead = true;
    float minSummonDistance = 2;
    float maxSummonDistance = 3;
    /// A summon farther away than this walks back.
    float minFollowSummonerDistance = 5;
    /// A summon farther away than this is brought back at once.
    float maxFollowSummonerDistance = 10;
    float petDeadLockDuration = 60;
    float petUnSummonLockDuration = 30;
    bool updateAnimationAtServer = true;

    InventorySystem inventorySystem = InventorySystem::Simple;
    bool noInventoryWeightLimit = false;
    /// A bag with slots drops its empty ones instead of keeping their places.
    bool doNotFillEmptySlots = false;
    int32_t baseSlotLimit = 0;
    Storage playerStorage;
    Storage guildStorage;

    int32_t startGold = 0;
    std::vector<ItemAmount> startItems;
    SceneReference homeScene;
    SceneReference homeMobileScene;
    SceneReference homeConsoleScene;
    int32_t minCharacterNameLength = 2;
    int32_t maxCharacterNameLength = 16;
    /// With 0 there is no limit.
    uint8_t maxCharacterSaves = 5;
    int32_t serverTargetFrameRate = 30;
    TestInEditorMode testInEditorMode = TestInEditorMode::Standalone;

    // For add-ons and other servers; the game itself does not read them.
    bool canPickupItemsWhichDropsByPlayersImmediately = false;
    float joinInstanceMapDistance = 20;

    DimensionType GetDimensionType() const { return dimensionType; }
    BaseGameSaveSystem* SaveSystem() const { return saveSystem; }
    BaseGameplayRule* GameplayRule() const { return gameplayRule; }
    BaseDayNightTimeUpdater* DayNightTimeUpdater() const { return dayNightTimeUpdater; }
    BaseGMCommands* GMCommands() const { return gmCommands; }
    BaseEquipmentModelBonesSetupManager* EquipmentModelBonesSetupManager() const {
        return equipmentModelBonesSetupManager;
    }
    NetworkSetting* GetNetworkSetting() const { return networkSetting; }
    BaseGameDatabase* GetGameDatabase() const { return gameDatabase; }
    SocialSystemSetting* GetSocialSystemSetting() const { return socialSystemSetting; }
    GameEffect* LevelUpEffect() const { return levelUpEffect; }
    const std::vector<GameEffect*>& StunEffects() const { return stunEffects; }
    const std::vector<GameEffect*>& MuteEffects() const { return muteEffects; }
    const std::vector<GameEffect*>& FreezeEffects() const { return freezeEffects; }
    DamageElement* DefaultDamageElement() const { return defaultDamageElement; }
    const std::vector<GameEffect*>& DefaultDamageHitEffects() const { return defaultDamageHitEffects; }
    const std::vector<int32_t>& ExpTree() const { return expTree; }
    bool Is2D() const { return dimensionType == DimensionType::Dimension2D; }
    bool HasNewCharacterSetting() const { return newCharacterSetting != nullptr; }
    bool IsLimitInventorySlot() const { return inventorySystem == InventorySystem::LimitSlots; }
    bool IsLimitInventoryWeight() const { return !noInventoryWeightLimit; }

    LayerMask MixWithAttackObstacleLayers(LayerMask mask) const;
    LayerMask MixWithIgnoreRaycastLayers(LayerMask mask) const;
    /// What clicks and aiming rays can meet.
    LayerMask GetTargetLayerMask() const;
    /// Players, the local one included, and monsters.
    LayerMask GetCharacterLayerMask() const;
    bool IsDamageableLayer(int layer) const { return GetDamageableLayerMask().Contains(layer); }
    LayerMask GetDamageableLayerMask() const;
    /// What blows, missiles and rays can meet.
    LayerMask GetDamageEntityHitLayerMask() const { return MixWithAttackObstacleLayers(GetDamageableLayerMask()); }
    /// What a building can stand on.
    LayerMask GetBuildLayerMask() const;
    LayerMask GetItemDropGroundDetectionLayerMask() const;
    LayerMask GetGameEntityGroundDetectionLayerMask() const { return GetItemDropGroundDetectionLayerMask(); }
    LayerMask GetHarvestableSpawnGroundDetectionLayerMask() const;
    LayerMask GetAreaSkillGroundDetectionLayerMask() const;

protected:
    static void DescribeSettings(TypeBuilder<GameInstance>& type);

private:
    /// The entities that nothing stands on.
    LayerMask GetLooseEntityLayerMask() const;
};

} // namespace Orvane
