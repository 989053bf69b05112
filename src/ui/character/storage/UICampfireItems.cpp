/*
 * Adds a burning time and on/off visuals to a storage window, and passes the clicks on to the
 * server through the playing character's building component. The displayed state is read from the
 * target in each Update, so a click changes nothing here by itself.
 */
#include "ui/character/storage/UICampfireItems.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "world/buildings/CampFireEntity.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"

namespace Orvane {

void UICampfireItems::Describe(TypeBuilder<UICampfireItems>& type) {
    type.Base<UIStorageItems>();
    type.Field("uiTextTurnOnElapsed", &UICampfireItems::uiTextTurnOnElapsed);
    type.Field("turnOnObjects", &UICampfireItems::turnOnObjects);
    type.Field("turnOffObjects", &UICampfireItems::turnOffObjects);
    type.Operation("OnClickTurnOn", &UICampfireItems::OnClickTurnOn);
    type.Operation("OnClickTurnOff", &UICampfireItems::OnClickTurnOff);
}

void UICampfireItems::OnClickTurnOn() {
    BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity();
    if (entity && TargetEntity())
        entity->Building()->CallServerTurnOnCampFire(TargetEntity()->ObjectId());
}

void UICampfireItems::OnClickTurnOff() {
    BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity();
    if (entity && TargetEntity())
        entity->Building()->CallServerTurnOffCampFire(TargetEntity()->ObjectId());
}

void UICampfireItems::Update() {
    UIStorageItems::Update();
    // A target that is missing or of another type ends the update here and leaves the text and
    // objects as they were.
    const auto* campFire = Cast<CampFireEntity>(TargetEntity());
    if (!campFire)
        return;
    if (uiTextTurnOnElapsed) {
        const auto seconds = static_cast<int64_t>(campFire->TurnOnElapsed());
        // The fraction of a second is already cut off. 3725 seconds print as "01:02:05"; hours
        // wrap at 24, so 90061 seconds print as "01:01:01".
        uiTextTurnOnElapsed->SetText(
            fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60));
    }
    SetActive(turnOnObjects, campFire->IsTurnOn());
    SetActive(turnOffObjects, !campFire->IsTurnOn());
}

} // namespace Orvane
