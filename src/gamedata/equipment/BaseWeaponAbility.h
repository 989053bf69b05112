#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

class BasePlayerCharacterController;

/// How far a weapon ability is switched on.
enum class WeaponAbilityState { Deactivated, Activated, Deactivating, Activating };

/// A mode of a weapon that the local player switches on and off, such as looking through a scope. The controller keeps
/// the state; the asset serves the player's current weapon between Setup and Desetup.
class BaseWeaponAbility : public Asset {
public:
    virtual bool ShouldDeactivateWhenReload() const { return false; }
    virtual void Setup(Ref<BasePlayerCharacterController> playerController, CharacterItemPtr weaponEntry) {
        controller = playerController;
        weapon = std::move(weaponEntry);
    }
    virtual void Desetup() {}
    virtual void ForceDeactivated() {}
    virtual void OnPreActivate() = 0;
    /// Runs every frame, and returns the next state.
    virtual WeaponAbilityState UpdateActivation(WeaponAbilityState state, float deltaTime) = 0;
    virtual void OnPreDeactivate() = 0;

protected:
    Ref<BasePlayerCharacterController> controller;
    CharacterItemPtr weapon;
};

} // namespace Orvane
