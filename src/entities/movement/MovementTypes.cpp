/*
 * Registers the 2D movement component and the three 3D ones in a single call; a new movement class
 * has to join this list to be registered with them.
 */
#include "entities/movement/MovementTypes.h"

#include "entities/movement/CharacterControllerEntityMovement.h"
#include "entities/movement/NavMeshEntityMovement.h"
#include "entities/movement/RigidBodyEntityMovement.h"
#include "entities/movement/RigidBodyEntityMovement2D.h"

namespace Orvane {

void RegisterMovementTypes() {
    Engine::Types::Register<CharacterControllerEntityMovement, NavMeshEntityMovement, RigidBodyEntityMovement,
                            RigidBodyEntityMovement2D>();
}

} // namespace Orvane
