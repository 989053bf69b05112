/*
 * Chooses the look of a piece of equipment from its level. Each change of level first hides the
 * objects of all effects, then applies the one effect that was reached, or the default materials,
 * so that looks do not pile up.
 */
#include "models/equipment/EquipmentEntity.h"

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Material.h"
#include "models/ObjectLists.h"

namespace Orvane {

void EquipmentEntityEffect::Describe(TypeBuilder<EquipmentEntityEffect>& type) {
    type.Field("level", &EquipmentEntityEffect::level);
    type.Field("materials", &EquipmentEntityEffect::materials);
    type.Field("equipmentMaterials", &EquipmentEntityEffect::equipmentMaterials);
    type.Field("effectObjects", &EquipmentEntityEffect::effectObjects);
}

void EquipmentEntity::Describe(TypeBuilder<EquipmentEntity>& type) {
    type.Base<BaseEquipmentEntity>();
    type.Field("defaultMaterials", &EquipmentEntity::defaultMaterials);
    type.Field("effects", &EquipmentEntity::effects);
}

bool EquipmentEntity::MigrateMaterials() {
    Engine::Drawable* renderer = GetComponent<Engine::Drawable>();
    bool hasChanged = false;
    // Lists that are already filled stay as they are, so a second run finds nothing to do and
    // returns false.
    if (defaultMaterials.empty() && renderer) {
        defaultMaterials = {{renderer, renderer->materials}};
        hasChanged = true;
    }
    for (EquipmentEntityEffect& effect : effects) {
        if (!effect.materials.empty() && effect.equipmentMaterials.empty()) {
            effect.equipmentMaterials = {{renderer, effect.materials}};
            hasChanged = true;
        }
    }
    return hasChanged;
}

// SetLevel reports no change for level 0, so without this the effect objects would keep whatever
// state they were authored with.
void EquipmentEntity::OnCreate() {
    // On a hidden socket it is set up long before it is created, and must keep the look of that level.
    if (Level() == 0)
        HideEffectObjects();
}

void EquipmentEntity::OnLevelChanged(int level) {
    HideEffectObjects();
    const EquipmentEntityEffect* reached = nullptr;
    for (const EquipmentEntityEffect& effect : effects) {
        // The list needs no order, and on equal levels the later entry wins. With effects at 3, 7
        // and 5 and a level of 6, 3 is taken first, 7 is out of reach, and 5 replaces 3.
        if (effect.level <= level && (!reached || effect.level >= reached->level))
            reached = &effect;
    }
    if (!reached)
        return ApplyMaterials(defaultMaterials);
    reached->ApplyMaterials();
    SetAllActive(reached->effectObjects, true);
}

void EquipmentEntity::HideEffectObjects() {
    for (const EquipmentEntityEffect& effect : effects)
        SetAllActive(effect.effectObjects, false);
}

} // namespace Orvane
