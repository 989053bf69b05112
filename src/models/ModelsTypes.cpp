/*
 * Registers the model, equipment and add-on types with the engine's type registry, and resets the
 * state that models share. Registration takes place in four calls, grouped as containers,
 * character models, equipment and add-ons. The reset works through static functions, so it needs
 * no model at hand.
 */
#include "models/ModelsTypes.h"

#include "models/ContainerSetters.h"
#include "models/addons/CharacterAlignOnGround.h"
#include "models/addons/CharacterAllianceIndicator.h"
#include "models/addons/CharacterPitchIK.h"
#include "models/addons/PlayCustomAnimationAfterIdle.h"
#include "models/backends/clips/AnimationCharacterModel.h"
#include "models/backends/clips/AnimatorCharacterModel.h"
#include "models/backends/clips/CharacterModelDataManager.h"
#include "models/backends/playables/PlayableCharacterModel.h"
#include "models/backends/sprites/AnimationClip2D.h"
#include "models/backends/sprites/AnimatorCharacterModel2D.h"
#include "models/backends/sprites/CharacterModel2D.h"
#include "models/equipment/EquipmentEntity.h"
#include "models/equipment/EquipmentModelBonesSetupByBoneNamesManager.h"
#include "models/equipment/EquipmentModelBonesSetupByHumanBodyBonesManager.h"
#include "models/equipment/EquipmentModelBonesSetupByHumanBodyBonesUpdater.h"

namespace Orvane {

void RegisterModelsTypes() {
    using GameData::Model::Playables::PlayableCharacterModel;

    // A type added to one of these families has to be listed here as well, since registration goes
    // by these explicit lists.
    Engine::Types::Register<GameEntityModel, EffectContainerSetter, EquipmentContainerSetter>();
    Engine::Types::Register<AnimationCharacterModel, AnimatorCharacterModel, PlayableCharacterModel, CharacterModel2D,
                            AnimatorCharacterModel2D, AnimationClip2D>();
    Engine::Types::Register<EquipmentEntity, EquipmentModelBonesSetupByBoneNamesManager,
                            EquipmentModelBonesSetupByHumanBodyBonesManager,
                            EquipmentModelBonesSetupByHumanBodyBonesUpdater>();
    // CharacterPitchIKManager is listed although it has no behaviour, because add-ons look for it
    // as a marker.
    Engine::Types::Register<CharacterAlignOnGround, CharacterAllianceIndicator, CharacterPitchIK,
                            CharacterPitchIKManager, PlayCustomAnimationAfterIdle>();
}

// Takes no model and visits none: both calls act on class-wide state, so their effect is not
// confined to one scene object.
void ResetModels() {
    GameEntityModel::ResetIds();
    CharacterModelDataManager::Clear();
}

} // namespace Orvane
