#pragma once

#include "engine/animation/MixerGraph.h"
#include "gamedata/model/playables/PlayableAnimations.h"
#include "models/BaseCharacterModel.h"

namespace Orvane::GameData::Model::Playables {

class AnimationPlayableBehaviour;

/// The fullest 3D model: it needs no state machine, plays actions over movement, holsters weapons, and takes
/// animations from weapon types and skills as well as from its own settings. It advances only in UpdateAnimation.
class PlayableCharacterModel : public BaseCharacterModel,
                               public ICustomAnimationModel,
                               public IModelWithAnimator,
                               public IModelWithSkinnedMeshRenderer {
public:
    /// When left out, the first at or below the model.
    Ref<Engine::Animator> animator;
    Ref<Engine::SkinnedMeshView> skinnedMeshRenderer;
    /// For the actions that have no mask of their own.
    Engine::BoneMask* actionAvatarMask = nullptr;
    /// For the states and actions that have none of their own.
    float transitionDuration = 0.1f;
    DefaultAnimations defaultAnimations;
    std::vector<WeaponAnimations> weaponAnimations;
    std::vector<WieldWeaponAnimations> leftHandWeaponAnimations;
    WieldWeaponAnimations leftHandShieldAnimations;
    std::vector<SkillAnimations> skillAnimations;
    /// The index is the id.
    std::vector<ActionState> customAnimations;

    static void Describe(TypeBuilder<PlayableCharacterModel>& type);

    Engine::Animator* GetAnimator() const override { return animator; }
    Engine::SkinnedMeshView* SkinnedMeshRenderer() const override { return skinnedMeshRenderer; }
    /// These two are null until the model is created.
    const Engine::MixerGraph* Graph() const { return _graph.get(); }
    AnimationPlayableBehaviour* Behaviour() const { return _behaviour; }
    /// Whether it has only just become the active model.
    bool IsSettling() const { return Time::UnscaledNow() - _switchedTime < SETTLING_SECONDS; }
    /// While an action, cast, charge or holstering plays, hits, pick-ups and custom animations show nothing.
    bool IsDoingAction() const { return _isDoingAction; }
    float TransitionDurationOf(const AnimState& state) const;

    void UpdateAnimation(float deltaTime) override;
    /// A change of weapons is acted out, and their models change place at the right moment of that.
    void SetEquipItems(const ItemList& equipItems, const WeaponSetList& selectableWeaponSets, uint8_t equipWeaponSet,
                       bool isWeaponsSheathed) override;

    void PlayMoveAnimation() override;
    void PlayActionAnimation(AnimActionType animActionType, int dataId, int index,
                             float playSpeedMultiplier = 1) override;
    void PlaySkillCastClip(int dataId, float duration) override;
    void PlayWeaponChargeClip(int dataId, bool isLeftHand) override;
    void StopActionAnimation() override;
    void StopSkillCastAnimation() override { StopActionAnimation(); }
    void StopWeaponChargeAnimation() override { StopActionAnimation(); }
    void PlayHitAnimation() override;
    void PlayJumpAnimation() override;
    void PlayPickupAnimation() override;
    void PlayCustomAnimation(int id) override;
    Engine::AnimationClip* GetCustomAnimationClip(int id) override;

    int GetAttackRandomMax(int dataId, bool isLeftHand) override;
    ActionTiming GetActionTiming(AnimActionType animActionType, int dataId, int animationIndex = 0) override;
    SkillActivateAnimationType GetSkillActivateAnimationType(int dataId) override;

    /// The model's own set, or else the one that the definition brings; null when there is neither.
    const WeaponAnimations* TryGetWeaponAnimations(int dataId);
    const SkillAnimations* TryGetSkillAnimations(int dataId);
    ActionAnimation GetActionAnimation(AnimActionType animActionType, int dataId, int index);
    const ActionState& GetSkillCastState(int dataId);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnSwitchingToAnotherModel() override;
    void OnSwitchingToThisModel() override { _switchedTime = Time::UnscaledNow(); }
    void OnSwitchedToThisModel() override { SetGraphPlaying(true); }

private:
    /// All that SetEquipItems was given, kept until the moment to show it.
    struct EquipmentChange {
        EquipWeaponsPtr newEquipWeapons;
        ItemList equipItems;
        WeaponSetList selectableWeaponSets;
        uint8_t equipWeaponSet = 0;
        bool isWeaponsSheathed = false;
    };

    /// A state, and the fraction of it at which the weapon changes place.
    struct HolsterStep {
        ActionState state;
        float triggeredDurationRate = 0;
    };

    void CreateGraph();
    void SetGraphPlaying(bool isPlaying);
    float PlayOnActionLayer(const ActionState& state, float speedRate = 1, float duration = 0, bool loop = false);
    /// The weapon type's state, if that has a clip, or else the default one.
    const ActionState& ChooseState(const WeaponAnimations* set, ActionState ArmedAnimations::* state) const;
    const WeaponAnimations* AnimationsOf(const IWeaponItem* weapon);
    void PlayReaction(const ActionState& state);

    /// Stops the routine that is running, after completing a change of equipment that it was holding back.
    void StopActionCoroutine();
    Task<> PlayActionRoutine(ActionAnimation action, float playSpeedMultiplier);
    Task<> PlayCastRoutine(ActionState state, float duration);

    void TakeUpWeapons(const EquipWeaponsPtr& weapons);
    void SetNewEquipWeapons(const EquipmentChange& change);
    void CompletePendingChange();
    void CancelPendingChange();
    HolsterStep ChooseHolsterStep(const EquipmentChange& change, bool isLeftHand);
    Task<> PlayEquipWeaponsAnimationRoutine(HolsterStep step);

    std::unique_ptr<Engine::MixerGraph> _graph;
    /// Owned by the graph.
    AnimationPlayableBehaviour* _behaviour = nullptr;
    double _switchedTime = 0;
    const IWeaponItem* _equippedWeapon = nullptr;
    Task<> _actionCoroutine;
    bool _isDoingAction = false;
    /// A copy of the weapons whose models show.
    EquipWeaponsPtr _oldEquipWeapons;
    std::optional<EquipmentChange> _pendingChange;
};

} // namespace Orvane::GameData::Model::Playables
