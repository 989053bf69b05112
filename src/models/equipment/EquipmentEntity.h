#pragma once

#include "models/MaterialCollection.h"
#include "models/equipment/BaseEquipmentEntity.h"

namespace Orvane {

/// How a piece of equipment looks from a certain level on.
struct EquipmentEntityEffect {
    int level = 0;
    /// The short form of `equipmentMaterials`, for the entity's own renderer; see MigrateMaterials.
    std::vector<Engine::Material*> materials;
    std::vector<MaterialCollection> equipmentMaterials;
    std::vector<Ref<SceneObject>> effectObjects;

    static void Describe(TypeBuilder<EquipmentEntityEffect>& type);

    void ApplyMaterials() const { Orvane::ApplyMaterials(equipmentMaterials); }
};

/// Equipment that glows, or otherwise changes its look, as it is refined.
class EquipmentEntity : public BaseEquipmentEntity {
public:
    /// For the levels below the first effect.
    std::vector<MaterialCollection> defaultMaterials;
    /// Only the highest that the level reaches shows.
    std::vector<EquipmentEntityEffect> effects;

    static void Describe(TypeBuilder<EquipmentEntity>& type);

    /// Fills the material collections that were left out from the entity's own renderer. True if any was.
    bool MigrateMaterials();

protected:
    void OnCreate() override;
    void OnLevelChanged(int level) override;

private:
    void HideEffectObjects();
};

} // namespace Orvane
