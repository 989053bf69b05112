#pragma once

#include "core/settings/SceneReference.h"
#include "gamedata/BaseGameData.h"
#include "gamedata/EntityInfo.h"
#include "gamedata/maps/WarpPortalType.h"

namespace Orvane {

/// Where a dead player comes back.
struct RespawnPoint {
    WarpPortalType portalType = WarpPortalType::Default;
    std::string mapName;
    Vector3 position;
    bool overrideRotation = false;
    Vector3 rotation;
};

/// A playable map: its scene, and the rules that hold there for death, loot, friend and foe.
class BaseMapInfo : public BaseGameData {
public:
    SceneReference scene;
    Vector3 startPosition;
    Vector3 startRotation;
    /// In 3D, characters die at or below this height.
    float deadY = -100;
    bool disableDealing = false;
    bool playerDeadDropsEquipWeapons = false;
    bool playerDeadDropsEquipItems = false;
    bool playerDeadDropsNonEquipItems = false;

    // What never drops here.
    std::vector<BaseItem*> excludeItems;
    std::vector<AmmoType*> excludeAmmoTypes;
    std::vector<ArmorType*> excludeArmorTypes;
    std::vector<WeaponType*> excludeWeaponTypes;
    bool excludeJunk = false;
    bool excludeArmor = false;
    bool excludeShield = false;
    bool excludeWeapon = false;
    bool excludePotion = false;
    bool excludeAmmo = false;
    bool excludeBuilding = false;
    bool excludePet = false;
    bool excludeSocketEnhancer = false;
    bool excludeMount = false;
    bool excludeSkill = false;

    Engine::Sprite* minimapSprite = nullptr;
    Vector3 minimapPosition;
    float minimapBoundsWidth = 0;
    float minimapBoundsLength = 0;
    float minimapOrthographicSize = 0;

    static void Describe(TypeBuilder<BaseMapInfo>& type);

    virtual const SceneReference& Scene() const { return scene; }
    virtual Vector3 StartPosition() const { return startPosition; }
    virtual Vector3 StartRotation() const { return startRotation; }
    virtual float DeadY() const { return deadY; }
    virtual bool DisableDealing() const { return disableDealing; }
    virtual bool PlayerDeadDropsEquipWeapons() const { return playerDeadDropsEquipWeapons; }
    virtual bool PlayerDeadDropsEquipItems() const { return playerDeadDropsEquipItems; }
    virtual bool PlayerDeadDropsNonEquipItems() const { return playerDeadDropsNonEquipItems; }
    virtual bool AutoRespawnWhenDead() const { return false; }
    /// When false, a character that leaves the game here comes back at its respawn point.
    virtual bool SaveCurrentMapPosition() const { return true; }
    virtual RespawnPoint GetRespawnPoint(const IPlayerCharacterData& character) const;

    /// How an entity regards another. A character is its own ally; anything but a character has no friend or foe.
    bool IsAlly(const DamageableEntity* entity, const EntityInfo& target) const;
    bool IsEnemy(const DamageableEntity* entity, const EntityInfo& target) const;
    bool ExcludeItemFromDropping(const BaseItem* item) const;

protected:
    virtual bool IsPlayerAlly(const BasePlayerCharacterEntity& player, const EntityInfo& target) const = 0;
    virtual bool IsMonsterAlly(const BaseMonsterCharacterEntity& monster, const EntityInfo& target) const = 0;
    virtual bool IsPlayerEnemy(const BasePlayerCharacterEntity& player, const EntityInfo& target) const = 0;
    virtual bool IsMonsterEnemy(const BaseMonsterCharacterEntity& monster, const EntityInfo& target) const = 0;
};

/// Questions about a map that may be null.
inline namespace MapInfoExtensions {

bool IsSceneSet(const BaseMapInfo* mapInfo);
/// Empty when no scene is set.
std::string GetSceneName(const BaseMapInfo* mapInfo);

} // namespace MapInfoExtensions

} // namespace Orvane
