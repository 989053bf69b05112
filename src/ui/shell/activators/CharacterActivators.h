#pragma once

#include "ui/shell/activators/BaseActivator.h"

namespace Orvane {

class CharacterItem;
class DamageableEntity;

/// Shows its objects while the playing character rides a vehicle.
class ExitVehicleActivator : public BaseActivator {
protected:
    std::optional<bool> Condition() const override;
};

/// Shows its objects while the playing character holds a weapon that takes ammunition.
class ReloadButtonActivator : public BaseActivator {
public:
    static bool IsReloadable(const CharacterItem* characterItem);

protected:
    std::optional<bool> Condition() const override;
};

/// Shows its objects while the entity above it, or without one the playing character, stands in a safe area.
class IsInSafeAreaActivator : public BaseActivator {
protected:
    void OnCreate() override;
    std::optional<bool> Condition() const override;

private:
    Ref<DamageableEntity> _damageableEntity;
};

} // namespace Orvane
