#pragma once

#include "control/aiming/AimControllerInterfaces.h"
#include "core/presentation/IAiming.h"
#include "core/presentation/IPlayerController.h"
#include "entities/ITargetableEntity.h"
#include "records/entries/CharacterHotkey.h"

namespace Orvane {

class BaseGameEntity;
class BaseSkill;
class BaseUISceneGameplay;
class GameInstance;
class ItemsContainerEntity;

/// Controllers give their orders before the entities move in the same frame.
inline constexpr int PLAYER_CONTROLLER_ORDER = -100;

/// Stands between the local player and their character: it owns the HUD, what is selected, the skill that waits to be
/// used and the building that is being placed. A subclass turns input into orders. It works without a HUD.
class BasePlayerCharacterController : public Component, public IPlayerController, public IAiming {
public:
    /// A skill that waits for its moment.
    struct UsingSkillData {
        AimPosition aimPosition;
        /// Null when nothing waits.
        BaseSkill* skill = nullptr;
        int32_t level = 0;
        /// The carried item that grants the skill; -1 for the character's own.
        int32_t itemIndex = -1;
    };

    Event<BasePlayerCharacterController&> onSetup;
    Event<BasePlayerCharacterController&> onDesetup;

    static void Describe(TypeBuilder<BasePlayerCharacterController>& type);
    /// The one that was created last, while it exists.
    static BasePlayerCharacterController* Singleton() { return _singleton; }
    static GameInstance& CurrentGameInstance();

    BasePlayerCharacterEntity* PlayingCharacterEntity() const override;
    /// A character that this client does not own is ignored.
    void SetPlayingCharacterEntity(BasePlayerCharacterEntity* characterEntity) override;
    // These four need a playing character.
    static SceneObject& CameraTargetTransform();
    static SceneObject& EntityTransform();
    static SceneObject& MovementTransform();
    static float StoppingDistance();

    BaseUISceneGameplay* UISceneGameplay() const { return _uiSceneGameplay; }
    IBuildAimController* BuildAimController() const { return _buildAimController; }
    IAreaSkillAimController* AreaSkillAimController() const { return _areaSkillAimController; }

    /// What the HUD shows. Like the target, it is null once it has left the world.
    ITargetableEntity* SelectedEntity() const;
    BaseGameEntity* SelectedGameEntity() const;
    uint32_t SelectedGameEntityObjectId() const;
    /// What the character acts on.
    ITargetableEntity* TargetEntity() const;
    BaseGameEntity* TargetGameEntity() const;
    uint32_t TargetGameEntityObjectId() const;
    BuildingEntity* TargetBuildingEntity() const;

    /// The preview, while a building is being placed.
    BuildingEntity* ConstructingBuildingEntity() const { return _constructingBuildingEntity; }
    virtual BuildingEntity* InstantiateConstructingBuilding(const BuildingEntity& prefab);
    virtual void DestroyConstructingBuilding();
    /// Asks the server to build the preview if it can be built, and removes it either way.
    virtual void ConfirmBuild();
    virtual void CancelBuild() { DestroyConstructingBuilding(); }

    virtual void DeselectBuilding() { _targetEntity = nullptr; }
    // Each of these ends by deselecting, and does nothing at all for null.
    virtual void DestroyBuilding(BuildingEntity* targetBuildingEntity);
    virtual void SetBuildingPassword(BuildingEntity* targetBuildingEntity);
    virtual void LockBuilding(BuildingEntity* targetBuildingEntity);
    virtual void UnlockBuilding(BuildingEntity* targetBuildingEntity);
    virtual void ActivateBuilding(BuildingEntity* targetBuildingEntity);

    /// A preview that cannot be built is removed instead.
    void ShowConstructBuildingDialog();
    void HideConstructBuildingDialog() const;
    void ShowCurrentBuildingDialog() const;
    void HideCurrentBuildingDialog() const;
    void ShowItemsContainerDialog(ItemsContainerEntity& itemsContainerEntity) const;
    void HideItemsContainerDialog() const;
    void HideNpcDialog() const;

    const UsingSkillData& QueueUsingSkill() const { return _queueUsingSkill; }
    void SetQueueUsingSkill(const AimPosition& aimPosition, BaseSkill* skill, int32_t level, int32_t itemIndex = -1) {
        _queueUsingSkill = {aimPosition, skill, level, itemIndex};
    }
    void ClearQueueUsingSkill() { _queueUsingSkill = {}; }

    /// `relateId` is the id of a skill or an item, or that of one of the character's own entries.
    virtual void UseHotkey(HotkeyType type, const std::string& relateId, const AimPosition& aimPosition) = 0;
    virtual bool ShouldShowActivateButtons() const = 0;
    virtual bool ShouldShowHoldActivateButtons() const = 0;
    virtual bool ShouldShowPickUpButtons() const = 0;

    AimPosition UpdateAreaSkillAim(Vector2 aimAxes, BaseAreaSkill& skill, int skillLevel) override;
    void FinishAreaSkillAim(bool isCancel) override;
    AimPosition UpdateBuildAim(Vector2 aimAxes, BuildingEntity* buildingTemplate) override;
    void FinishBuildAim(bool isCancel) override;

protected:
    /// The playing character. Throws without one.
    static BasePlayerCharacterEntity& Character();
    /// Whether there is a playing character, and it is this client's.
    static bool HasOwnCharacter();

    virtual void Setup(BasePlayerCharacterEntity* characterEntity);
    virtual void Desetup(BasePlayerCharacterEntity* characterEntity);

    void OnCreate() override;
    void OnDestroy() override;

    Ref<ITargetableEntity> _selectedEntity;
    Ref<ITargetableEntity> _targetEntity;
    Ref<IBuildAimController> _buildAimController;
    Ref<IAreaSkillAimController> _areaSkillAimController;
    /// The carried item whose building is being placed.
    int32_t _buildingItemIndex = -1;

private:
    void ActOnBuilding(BuildingEntity* building, auto act);

    static inline Ref<BasePlayerCharacterController> _singleton;

    Ref<BaseUISceneGameplay> _uiSceneGameplay;
    Ref<BuildingEntity> _constructingBuildingEntity;
    UsingSkillData _queueUsingSkill;
};

} // namespace Orvane
