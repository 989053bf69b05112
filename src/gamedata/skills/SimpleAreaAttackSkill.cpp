/*
 * Spawns a damaging area at the aimed point, with durations taken from the level of the use, and
 * can then move the user there. Its prefab is registered beforehand through PrepareRelatesData.
 */
#include "gamedata/skills/SimpleAreaAttackSkill.h"

#include "combat/damage/AreaDamageEntity.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

void SimpleAreaAttackSkill::Describe(TypeBuilder<SimpleAreaAttackSkill>& type) {
    type.Base<BaseAreaSkill>();
    type.Field("areaDamageEntity", &SimpleAreaAttackSkill::areaDamageEntity);
    type.Field("skillAttackType", &SimpleAreaAttackSkill::skillAttackType);
    type.Field("isWarpToAimPosition", &SimpleAreaAttackSkill::isWarpToAimPosition);
    // Base names only BaseAreaSkill, so the fields inherited from SkillAttackSettings have to be
    // added separately.
    DescribeAttack(type);
}

void SimpleAreaAttackSkill::ApplyAt(BaseCharacterEntity& skillUser, const DamageLaunch& use, Vector3 point) {
    SpawnArea(areaDamageEntity, skillUser, point, [&](SceneObject& area) {
        area.GetComponent<AreaDamageEntity>()->Setup(skillUser.GetInfo(), use, areaDuration.GetAmount(use.skillLevel),
                                                     applyDuration.GetAmount(use.skillLevel));
    });
    // The warp stands outside the setup callback and comes after the area has been requested.
    if (isWarpToAimPosition)
        Warp(skillUser, point);
}

void SimpleAreaAttackSkill::PrepareRelatesData() {
    BaseAreaSkill::PrepareRelatesData();
    // The prefab is optional here; without one there is nothing to initialise or register.
    if (areaDamageEntity) {
        areaDamageEntity->InitPrefab();
        GameInstance::AddOtherNetworkObjects(areaDamageEntity->Identity());
    }
}

} // namespace Orvane
