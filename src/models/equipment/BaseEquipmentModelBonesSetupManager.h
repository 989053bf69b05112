#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class BaseCharacterModel;
struct EquipmentContainer;
struct EquipmentModel;

/// A way of making skinned clothes and armour follow the skeleton of the character who wears them.
class BaseEquipmentModelBonesSetupManager : public Asset {
public:
    virtual void Setup(BaseCharacterModel& characterModel, const EquipmentModel& data, SceneObject& newModel,
                       const EquipmentContainer& equipmentContainer) const = 0;

protected:
    /// False in a 2D game.
    static bool GameHasBones();
};

} // namespace Orvane
