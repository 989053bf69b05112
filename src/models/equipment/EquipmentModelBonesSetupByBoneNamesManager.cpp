/*
 * Rebinds the skinned mesh of new equipment to the character's bones by looking each bone up by
 * name. The map is filled from the character's own mesh first and from the socket's default model
 * second, so where both have a name, the bone of the model being replaced wins.
 */
#include "models/equipment/EquipmentModelBonesSetupByBoneNamesManager.h"

#include "engine/graphics/SkinnedMeshView.h"
#include "models/BaseCharacterModel.h"

namespace Orvane {

void EquipmentModelBonesSetupByBoneNamesManager::Setup(BaseCharacterModel& characterModel, const EquipmentModel& data,
                                                       SceneObject& newModel,
                                                       const EquipmentContainer& equipmentContainer) const {
    constexpr std::string_view TAG = "EquipmentModelBonesSetupByBoneNamesManager";
    if (!GameHasBones())
        return;
    const auto* character = Cast<IModelWithSkinnedMeshRenderer>(&characterModel);
    if (!character) {
        return Log::Warning(
            TAG, R"([{0}] Cannot setup bones for "{1}", character model "{2}" is not a model with skinned mesh)", TAG,
            newModel.Name(), characterModel.Owner().Name());
    }
    auto* mesh = newModel.FindInChildren<Engine::SkinnedMeshView>(Inactive::Include);
    if (!mesh)
        return;

    BoneMap bones;
    StoreToBoneMap(character->SkinnedMeshRenderer(), bones);
    if (const SceneObject* replaced = equipmentContainer.defaultModel)
        StoreToBoneMap(replaced->FindInChildren<Engine::SkinnedMeshView>(Inactive::Include), bones);
    // Entries are replaced in place, because the skin weights of a mesh refer to bones by their
    // position in this list. A bone without a match becomes null and is logged, and the rest are
    // still bound.
    for (Ref<SceneObject>& bone : mesh->bones) {
        const std::string name = bone ? bone->Name() : "";
        bone = ValueOr(bones, name);
        if (!bone)
            Log::Warning(TAG, R"([{0}] {1} unable to find mapped bone for "{2}")", TAG, newModel.Name(), name);
    }
}

void EquipmentModelBonesSetupByBoneNamesManager::StoreToBoneMap(const Engine::SkinnedMeshView* mesh, BoneMap& map) {
    if (!mesh || !mesh->rootBone)
        return;
    // The root bone itself is not entered. Of two children with the same name, the later one stays
    // in the map.
    for (SceneObject* bone : mesh->rootBone->Children())
        map[bone->Name()] = bone;
}

} // namespace Orvane
