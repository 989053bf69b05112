/*
 * Makes the gameplay camera's rig and ties the controller to a character. The template has to be
 * in place, through the described fields or SetData, before Init runs, since only Init reads it.
 * Setup and Desetup leave the rig itself standing, so one rig serves one character after another.
 */
#include "control/camera/DefaultGameplayCameraController.h"

#include "entities/characters/BasePlayerCharacterEntity.h"

namespace Orvane {

void DefaultGameplayCameraController::Describe(TypeBuilder<DefaultGameplayCameraController>& type) {
    type.Field("gameplayCameraPrefab", &DefaultGameplayCameraController::gameplayCameraPrefab);
    type.Field("aimAssistPlayer", &DefaultGameplayCameraController::aimAssistPlayer);
    type.Field("aimAssistMonster", &DefaultGameplayCameraController::aimAssistMonster);
    type.Field("aimAssistBuilding", &DefaultGameplayCameraController::aimAssistBuilding);
    type.Field("aimAssistHarvestable", &DefaultGameplayCameraController::aimAssistHarvestable);
}

void DefaultGameplayCameraController::SetData(FollowCameraControls* prefab, bool assistPlayer, bool assistMonster,
                                              bool assistBuilding, bool assistHarvestable) {
    gameplayCameraPrefab = prefab;
    aimAssistPlayer = assistPlayer;
    aimAssistMonster = assistMonster;
    aimAssistBuilding = assistBuilding;
    aimAssistHarvestable = assistHarvestable;
}

void DefaultGameplayCameraController::Init() {
    MakeRig(gameplayCameraPrefab, "gameplayCameraPrefab", "DefaultGameplayCameraController");
}

// Keeps the character only. What the rig follows is set separately, through
// SetFollowingEntityTransform.
void DefaultGameplayCameraController::Setup(BasePlayerCharacterEntity* characterEntity) {
    _playerCharacterEntity = characterEntity;
}

void DefaultGameplayCameraController::Desetup(BasePlayerCharacterEntity*) {
    _playerCharacterEntity = nullptr;
    // The next Update hands this null on to the rig as its target.
    SetFollowingEntityTransform(nullptr);
}

} // namespace Orvane
