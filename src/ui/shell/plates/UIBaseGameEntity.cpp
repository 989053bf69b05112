/*
 * Settles whether a plate is drawn by whose it is, its visibility, the controller's selection and
 * the distance.
 */
#include "ui/shell/plates/UIBaseGameEntity.h"

#include "control/BasePlayerCharacterController.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

bool PlateRules::HasViewer() {
    return GameInstance::PlayingCharacterEntity() != nullptr;
}

bool PlateRules::IsDrawn(const BaseGameEntity& entity, PlateVisibility visibility, float visibleDistance) {
    const BaseGameEntity* viewer = GameInstance::PlayingCharacterEntity();
    if (&entity == viewer || visibility == PlateVisibility::AlwaysVisible)
        return true;
    if (visibility == PlateVisibility::VisibleWhenSelected) {
        const BasePlayerCharacterController* controller = BasePlayerCharacterController::Singleton();
        if (!controller || controller->SelectedGameEntity() != &entity)
            return false;
    }
    // A selected entity has to be in range too, and one at exactly visibleDistance still is. The
    // viewer must exist by now, so HasViewer is asked first.
    return Math::Distance(viewer->Owner().Position(), entity.Owner().Position()) <= visibleDistance;
}

} // namespace Orvane
