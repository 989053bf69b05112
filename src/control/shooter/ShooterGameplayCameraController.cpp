/*
 * Hooks the camera rig up to a shooter's aim assist. Init registers this controller with the rig
 * as the listener and hands it a layer mask, so the mask narrows the candidates by layer and
 * AvoidAimAssist then judges single hits.
 */
#include "control/shooter/ShooterGameplayCameraController.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

void ShooterGameplayCameraController::Init() {
    DefaultGameplayCameraController::Init();
    // The base Init runs first, and without a rig there is nothing to register with.
    if (Rig* rig = CameraControls()) {
        rig->aimAssistAvoidanceListener = this;
        rig->aimAssistLayerMask = GetAimAssistLayerMask();
    }
}

void ShooterGameplayCameraController::Setup(BasePlayerCharacterEntity* characterEntity) {
    DefaultGameplayCameraController::Setup(characterEntity);
    if (characterEntity)
        Write(CameraControls(), &Rig::startYRotation, characterEntity->Owner().EulerAngles().y);
}

void ShooterGameplayCameraController::Recoil(float x, float y) {
    if (CameraControls())
        CameraControls()->Recoil(x, y);
}

// True means that the hit must not draw the aim: it has no damageable entity, there is no player
// character, or the entity is the player's own, dead or beyond harm from this player. The null
// tests come first because the later ones dereference both pointers.
bool ShooterGameplayCameraController::AvoidAimAssist(const Engine::RaycastHit& hitInfo) {
    const auto* part = hitInfo.object->GetComponent<IGameEntity>();
    const auto* entity = Cast<DamageableEntity>(part ? part->Entity() : nullptr);
    const BasePlayerCharacterEntity* character = PlayerCharacterEntity();
    return !entity || !character || entity == character || entity->IsDead() ||
           !entity->CanReceiveDamageFrom(character->GetInfo());
}

LayerMask ShooterGameplayCameraController::GetAimAssistLayerMask() const {
    const GameInstance& game = *GameInstance::Singleton();
    // A cleared flag gives an empty mask, which adds nothing to the union.
    const auto maskOf = [](bool isAssisted, int layer) { return isAssisted ? LayerMask::Of(layer) : LayerMask(); };
    return maskOf(aimAssistPlayer, game.playerLayer) | maskOf(aimAssistMonster, game.monsterLayer) |
           maskOf(aimAssistBuilding, game.buildingLayer) | maskOf(aimAssistHarvestable, game.harvestableLayer);
}

} // namespace Orvane
