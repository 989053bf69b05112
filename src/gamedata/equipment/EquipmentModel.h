#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

class BaseEquipmentModelBonesSetupManager;

/// One model that a piece of equipment puts on a character.
struct EquipmentModel {
    /// The name of the place on the character's model.
    std::string equipSocket;
    /// Shows an object that the character already has, instead of a copy of `meshPrefab`.
    bool useInstantiatedObject = false;
    SceneObject* meshPrefab = nullptr;
    int32_t instantiatedObjectIndex = 0;
    /// Decides between models that want the same socket.
    uint8_t priority = 0;
    bool doNotSetupBones = false;
    BaseEquipmentModelBonesSetupManager* equipmentModelBonesSetupManager = nullptr;
    Vector3 localPosition;
    Vector3 localEulerAngles;
    bool doNotChangeScale = false;
    Vector3 localScale{1};
    bool useSpecificSheathEquipWeaponSet = false;
    uint8_t specificSheathEquipWeaponSet = 0;

    // The character's model notes these on its own copy.
    int32_t itemDataId = 0;
    int32_t itemLevel = 0;
    std::string equipPosition;

    static void Describe(TypeBuilder<EquipmentModel>& type);
    EquipmentModel Clone() const { return *this; }
};

} // namespace Orvane
