/*
 * Holds the rules that maps share and leaves the question of sides to derived maps. IsAlly and
 * IsEnemy settle identity and the kind of entity, then hand over to the protected virtual methods,
 * which may call back into them with a summoner in place of its monster. Loot exclusion combines
 * lists of types, flags for whole kinds and a list of single items.
 */
#include "gamedata/maps/BaseMapInfo.h"

#include "engine/graphics/Sprite.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/equipment/ArmorType.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/items/AmmoType.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemTypeFilter.h"

namespace Orvane {

void BaseMapInfo::Describe(TypeBuilder<BaseMapInfo>& type) {
    type.Base<BaseGameData>();
    type.Field("scene", &BaseMapInfo::scene);
    type.Field("startPosition", &BaseMapInfo::startPosition);
    type.Field("startRotation", &BaseMapInfo::startRotation);
    type.Field("deadY", &BaseMapInfo::deadY);
    type.Field("disableDealing", &BaseMapInfo::disableDealing);
    type.Field("playerDeadDropsEquipWeapons", &BaseMapInfo::playerDeadDropsEquipWeapons);
    type.Field("playerDeadDropsEquipItems", &BaseMapInfo::playerDeadDropsEquipItems);
    type.Field("playerDeadDropsNonEquipItems", &BaseMapInfo::playerDeadDropsNonEquipItems);
    type.Field("excludeItems", &BaseMapInfo::excludeItems);
    type.Field("excludeAmmoTypes", &BaseMapInfo::excludeAmmoTypes);
    type.Field("excludeArmorTypes", &BaseMapInfo::excludeArmorTypes);
    type.Field("excludeWeaponTypes", &BaseMapInfo::excludeWeaponTypes);
    type.Field("excludeJunk", &BaseMapInfo::excludeJunk);
    type.Field("excludeArmor", &BaseMapInfo::excludeArmor);
    type.Field("excludeShield", &BaseMapInfo::excludeShield);
    type.Field("excludeWeapon", &BaseMapInfo::excludeWeapon);
    type.Field("excludePotion", &BaseMapInfo::excludePotion);
    type.Field("excludeAmmo", &BaseMapInfo::excludeAmmo);
    type.Field("excludeBuilding", &BaseMapInfo::excludeBuilding);
    type.Field("excludePet", &BaseMapInfo::excludePet);
    type.Field("excludeSocketEnhancer", &BaseMapInfo::excludeSocketEnhancer);
    type.Field("excludeMount", &BaseMapInfo::excludeMount);
    type.Field("excludeSkill", &BaseMapInfo::excludeSkill);
    type.Field("minimapSprite", &BaseMapInfo::minimapSprite);
    type.Field("minimapPosition", &BaseMapInfo::minimapPosition);
    type.Field("minimapBoundsWidth", &BaseMapInfo::minimapBoundsWidth);
    type.Field("minimapBoundsLength", &BaseMapInfo::minimapBoundsLength);
    type.Field("minimapOrthographicSize", &BaseMapInfo::minimapOrthographicSize);
}

// The default uses the character's own saved point. The portal type stays Default and the rotation
// is not overridden.
RespawnPoint BaseMapInfo::GetRespawnPoint(const IPlayerCharacterData& character) const {
    return {.mapName = character.RespawnMapName(), .position = character.RespawnPosition()};
}

// The id comparison comes first, so a derived map never has to decide about a character and
// itself. Player "a" facing target "a" is an ally here and no enemy in IsEnemy, whatever the map's
// mode.
bool BaseMapInfo::IsAlly(const DamageableEntity* entity, const EntityInfo& target) const {
    if (const auto* player = Cast<BasePlayerCharacterEntity>(entity))
        return player->GetInfo().id == target.id || IsPlayerAlly(*player, target);
    if (const auto* monster = Cast<BaseMonsterCharacterEntity>(entity))
        return monster->GetInfo().id == target.id || IsMonsterAlly(*monster, target);
    return false;
}

// This is not the negation of IsAlly: two characters can be neither, and a caller that needs
// hostility must ask for it here.
bool BaseMapInfo::IsEnemy(const DamageableEntity* entity, const EntityInfo& target) const {
    if (const auto* player = Cast<BasePlayerCharacterEntity>(entity))
        return player->GetInfo().id != target.id && IsPlayerEnemy(*player, target);
    if (const auto* monster = Cast<BaseMonsterCharacterEntity>(entity))
        return monster->GetInfo().id != target.id && IsMonsterEnemy(*monster, target);
    return false;
}

// One match in any list or flag is enough to exclude the item, so the order of the tests does not
// change the answer. A null item is not excluded.
bool BaseMapInfo::ExcludeItemFromDropping(const BaseItem* item) const {
    if (!item)
        return false;
    // The type lists need the item's specific interface, so each test applies only to items that
    // offer it.
    if (const auto* ammo = ItemAs<IAmmoItem>(item); ammo && Contains(excludeAmmoTypes, ammo->GetAmmoType()))
        return true;
    if (const auto* armor = ItemAs<IArmorItem>(item); armor && Contains(excludeArmorTypes, armor->GetArmorType()))
        return true;
    if (const auto* weapon = ItemAs<IWeaponItem>(item); weapon && Contains(excludeWeaponTypes, weapon->GetWeaponType()))
        return true;
    // The filter is used in reverse: its include flags are filled from the exclude flags, so
    // Includes means that the kind must not drop. With excludePotion set, a WarpToMapItem is held
    // back too, as its item type is Potion. Designated initializers must follow the order in which
    // ItemTypeFilter declares its members.
    const ItemTypeFilter excludedKinds{
        .includeJunk = excludeJunk,
        .includeArmor = excludeArmor,
        .includeWeapon = excludeWeapon,
        .includeShield = excludeShield,
        .includePotion = excludePotion,
        .includeAmmo = excludeAmmo,
        .includeBuilding = excludeBuilding,
        .includePet = excludePet,
        .includeSocketEnhancer = excludeSocketEnhancer,
        .includeMount = excludeMount,
        .includeSkill = excludeSkill,
    };
    // The single-item list compares pointers, so it names exact definitions and not their kinds.
    return excludedKinds.Includes(item->GetItemType()) || Contains(excludeItems, item);
}

inline namespace MapInfoExtensions {

// Goes through the virtual Scene(), so a map that overrides it is judged by the scene it reports,
// not by the field.
bool IsSceneSet(const BaseMapInfo* mapInfo) {
    return mapInfo && mapInfo->Scene().IsSet();
}

std::string GetSceneName(const BaseMapInfo* mapInfo) {
    return mapInfo ? mapInfo->Scene().SceneName() : std::string();
}

} // namespace MapInfoExtensions

} // namespace Orvane
