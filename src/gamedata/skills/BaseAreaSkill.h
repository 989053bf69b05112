#pragma once

#include "gamedata/skills/BaseSkill.h"

namespace Orvane {

/// The base of the skills that are aimed at a point on the ground.
class BaseAreaSkill : public BaseSkill {
public:
    IncrementalFloat castDistance;
    IncrementalFloat areaDuration;
    /// The seconds between two applications of the area's effect.
    IncrementalFloat applyDuration;
    /// Marks the point while the player aims.
    SceneObject* targetObjectPrefab = nullptr;

    static void Describe(TypeBuilder<BaseAreaSkill>& type);

    SkillType GetSkillType() const override { return SkillType::Active; }
    float GetCastDistance(const ICharacterData& skillUser, int skillLevel, bool isLeftHand) const override {
        return castDistance.GetAmount(skillLevel);
    }
    bool HasCustomAimControls() const override { return true; }
    AimPosition UpdateAimControls(Vector2 aimAxes, int level) override;
    void FinishAimControls(bool isCancel) override;

    /// The nearest point to `aimed` that a caster could honestly have chosen; none for a point that is not finite.
    std::optional<Vector3> LimitToReach(Vector3 casterPosition, Vector3 aimed, int skillLevel) const;

protected:
    /// The aim comes from a client, so it is brought within reach first.
    void ApplySkillImplement(BaseCharacterEntity& skillUser, const DamageLaunch& use) final;
    virtual void ApplyAt(BaseCharacterEntity& skillUser, const DamageLaunch& use, Vector3 point) = 0;

    /// On the server: makes a networked area, lets `setUp` prepare it, and spawns it.
    static void SpawnArea(Component* areaTemplate, BaseCharacterEntity& skillUser, Vector3 point,
                          const std::function<void(SceneObject& area)>& setUp);
    static void Warp(BaseCharacterEntity& skillUser, Vector3 point);
};

} // namespace Orvane
