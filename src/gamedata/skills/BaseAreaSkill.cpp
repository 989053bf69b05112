/*
 * Brings the aimed point of an area skill within the caster's reach and hands it to the concrete
 * skill, with helpers that spawn a networked area or move the caster. BaseSkill::ApplySkill enters
 * through ApplySkillImplement, which passes the aim through LimitToReach and calls ApplyAt only
 * when a point comes back. The aim controls are forwarded to IAiming::Current when there is one.
 */
#include "gamedata/skills/BaseAreaSkill.h"

#include "combat/rules/BaseGameplayRule.h"
#include "core/presentation/IAiming.h"
#include "engine/net/NetGameManager.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

namespace {

/// How far a caster may have moved between choosing the point and the server's applying the skill.
constexpr float CASTER_MOVEMENT_TOLERANCE = 2;
/// How far above or below the chosen point the aim looks for the ground.
constexpr float GROUNDING_REACH = 30;

} // namespace

void BaseAreaSkill::Describe(TypeBuilder<BaseAreaSkill>& type) {
    type.Base<BaseSkill>();
    type.Field("castDistance", &BaseAreaSkill::castDistance);
    type.Field("areaDuration", &BaseAreaSkill::areaDuration);
    type.Field("applyDuration", &BaseAreaSkill::applyDuration);
    type.Field("targetObjectPrefab", &BaseAreaSkill::targetObjectPrefab);
}

AimPosition BaseAreaSkill::UpdateAimControls(Vector2 aimAxes, int level) {
    return IAiming::Current ? IAiming::Current->UpdateAreaSkillAim(aimAxes, *this, level) : AimPosition();
}

void BaseAreaSkill::FinishAimControls(bool isCancel) {
    if (IAiming::Current)
        IAiming::Current->FinishAreaSkillAim(isCancel);
}

std::optional<Vector3> BaseAreaSkill::LimitToReach(Vector3 casterPosition, Vector3 aimed, int skillLevel) const {
    if (!Math::IsFinite(aimed))
        return std::nullopt;
    const float reach = std::max(castDistance.GetAmount(skillLevel), 0.0f) + CASTER_MOVEMENT_TOLERANCE;
    const Vector3 offset = aimed - casterPosition;
    if (GameInstance::Singleton()->Is2D())
        return casterPosition + Math::ClampLength(Vector3(offset.x, offset.y, 0), reach);

    // Height is limited apart from the ground distance, so a slope does not shorten the cast. With
    // a cast distance of 10 the reach is 12, and a point 20 ahead and 50 below becomes 12 ahead
    // and 42 below.
    const float height = Math::Clamp(offset.y, -reach - GROUNDING_REACH, reach + GROUNDING_REACH);
    return casterPosition + Math::ClampLength(Vector3(offset.x, 0, offset.z), reach) + Math::UP * height;
}

void BaseAreaSkill::ApplySkillImplement(BaseCharacterEntity& skillUser, const DamageLaunch& use) {
    const Vector3 position = skillUser.Owner().Position();
    // A use without an aim lands on the caster. An aim that is not finite skips ApplyAt, though
    // ApplySkill still returns true.
    const Vector3 aimed = use.aimPosition.type == AimPositionType::None ? position : use.aimPosition.position;
    if (const std::optional<Vector3> point = LimitToReach(position, aimed, use.skillLevel))
        ApplyAt(skillUser, use, *point);
}

void BaseAreaSkill::SpawnArea(Component* areaTemplate, BaseCharacterEntity& skillUser, Vector3 point,
                              const std::function<void(SceneObject& area)>& setUp) {
    if (!areaTemplate || !skillUser.IsServer())
        return;
    Engine::NetObjects& objects = skillUser.Manager()->Objects();
    const Quaternion rotation = GameInstance::Singleton()->gameplayRule->GetSummonRotation(skillUser);
    const auto* area = objects.Take(*areaTemplate->GetComponent<Engine::NetIdentity>(), point, rotation);
    // The area is prepared between Take and Spawn, so that it is already set up when it is
    // spawned.
    setUp(area->Owner());
    objects.Spawn(*area);
}

void BaseAreaSkill::Warp(BaseCharacterEntity& skillUser, Vector3 point) {
    skillUser.Teleport(point, skillUser.MovementTransform()->Rotation(), false);
}

} // namespace Orvane
