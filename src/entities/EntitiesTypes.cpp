/*
 * Registers the hit box, character and monster types with the engine, hands over to the movement
 * and model registrations, and offers a separate reset of shared state.
 */
#include "entities/EntitiesTypes.h"

#include "core/presentation/IPlayerController.h"
#include "entities/DamageableHitBox.h"
#include "entities/characters/MonsterCharacterEntity.h"
#include "entities/characters/MonsterCharacterEntity2D.h"
#include "entities/characters/PlayerCharacterEntity.h"
#include "entities/characters/PlayerCharacterEntity2D.h"
#include "entities/models/ModelComponentTypes.h"
#include "entities/monsters/MonsterActivityComponent.h"
#include "entities/movement/MovementTypes.h"
#include "entities/players/PlayerCharacterItemLockAndExpireComponent.h"

namespace Orvane {

void RegisterEntitiesTypes() {
    Engine::Types::Register<DamageableHitBox>();
    Engine::Types::Register<PlayerCharacterEntity, PlayerCharacterEntity2D,
                            PlayerCharacterItemLockAndExpireComponent>();
    Engine::Types::Register<MonsterCharacterEntity, MonsterCharacterEntity2D, MonsterActivityComponent,
                            MonsterActivityComponent2D>();
    // These two groups have functions of their own, so a new movement or model component belongs
    // there.
    RegisterMovementTypes();
    RegisterModelComponentTypes();
}

void ResetEntities() {
    // LastPrefab is static and outlives any one controller, so it has to be emptied explicitly.
    IPlayerController::LastPrefab = {};
}

} // namespace Orvane
