#pragma once

#include "core/presentation/ICombatTextView.h"
#include "core/presentation/IWorldScreens.h"
#include "gamedata/ItemUIVisibility.h"
#include "ui/shell/hud/UICombatText.h"

namespace Orvane {

class BaseGameEntity;
class BasePlayerCharacterEntity;
class BuildingEntity;
class ICraftingQueueSource;
class WorkbenchEntity;

/// What controllers, entities and item screens ask of the gameplay HUD. It also spaces and spawns the combat numbers.
class BaseUISceneGameplay : public Component,
                            public IItemUIVisibilityManager,
                            public IItemsContainerUIVisibilityManager,
                            public ICombatTextView,
                            public IWorldScreens {
public:
    /// Combat numbers then stand in the world where they were spawned, as they do without a container.
    bool instantiateCombatTextToWorldTransform = false;
    Ref<SceneObject> combatTextTransform;
    Ref<UICombatText> uiCombatTextMiss;
    Ref<UICombatText> uiCombatTextNormalDamage;
    Ref<UICombatText> uiCombatTextCriticalDamage;
    Ref<UICombatText> uiCombatTextBlockedDamage;
    Ref<UICombatText> uiCombatTextHpRecovery;
    Ref<UICombatText> uiCombatTextMpRecovery;
    Ref<UICombatText> uiCombatTextStaminaRecovery;
    Ref<UICombatText> uiCombatTextFoodRecovery;
    Ref<UICombatText> uiCombatTextWaterRecovery;
    Ref<UICombatText> uiCombatTextHpDecrease;
    Ref<UICombatText> uiCombatTextMpDecrease;
    Ref<UICombatText> uiCombatTextStaminaDecrease;
    Ref<UICombatText> uiCombatTextFoodDecrease;
    Ref<UICombatText> uiCombatTextWaterDecrease;
    /// Shown in place of the normal, critical and blocked damage texts for damage to the playing character, so that
    /// what it takes does not look like what it deals. Without it those texts are used for everyone.
    Ref<UICombatText> uiCombatTextDamageTaken;

    static void Describe(TypeBuilder<BaseUISceneGameplay>& type);

    /// The one that was created last, while it exists.
    static BaseUISceneGameplay* Singleton() { return _singleton; }

    /// Queues a number, unless the entity is too far from the playing character. Each entity shows ten a second.
    void PrepareCombatText(DamageableEntity& entity, CombatAmountType combatAmountType, int32_t amount) override;
    void SpawnCombatText(SceneObject& followingTransform, CombatAmountType combatAmountType, int32_t amount);
    void SpawnCombatText(SceneObject& followingTransform, const UICombatText* prefab, int32_t amount);

    /// Whether gameplay input is to be ignored: a global dialog or a blocking panel is up.
    virtual bool IsBlockController() const;
    virtual bool IsPointerOverUIObject() const { return false; }

    /// Null hides the target views.
    virtual void SetTargetEntity(BaseGameEntity* entity) = 0;
    virtual void SetActivePlayerCharacter(BasePlayerCharacterEntity* playerCharacter) = 0;
    virtual void HideQuestRewardItemSelection() = 0;
    /// Closes every dialog that an NPC or a thing in the world has opened, and tells the server.
    virtual void HideNpcDialog() = 0;
    virtual void ShowConstructBuildingDialog(BuildingEntity* buildingEntity) = 0;
    virtual void HideConstructBuildingDialog() = 0;
    virtual void ShowCurrentBuildingDialog(BuildingEntity* buildingEntity) = 0;
    void ShowCurrentBuildingDialog(BuildingEntity& buildingEntity) final { ShowCurrentBuildingDialog(&buildingEntity); }
    virtual void HideCurrentBuildingDialog() = 0;
    /// Whether the trade window is open and the offer may still be changed.
    virtual bool IsDealingDialogVisibleWithDealingState() const = 0;
    void ShowWorkbenchDialog(WorkbenchEntity& workbenchEntity) override = 0;
    void ShowCraftingQueueItemsDialog(ICraftingQueueSource& source) override = 0;
    void ShowItemsContainerDialog(ItemsContainerEntity& itemsContainerEntity) final {
        ShowItemsContainerDialog(&itemsContainerEntity);
    }
    using IItemsContainerUIVisibilityManager::ShowItemsContainerDialog;
    virtual void OnControllerSetup(BasePlayerCharacterEntity& characterEntity) = 0;
    virtual void OnControllerDesetup(BasePlayerCharacterEntity& characterEntity) = 0;

protected:
    void OnCreate() override { _singleton = this; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// The numbers that wait above one entity.
    struct CombatTextQueue {
        Ref<DamageableEntity> entity;
        std::deque<std::pair<CombatAmountType, int32_t>> waiting;
        std::optional<double> lastSpawnTime;
    };

    static inline Ref<BaseUISceneGameplay> _singleton;

    std::vector<CombatTextQueue> _spawningCombatTexts;
};

} // namespace Orvane
