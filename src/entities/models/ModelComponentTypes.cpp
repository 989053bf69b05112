/*
 * Registers the model, hit box, stance and sound components in a single call, which is where a new
 * component of this kind has to be added to become known to content.
 */
#include "entities/models/ModelComponentTypes.h"

#include "entities/models/CharacterDeathSoundComponent.h"
#include "entities/models/CharacterFootstepSoundComponent.h"
#include "entities/models/CharacterHitBox.h"
#include "entities/models/CharacterModelManager.h"
#include "entities/models/StanceAdjustments.h"

namespace Orvane {

void RegisterModelComponentTypes() {
    // CharacterSoundComponent is absent because it is abstract.
    Engine::Types::Register<CharacterModelManager, CharacterHitBox, MovementColliderAdjustment,
                            MovementTransformAdjustment, CharacterDeathSoundComponent,
                            CharacterFootstepSoundComponent>();
}

} // namespace Orvane
