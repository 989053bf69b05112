#pragma once

#include "models/equipment/BaseEquipmentModelBonesSetupManager.h"

namespace Orvane::Engine {
class SkinnedMeshView;
}

namespace Orvane {

/// Points the mesh of a piece of equipment at the character's bones of the same names. Only the direct children of
/// a root bone are found; for a deeper skeleton, bind by humanoid bones.
class EquipmentModelBonesSetupByBoneNamesManager : public BaseEquipmentModelBonesSetupManager {
public:
    using BoneMap = std::unordered_map<std::string, SceneObject*>;

    static void Describe(TypeBuilder<EquipmentModelBonesSetupByBoneNamesManager>& type) {
        type.Base<BaseEquipmentModelBonesSetupManager>();
    }

    void Setup(BaseCharacterModel& characterModel, const EquipmentModel& data, SceneObject& newModel,
               const EquipmentContainer& equipmentContainer) const override;

    /// Replaces the entries that the map has under the same names.
    static void StoreToBoneMap(const Engine::SkinnedMeshView* mesh, BoneMap& map);
};

} // namespace Orvane
