/*
 * Shows the title of the building being placed and passes the player's yes or no to the player's
 * controller. The panel keeps no building of its own: opening and filling it both ask the
 * controller again, which owns the placement.
 */
#include "ui/social/buildings/UIConstructBuilding.h"

#include "control/BasePlayerCharacterController.h"
#include "world/buildings/BuildingEntity.h"

namespace Orvane {

void UIConstructBuilding::Describe(TypeBuilder<UIConstructBuilding>& type) {
    type.Base<UIBase>();
    type.Field("textTitle", &UIConstructBuilding::textTitle);
    type.Operation("OnClickConfirmBuild", &UIConstructBuilding::OnClickConfirmBuild);
    type.Operation("OnClickCancelBuild", &UIConstructBuilding::OnClickCancelBuild);
}

BasePlayerCharacterController* UIConstructBuilding::Controller() {
    return BasePlayerCharacterController::Singleton();
}

void UIConstructBuilding::Show() {
    if (Controller() && Controller()->ConstructingBuildingEntity())
        UIBase::Show();
}

// Tests the building again instead of relying on Show; with none, the title keeps its former text.
void UIConstructBuilding::OnEnable() {
    const BuildingEntity* building = Controller() ? Controller()->ConstructingBuildingEntity() : nullptr;
    if (building)
        SetText(textTitle, building->Title());
}

void UIConstructBuilding::OnClickConfirmBuild() {
    if (Controller())
        Controller()->ConfirmBuild();
    // Outside the condition, so the panel closes even when there is no controller to take the
    // order.
    Hide();
}

void UIConstructBuilding::OnClickCancelBuild() {
    if (Controller())
        Controller()->CancelBuild();
    Hide();
}

} // namespace Orvane
