/*
 * Keeps toggles and scene objects in step with the playing character's weapon set, and turns a
 * click on a toggle into a switch request. OnCreate connects the toggles, and
 * OnClickSwitchEquipWeaponSet sends the request without touching the screen. LateUpdate compares
 * the set in the character's record with the one last painted and repaints on a difference.
 * _updatingActivatingGameObjects tells the two directions apart, so a toggle moved by LateUpdate
 * does not count as a click.
 */
#include "ui/character/equipment/UIEquipWeaponsManager.h"

#include "gamedata/GameSession.h"
#include "network/actions/ClientInventoryActions.h"
#include "network/handlers/IClientInventoryHandlers.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane {

void UIEquipWeaponsManager::ActivatingGameObjects::Describe(TypeBuilder<ActivatingGameObjects>& type) {
    type.Field("equipWeaponSet", &ActivatingGameObjects::equipWeaponSet);
    type.Field("toggle", &ActivatingGameObjects::toggle);
    type.Field("gameObjects", &ActivatingGameObjects::gameObjects);
}

void UIEquipWeaponsManager::Describe(TypeBuilder<UIEquipWeaponsManager>& type) {
    type.Field("activatingGameObjects", &UIEquipWeaponsManager::activatingGameObjects);
    type.Operation("OnClickSwitchEquipWeaponSet", &UIEquipWeaponsManager::OnClickSwitchEquipWeaponSet);
}

void UIEquipWeaponsManager::OnCreate() {
    for (const ActivatingGameObjects& entry : activatingGameObjects) {
        if (!entry.toggle)
            continue;
        // The set is copied, so the listener does not refer back into the vector. Turning off is
        // ignored, because the toggle that goes on already names the wanted set.
        entry.toggle->onValueChanged.Add(this, [this, set = entry.equipWeaponSet](bool isOn) {
            if (isOn && !_updatingActivatingGameObjects)
                OnClickSwitchEquipWeaponSet(set);
        });
    }
}

void UIEquipWeaponsManager::OnClickSwitchEquipWeaponSet(uint8_t equipWeaponSet) {
    const IPlayerCharacterData* playing = GameSession::PlayingCharacter();
    if (!playing || playing->EquipWeaponSet() == equipWeaponSet || !GameSession::ClientInventoryHandlers)
        return;
    GameSession::ClientInventoryHandlers->RequestSwitchEquipWeaponSet(
        {.equipWeaponSet = equipWeaponSet}, ClientInventoryActions::ResponseSwitchEquipWeaponSet);
}

void UIEquipWeaponsManager::LateUpdate() {
    const IPlayerCharacterData* playing = GameSession::PlayingCharacter();
    // _dirtyEquipWeaponSet starts empty, and an empty optional equals no number, so the first pass
    // with a character paints even for set 0.
    if (!playing || _dirtyEquipWeaponSet == playing->EquipWeaponSet())
        return;
    _dirtyEquipWeaponSet = playing->EquipWeaponSet();
    _updatingActivatingGameObjects = true;
    for (const ActivatingGameObjects& entry : activatingGameObjects) {
        const bool isActive = entry.equipWeaponSet == *_dirtyEquipWeaponSet;
        if (entry.toggle)
            entry.toggle->SetIsOn(isActive);
        SetActive(entry.gameObjects, isActive);
    }
    _updatingActivatingGameObjects = false;
}

} // namespace Orvane
