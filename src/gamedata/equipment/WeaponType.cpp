/*
 * Describes a weapon type, caches the attributes that affect its damage, and registers the ammo
 * types and damage data it uses. It can also turn an object into the stand-by type for weapons of
 * unknown type.
 */
#include "gamedata/equipment/WeaponType.h"

#include "gamedata/GameDataConst.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/AmmoType.h"

namespace Orvane {

void WeaponType::PlayableCharacterModelSettingsData::Describe(TypeBuilder<PlayableCharacterModelSettingsData>& type) {
    using Settings = PlayableCharacterModelSettingsData;
    // The described name differs from the C++ one, so renaming the struct leaves this string as it
    // is.
    type.Name("WeaponModelSettings");
    type.Field("applyWeaponAnimations", &Settings::applyWeaponAnimations);
    type.Field("weaponAnimations", &Settings::weaponAnimations);
    type.Field("applyLeftHandWeaponAnimations", &Settings::applyLeftHandWeaponAnimations);
    type.Field("leftHandWeaponAnimations", &Settings::leftHandWeaponAnimations);
}

void WeaponType::Describe(TypeBuilder<WeaponType>& type) {
    type.Base<BaseGameData>();
    type.Field("equipType", &WeaponType::equipType);
    type.Field("dualWieldRestriction", &WeaponType::dualWieldRestriction);
    type.Field("damageInfo", &WeaponType::damageInfo);
    type.Field("effectivenessAttributes", &WeaponType::effectivenessAttributes);
    type.Field("requireAmmoType", &WeaponType::requireAmmoType);
    type.Field("playableCharacterModelSettings", &WeaponType::playableCharacterModelSettings);
}

// The authored list is combined by the filler handed to Lazy, and the result is kept in this
// object.
const AttributeAmounts& WeaponType::CacheEffectivenessAttributes() const {
    return _cacheEffectivenessAttributes.Get([&](AttributeAmounts& amounts) {
        GameDataHelpers::CombineDamageEffectivenessAttributes(effectivenessAttributes, amounts);
    });
}

// Creates nothing: it overwrites the name and title of the object it is called on, leaves the
// other fields alone, and returns that same object so the call can be chained.
WeaponType* WeaponType::GenerateDefaultWeaponType() {
    SetAssetName(GameDataConst::UNKNOW_WEAPON_TYPE_ID);
    defaultTitle = GameDataConst::UNKNOW_WEAPON_TYPE_TITLE;
    return this;
}

void WeaponType::PrepareRelatesData() {
    BaseGameData::PrepareRelatesData();
    GameInstance::AddAmmoTypes(requireAmmoType);
    // The damage info holds references of its own, so it registers them itself.
    damageInfo.PrepareRelatesData();
}

} // namespace Orvane
