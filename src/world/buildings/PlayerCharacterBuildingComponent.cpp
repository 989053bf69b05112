/*
 * Sends a player's requests about buildings from the client to the server. Where a request names
 * an existing building, the sender usually runs MayInteract first, and && keeps the call from
 * going out once that has refused. The same test is what shows the player a message, so a refused
 * request costs no traffic and still gets an answer on screen.
 */
#include "world/buildings/PlayerCharacterBuildingComponent.h"

#include "combat/rules/BaseGameplayRule.h"
#include "core/localization/UITextKeys.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "network/actions/ClientGenericActions.h"

namespace Orvane {

bool PlayerCharacterBuildingComponent::CallServerConstructBuilding(int32_t itemIndex, Vector3 position,
                                                                   Vector3 rotation, uint32_t parentObjectId) {
    // There is no building yet whose reach could be tested, so only the character's ability to act
    // is asked. A refusal here is silent.
    return Entity()->CanDoActions() && _constructBuilding(itemIndex, position, rotation, parentObjectId);
}

bool PlayerCharacterBuildingComponent::CallServerDestroyBuilding(uint32_t objectId) {
    return MayInteract(objectId) && _destroyBuilding(objectId);
}

bool PlayerCharacterBuildingComponent::CallServerOpenStorage(uint32_t objectId, const std::string& password) {
    return MayInteract(objectId) && _openStorage(objectId, password);
}

bool PlayerCharacterBuildingComponent::CallServerOpenDoor(uint32_t objectId, const std::string& password) {
    // The password goes along as given. Nothing on this side compares it, so true does not mean
    // that the door will open.
    return MayInteract(objectId) && _openDoor(objectId, password);
}

bool PlayerCharacterBuildingComponent::CallServerCloseDoor(uint32_t objectId) {
    return MayInteract(objectId) && _closeDoor(objectId);
}

bool PlayerCharacterBuildingComponent::CallServerTurnOnCampFire(uint32_t objectId) {
    return MayInteract(objectId) && _turnOnCampFire(objectId);
}

bool PlayerCharacterBuildingComponent::CallServerTurnOffCampFire(uint32_t objectId) {
    return MayInteract(objectId) && _turnOffCampFire(objectId);
}

bool PlayerCharacterBuildingComponent::CallServerCraftItemByWorkbench(uint32_t objectId, int32_t dataId) {
    return _craftItemByWorkbench(objectId, dataId);
}

bool PlayerCharacterBuildingComponent::CallServerSetBuildingPassword(uint32_t objectId, const std::string& password) {
    return MayInteract(objectId) && _setBuildingPassword(objectId, password);
}

bool PlayerCharacterBuildingComponent::CallServerLockBuilding(uint32_t objectId) {
    // Who created the building is not tested here, so the server may still refuse after this
    // returned true.
    return MayInteract(objectId) && _lockBuilding(objectId);
}

bool PlayerCharacterBuildingComponent::CallServerUnlockBuilding(uint32_t objectId) {
    return MayInteract(objectId) && _unlockBuilding(objectId);
}

bool PlayerCharacterBuildingComponent::MayInteract(uint32_t objectId) const {
    // The current gameplay rule decides, so a change of rule changes the reach of all senders that
    // ask here.
    if (CurrentGameplayRule()->CanInteractEntity(*Entity(), objectId))
        return true;
    ClientGenericActions::ClientReceiveGameMessage(UITextKeys::UI_ERROR_CHARACTER_IS_TOO_FAR);
    return false;
}

} // namespace Orvane
