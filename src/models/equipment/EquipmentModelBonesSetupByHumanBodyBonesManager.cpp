/*
 * Puts an updater on the new equipment and hands it the two skeletons to pair; the copying itself
 * happens there, frame by frame. A game without bones is passed over silently, while a character
 * model without an animator is logged.
 */
#include "models/equipment/EquipmentModelBonesSetupByHumanBodyBonesManager.h"

#include "engine/animation/Animator.h"
#include "models/BaseCharacterModel.h"
#include "models/equipment/EquipmentModelBonesSetupByHumanBodyBonesUpdater.h"

namespace Orvane {

void EquipmentModelBonesSetupByHumanBodyBonesManager::Setup(BaseCharacterModel& characterModel,
                                                            const EquipmentModel& data, SceneObject& newModel,
                                                            const EquipmentContainer& equipmentContainer) const {
    constexpr std::string_view TAG = "EquipmentModelBonesSetupByHumanBodyBonesManager";
    if (!GameHasBones())
        return;
    const auto* character = Cast<IModelWithAnimator>(&characterModel);
    if (!character) {
        return Log::Warning(TAG,
                            R"([{0}] Cannot setup bones for "{1}", character model "{2}" is not a model with animator)",
                            TAG, newModel.Name(), characterModel.Owner().Name());
    }

    // A default model that is only one of the character's meshes has no skeleton of its own.
    const SceneObject* replaced = equipmentContainer.defaultModel;
    // Inactive objects are searched too, since the default model may be hidden while equipment
    // shows. Its animator comes first, and the character's own fills in.
    Engine::Animator* source = replaced ? replaced->FindInChildren<Engine::Animator>(Inactive::Include) : nullptr;
    // Setting up the same object again reuses its updater instead of adding a second one that
    // would copy the same bones.
    newModel.GetOrAddComponent<EquipmentModelBonesSetupByHumanBodyBonesUpdater>()->PrepareTransforms(
        source ? source : character->GetAnimator(), newModel.FindInChildren<Engine::Animator>(Inactive::Include));
}

} // namespace Orvane
