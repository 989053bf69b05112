#pragma once

#include "models/BaseCharacterModel.h"
#include "models/backends/clips/ClipAnimations.h"

namespace Orvane {

/// The base of the two 3D models that are given plain clips: their animation sets, and the choice among them.
class BaseRemakeCharacterModel : public BaseCharacterModel, public IModelWithSkinnedMeshRenderer {
public:
    Ref<Engine::SkinnedMeshView> skinnedMeshRenderer;
    DefaultAnimations defaultAnimations;
    std::vector<WeaponAnimations> weaponAnimations;
    std::vector<SkillAnimations> skillAnimations;

    static void Describe(TypeBuilder<BaseRemakeCharacterModel>& type);

    Engine::SkinnedMeshView* SkinnedMeshRenderer() const override { return skinnedMeshRenderer; }
    /// While an action, cast or charge plays, hits and pick-ups show nothing.
    bool IsDoingAction() const { return _isDoingAction; }

    void SetDefaultAnimations() override;
    /// Also changes to the clips of the weapon in hand.
    void SetEquipItems(const ItemList& equipItems, const WeaponSetList& selectableWeaponSets, uint8_t equipWeaponSet,
                       bool isWeaponsSheathed) override;
    void SetClipBasedOnWeapon(const EquipWeaponsPtr& equipWeapons);
    void SetClipBasedOnWeaponType(const WeaponType* weaponType);

    int GetAttackRandomMax(int dataId, bool isLeftHand) override;
    ActionTiming GetActionTiming(AnimActionType animActionType, int dataId, int animationIndex = 0) override;
    SkillActivateAnimationType GetSkillActivateAnimationType(int dataId) override;

    /// These two are null when the model has no set of its own for that DataId; the rest fall back on the default set.
    const WeaponAnimations* TryGetWeaponAnimations(int dataId);
    const SkillAnimations* TryGetSkillAnimations(int dataId);
    ActionAnimation GetActionAnimation(AnimActionType animActionType, int dataId, int index);
    Engine::AnimationClip* GetSkillCastClip(int dataId);
    bool IsSkillCastClipPlayingAllLayers(int dataId);
    Engine::AnimationClip* GetWeaponChargeClip(int dataId, bool isLeftHand);

protected:
    void OnCreate() override;
    /// Takes the clips of a weapon type, with the default ones for those that it lacks, and its rates as they are.
    virtual void SetupClips(const MovementClips& clips) = 0;

    void SetIsDoingAction(bool isDoingAction) { _isDoingAction = isDoingAction; }
    /// The one before stops where it stands.
    void StartActionCoroutine(Task<> routine);
    void StopActionCoroutine() { _actionCoroutine.Stop(); }

private:
    /// Only the first call counts. A seat model may be switched to before it is created, so every reader calls it.
    void PrepareMissingMovementAnimations();

    Task<> _actionCoroutine;
    bool _isDoingAction = false;
    bool _isPrepared = false;
};

} // namespace Orvane
