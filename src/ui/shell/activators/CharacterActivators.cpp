#include "ui/shell/activators/CharacterActivators.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/equipment/WeaponType.h"

namespace Orvane {

std::optional<bool> ExitVehicleActivator::Condition() const {
    const BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity();
    return player ? std::optional(player->PassengingVehicleEntity() != nullptr) : std::nullopt;
}

bool ReloadButtonActivator::IsReloadable(const CharacterItem* characterItem) {
    const IWeaponItem* weapon = characterItem ? characterItem->GetWeaponItem() : nullptr;
    return weapon && weapon->GetWeaponType() && weapon->GetWeaponType()->requireAmmoType;
}

std::optional<bool> ReloadButtonActivator::Condition() const {
    const IPlayerCharacterData* player = GameInstance::PlayingCharacter();
    if (!player)
        return std::nullopt;
    const EquipWeaponsPtr weapons = player->GetEquipWeapons();
    return weapons && (IsReloadable(weapons->rightHand.get()) || IsReloadable(weapons->leftHand.get()));
}

void IsInSafeAreaActivator::OnCreate() {
    _damageableEntity = FindInParents<DamageableEntity>();
}

std::optional<bool> IsInSafeAreaActivator::Condition() const {
    const DamageableEntity* entity =
        _damageableEntity ? _damageableEntity.Get() : GameInstance::PlayingCharacterEntity();
    return entity ? std::optional(entity->IsInSafeArea()) : std::nullopt;
}

} // namespace Orvane
