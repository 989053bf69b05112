/*
 * Shows a selected building and offers the actions on it that the playing character may use. Show
 * stores the building, OnEnable reads it once to set the title, the objects for the lock state and
 * the buttons, and Update closes the panel when the building is gone or dead. Each click hands its
 * order to the player's controller and then hides the panel.
 */
#include "ui/social/buildings/UICurrentBuilding.h"

#include "control/BasePlayerCharacterController.h"
#include "gamedata/GameSession.h"
#include "records/IPlayerCharacterData.h"
#include "world/buildings/BuildingEntity.h"

namespace Orvane {

namespace {

// Lets a layout leave out buttons: one that is not assigned is skipped.
void SetInteractable(Button* button, bool interactable) {
    if (button)
        button->SetInteractable(interactable);
}

} // namespace

void UICurrentBuilding::Describe(TypeBuilder<UICurrentBuilding>& type) {
    type.Base<UIBase>();
    type.Field("textTitle", &UICurrentBuilding::textTitle);
    type.Field("lockableObjects", &UICurrentBuilding::lockableObjects);
    type.Field("lockedObjects", &UICurrentBuilding::lockedObjects);
    type.Field("unlockedObjects", &UICurrentBuilding::unlockedObjects);
    type.Field("buttonDestroy", &UICurrentBuilding::buttonDestroy);
    type.Field("buttonSetPassword", &UICurrentBuilding::buttonSetPassword);
    type.Field("buttonLock", &UICurrentBuilding::buttonLock);
    type.Field("buttonUnlock", &UICurrentBuilding::buttonUnlock);
    type.Field("buttonActivate", &UICurrentBuilding::buttonActivate);
    type.Operation("OnClickDeselect", &UICurrentBuilding::OnClickDeselect);
    type.Operation("OnClickDestroy", &UICurrentBuilding::OnClickDestroy);
    type.Operation("OnClickSetPassword", &UICurrentBuilding::OnClickSetPassword);
    type.Operation("OnClickLock", &UICurrentBuilding::OnClickLock);
    type.Operation("OnClickUnlock", &UICurrentBuilding::OnClickUnlock);
    type.Operation("OnClickActivate", &UICurrentBuilding::OnClickActivate);
}

BasePlayerCharacterController* UICurrentBuilding::Controller() {
    return BasePlayerCharacterController::Singleton();
}

void UICurrentBuilding::Show(BuildingEntity* buildingEntity) {
    if (!buildingEntity)
        return;
    // Stored before the panel opens, because OnEnable takes everything it shows from this
    // reference.
    _buildingEntity = buildingEntity;
    UIBase::Show();
}

void UICurrentBuilding::OnEnable() {
    const BuildingEntity* building = _buildingEntity.Get();
    if (!building)
        return;
    SetText(textTitle, building->Title());
    const bool lockable = building->Lockable();
    SetActive(lockableObjects, lockable);
    SetActive(lockedObjects, building->IsLocked());
    SetActive(unlockedObjects, !building->IsLocked());
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    // Without a playing character nobody counts as the creator, so the four creator buttons are
    // disabled. For the creator of a building that cannot be locked, only destroy of those four
    // stays enabled; activate depends on the building alone.
    const bool isCreator = character && character->Id() == building->CreatorId();
    SetInteractable(buttonDestroy, isCreator);
    SetInteractable(buttonSetPassword, lockable && isCreator);
    SetInteractable(buttonLock, lockable && isCreator);
    SetInteractable(buttonUnlock, lockable && isCreator);
    SetInteractable(buttonActivate, building->CanActivate());
}

// The building can vanish from the world while the panel is open. The reference is therefore
// looked up on each update, and an empty one closes the panel just as a dead building does.
void UICurrentBuilding::Update() {
    const BuildingEntity* building = _buildingEntity.Get();
    if (IsVisible() && (!building || building->IsDead()))
        Hide();
}

// Passes no building, unlike the other clicks: the controller drops its own selection.
void UICurrentBuilding::OnClickDeselect() {
    if (Controller())
        Controller()->DeselectBuilding();
    Hide();
}

// This and the clicks below give the controller the building stored by Show, not whatever it has
// selected by then. They hide the panel even when there is no controller.
void UICurrentBuilding::OnClickDestroy() {
    if (Controller())
        Controller()->DestroyBuilding(_buildingEntity.Get());
    Hide();
}

void UICurrentBuilding::OnClickSetPassword() {
    if (Controller())
        Controller()->SetBuildingPassword(_buildingEntity.Get());
    Hide();
}

void UICurrentBuilding::OnClickLock() {
    if (Controller())
        Controller()->LockBuilding(_buildingEntity.Get());
    Hide();
}

void UICurrentBuilding::OnClickUnlock() {
    if (Controller())
        Controller()->UnlockBuilding(_buildingEntity.Get());
    Hide();
}

void UICurrentBuilding::OnClickActivate() {
    if (Controller())
        Controller()->ActivateBuilding(_buildingEntity.Get());
    Hide();
}

} // namespace Orvane
