/*
 * Spawns an area at the aimed point that gives out this skill's buff, and can then move the user
 * there. Its prefab is initialised and registered in PrepareRelatesData.
 */
#include "gamedata/skills/SimpleAreaBuffSkill.h"

#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "world/features/AreaBuffEntity.h"

namespace Orvane {

void SimpleAreaBuffSkill::Describe(TypeBuilder<SimpleAreaBuffSkill>& type) {
    type.Base<BaseAreaSkill>();
    type.Field("areaBuffEntity", &SimpleAreaBuffSkill::areaBuffEntity);
    type.Field("buff", &SimpleAreaBuffSkill::buff);
    type.Field("applyBuffToEveryone", &SimpleAreaBuffSkill::applyBuffToEveryone);
    type.Field("isWarpToAimPosition", &SimpleAreaBuffSkill::isWarpToAimPosition);
}

void SimpleAreaBuffSkill::ApplyAt(BaseCharacterEntity& skillUser, const DamageLaunch& use, Vector3 point) {
    SpawnArea(areaBuffEntity, skillUser, point, [&](SceneObject& area) {
        // The area is given the skill itself and the level of the use, not a Buff. The component
        // is used without a null test, so whatever is spawned must carry an AreaBuffEntity.
        area.GetComponent<AreaBuffEntity>()->Setup(skillUser.GetInfo(), this, use.skillLevel, applyBuffToEveryone,
                                                   areaDuration.GetAmount(use.skillLevel),
                                                   applyDuration.GetAmount(use.skillLevel));
    });
    if (isWarpToAimPosition)
        Warp(skillUser, point);
}

void SimpleAreaBuffSkill::PrepareRelatesData() {
    BaseAreaSkill::PrepareRelatesData();
    // A skill without a prefab skips registration; otherwise the prefab is initialised before its
    // network identity is handed over.
    if (areaBuffEntity) {
        areaBuffEntity->InitPrefab();
        GameInstance::AddOtherNetworkObjects(areaBuffEntity->GetComponent<Engine::NetIdentity>());
    }
}

} // namespace Orvane
