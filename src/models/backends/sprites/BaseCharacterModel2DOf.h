#pragma once

#include "models/BaseCharacterModel.h"
#include "models/backends/sprites/Animations2D.h"

namespace Orvane {

/// The base of the two 2D models: their animation sets, and timings that follow the way the character faces.
template <class Clip>
class BaseCharacterModel2DOf : public BaseCharacterModel {
public:
    using Animation = CharacterAnimation2DOf<Clip>;
    using Action = ActionAnimation2DOf<Clip>;

    Animation idleAnimation2D;
    Animation moveAnimation2D;
    Animation deadAnimation2D;
    /// These serve both hands, for the weapon types and skills that have no set.
    std::optional<Action> defaultAttackAnimation2D;
    std::optional<Animation> defaultSkillCastAnimation2D;
    std::optional<Action> defaultSkillActivateAnimation2D;
    std::optional<Action> defaultReloadAnimation2D;
    std::vector<WeaponAnimations2DOf<Clip>> weaponAnimations2D;
    std::vector<SkillAnimations2DOf<Clip>> skillAnimations2D;

    static void Describe(TypeBuilder<BaseCharacterModel2DOf>& type);

    DirectionType2D GetDirectionType2D() const;

    void PlayWeaponChargeClip(int dataId, bool isLeftHand) override {}
    void StopWeaponChargeAnimation() override {}

    int GetAttackRandomMax(int dataId, bool isLeftHand) override { return 1; }
    ActionTiming GetActionTiming(AnimActionType animActionType, int dataId, int animationIndex = 0) override;
    SkillActivateAnimationType GetSkillActivateAnimationType(int dataId) override;

    /// Each of these is null when the model has none.
    const WeaponAnimations2DOf<Clip>* TryGetWeaponAnimations(int dataId);
    const SkillAnimations2DOf<Clip>* TryGetSkillAnimations(int dataId);
    const Action* GetActionAnimation(AnimActionType animActionType, int dataId);
    const Animation* GetSkillCastAnimation(int dataId);
};

extern template class BaseCharacterModel2DOf<AnimationClip2D>;
extern template class BaseCharacterModel2DOf<Engine::AnimationClip>;

} // namespace Orvane
