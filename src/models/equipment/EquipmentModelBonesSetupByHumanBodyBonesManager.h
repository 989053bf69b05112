#pragma once

#include "models/equipment/BaseEquipmentModelBonesSetupManager.h"

namespace Orvane {

/// Lets equipment keep its own skeleton, and copies the character's humanoid bones onto it every frame.
class EquipmentModelBonesSetupByHumanBodyBonesManager : public BaseEquipmentModelBonesSetupManager {
public:
    static void Describe(TypeBuilder<EquipmentModelBonesSetupByHumanBodyBonesManager>& type) {
        type.Base<BaseEquipmentModelBonesSetupManager>();
    }

    void Setup(BaseCharacterModel& characterModel, const EquipmentModel& data, SceneObject& newModel,
               const EquipmentContainer& equipmentContainer) const override;
};

} // namespace Orvane
