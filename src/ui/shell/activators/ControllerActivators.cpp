#include "ui/shell/activators/ControllerActivators.h"

#include "control/BasePlayerCharacterController.h"
#include "control/shooter/ShooterInterfaces.h"
#include "control/shooter/ZoomWeaponAbility.h"
#include "entities/BaseGameEntity.h"
#include "entities/IDamageableEntity.h"

namespace Orvane {
namespace {

std::optional<bool> AskController(auto question) {
    BasePlayerCharacterController* controller = BasePlayerCharacterController::Singleton();
    return controller ? std::optional<bool>(std::invoke(question, *controller)) : std::nullopt;
}

} // namespace

std::optional<bool> ActivateButtonActivator::Condition() const {
    return AskController(&BasePlayerCharacterController::ShouldShowActivateButtons);
}

std::optional<bool> HoldActivateButtonActivator::Condition() const {
    return AskController(&BasePlayerCharacterController::ShouldShowHoldActivateButtons);
}

std::optional<bool> PickUpButtonActivator::Condition() const {
    return AskController(&BasePlayerCharacterController::ShouldShowPickUpButtons);
}

std::optional<bool> ZoomButtonActivator::Condition() const {
    return AskController([](BasePlayerCharacterController& controller) {
        auto* abilities = Cast<IWeaponAbilityController>(&controller);
        return abilities && Cast<ZoomWeaponAbility>(abilities->WeaponAbility());
    });
}

void SetCrosshairColorWhileHitDamageable::Describe(TypeBuilder<SetCrosshairColorWhileHitDamageable>& type) {
    type.Field("notHitColor", &SetCrosshairColorWhileHitDamageable::notHitColor);
    type.Field("hitColor", &SetCrosshairColorWhileHitDamageable::hitColor);
    type.Field("crosshairImages", &SetCrosshairColorWhileHitDamageable::crosshairImages);
}

void SetCrosshairColorWhileHitDamageable::LateUpdate() {
    const std::optional<bool> isHit = AskController([](BasePlayerCharacterController& controller) {
        return Cast<IDamageableEntity>(controller.SelectedGameEntity()) != nullptr;
    });
    for (Picture* image : crosshairImages) {
        if (image && isHit)
            image->SetColor(*isHit ? hitColor : notHitColor);
    }
}

} // namespace Orvane
