#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/Lazy.h"
#include "gamedata/damage/DamageInfo.h"
#include "gamedata/equipment/WeaponSettings.h"
#include "gamedata/model/playables/PlayableAnimations.h"

namespace Orvane {

/// A kind of weapon: how it is held, how it delivers its damage and what it fires.
class WeaponType : public BaseGameData {
public:
    /// The animations that this kind brings with it, for characters that have none for it.
    struct PlayableCharacterModelSettingsData {
        bool applyWeaponAnimations = false;
        GameData::Model::Playables::WeaponAnimations weaponAnimations;
        bool applyLeftHandWeaponAnimations = false;
        GameData::Model::Playables::WieldWeaponAnimations leftHandWeaponAnimations;

        static void Describe(TypeBuilder<PlayableCharacterModelSettingsData>& type);
    };

    WeaponItemEquipType equipType = WeaponItemEquipType::MainHandOnly;
    DualWieldRestriction dualWieldRestriction = DualWieldRestriction::None;
    DamageInfo damageInfo;
    std::vector<DamageEffectivenessAttribute> effectivenessAttributes;
    AmmoType* requireAmmoType = nullptr;
    PlayableCharacterModelSettingsData playableCharacterModelSettings;

    static void Describe(TypeBuilder<WeaponType>& type);

    WeaponItemEquipType EquipType() const { return equipType; }
    DualWieldRestriction GetDualWieldRestriction() const { return dualWieldRestriction; }
    const DamageInfo& GetDamageInfo() const { return damageInfo; }
    AmmoType* GetRequireAmmoType() const { return requireAmmoType; }
    const PlayableCharacterModelSettingsData& PlayableCharacterModelSettings() const {
        return playableCharacterModelSettings;
    }
    const AttributeAmounts& CacheEffectivenessAttributes() const;

    /// Turns a new type into the one for weapons that name none.
    WeaponType* GenerateDefaultWeaponType();
    void PrepareRelatesData() override;

private:
    Lazy<AttributeAmounts> _cacheEffectivenessAttributes;
};

} // namespace Orvane
