#pragma once

#include "engine/input/KeyCode.h"
#include "ui/shell/hud/BaseUISceneGameplay.h"
#include "ui/shell/plates/UIDamageableEntity.h"

namespace Orvane {

class BaseCharacterEntity;
class UIItemsContainer;
class BaseNpcDialog;
class UIBulkDismantleItems;
class UICharacterEntity;
class UICampfireItems;
class UIConstructBuilding;
class UICraftingQueueItems;
class UICurrentBuilding;
class UIDealing;
class UIDismantleItem;
class UIEnhanceSocketItem;
class UIItemCrafts;
class UINpcDialog;
class Quest;
class UIQuestRewardItemSelection;
class UIRefineItem;
class UIRepairItem;
class UIStorageItems;
class HarvestableEntity;
class ItemDropEntity;
class NpcEntity;
class VehicleEntity;

/// A panel that a key or a named input button opens and closes.
struct UIToggleUI {
    Ref<UIBase> ui;
    Engine::KeyCode keyCode = Engine::KeyCode::None;
    std::string buttonName;

    static void Describe(TypeBuilder<UIToggleUI>& type);
};

/// The gameplay HUD: it shows what is selected, toggles panels by keys, and respawns or leaves the game.
class UISceneGameplay : public BaseUISceneGameplay {
public:
    // What is selected, one view for each kind of thing.
    Ref<UICharacterEntity> uiTargetCharacter;
    Ref<UIBaseGameEntity> uiTargetNpc;
    Ref<UIBaseGameEntity> uiTargetItemDrop;
    Ref<UIBaseGameEntity> uiTargetItemsContainer;
    Ref<UIDamageableEntity> uiTargetBuilding;
    Ref<UIDamageableEntity> uiTargetHarvestable;
    Ref<UIBaseGameEntity> uiTargetVehicle;
    /// Shown while the character is on its way to another map.
    Ref<UIBase> uiIsWarping;
    // The windows of NPCs, items and buildings. One that is unset is the first of its kind in the HUD, or for the
    // second of a pair, the first of the pair.
    Ref<UINpcDialog> uiNpcDialog;
    Ref<UIQuestRewardItemSelection> uiQuestRewardItemSelection;
    Ref<UIRefineItem> uiRefineItem;
    Ref<UIDismantleItem> uiDismantleItem;
    Ref<UIBulkDismantleItems> uiBulkDismantleItems;
    Ref<UIRepairItem> uiRepairItem;
    Ref<UIEnhanceSocketItem> uiEnhanceSocketItem;
    Ref<UIConstructBuilding> uiConstructBuilding;
    Ref<UICurrentBuilding> uiCurrentBuilding;
    Ref<UICurrentBuilding> uiCurrentDoor;
    Ref<UICurrentBuilding> uiCurrentStorage;
    Ref<UICurrentBuilding> uiCurrentWorkbench;
    Ref<UICurrentBuilding> uiCurrentQueuedWorkbench;
    Ref<UIDealing> uiDealing;
    Ref<UIStorageItems> uiPlayerStorageItems;
    Ref<UIStorageItems> uiGuildStorageItems;
    Ref<UIStorageItems> uiBuildingStorageItems;
    Ref<UICampfireItems> uiBuildingCampfireItems;
    Ref<UIItemCrafts> uiBuildingCraftItems;
    Ref<UICraftingQueueItems> uiCraftingQueueItems;
    Ref<UIItemsContainer> uiItemsContainer;

    std::vector<UIToggleUI> toggleUis;
    /// What lies under the pointer but does not make it count as over the HUD.
    std::vector<std::string> ignorePointerOverUITags;
    std::vector<Ref<SceneObject>> ignorePointerOverUIObjects;
    /// While one of these is shown, the controllers ignore gameplay input.
    std::vector<Ref<UIBase>> blockControllerUis;

    Event<> onCharacterDead;
    Event<> onCharacterRespawn;
    Event<BuildingEntity*> onShowConstructBuildingDialog;
    Event<> onHideConstructBuildingDialog;
    Event<BuildingEntity*> onShowCurrentBuildingDialog;
    Event<> onHideCurrentBuildingDialog;

    static void Describe(TypeBuilder<UISceneGameplay>& type);

    void OnClickRespawn();
    void OnClickExit();
    /// Asks first, and then leaves as `OnClickExit` does.
    void AskToExit();

    void SetTargetEntity(BaseGameEntity* entity) override;
    void SetTargetCharacter(BaseCharacterEntity* entity);
    void SetTargetNpc(NpcEntity* entity);
    void SetTargetItemDrop(ItemDropEntity* entity);
    void SetTargetItemsContainer(ItemsContainerEntity* entity);
    void SetTargetBuilding(BuildingEntity* entity);
    void SetTargetHarvestable(HarvestableEntity* entity);
    void SetTargetVehicle(VehicleEntity* entity);

    bool IsPointerOverUIObject() const override;

    void SetActivePlayerCharacter(BasePlayerCharacterEntity* playerCharacter) override;
    void HideQuestRewardItemSelection() override;
    void HideNpcDialog() override;
    void ShowConstructBuildingDialog(BuildingEntity* buildingEntity) override;
    void HideConstructBuildingDialog() override;
    using BaseUISceneGameplay::ShowCurrentBuildingDialog;
    void ShowCurrentBuildingDialog(BuildingEntity* buildingEntity) override;
    void HideCurrentBuildingDialog() override;
    bool IsDealingDialogVisibleWithDealingState() const override;
    void ShowWorkbenchDialog(WorkbenchEntity& workbenchEntity) override;
    void ShowCraftingQueueItemsDialog(ICraftingQueueSource& source) override;
    void OnControllerSetup(BasePlayerCharacterEntity& characterEntity) override;
    void OnControllerDesetup(BasePlayerCharacterEntity& characterEntity) override;

    bool IsShopDialogVisible() const override;
    bool IsRefineItemDialogVisible() const override;
    bool IsDismantleItemDialogVisible() const override;
    bool IsRepairItemDialogVisible() const override;
    bool IsEnhanceSocketItemDialogVisible() const override;
    bool IsStorageDialogVisible() const override;
    void ShowRefineItemDialog(InventoryType inventoryType, int index) override;
    void ShowDismantleItemDialog(InventoryType inventoryType, int index) override;
    void ShowRepairItemDialog(InventoryType inventoryType, int index) override;
    void ShowEnhanceSocketItemDialog(InventoryType inventoryType, int index) override;
    void ShowStorageDialog(StorageType storageType, const std::string& storageOwnerId, uint32_t objectId,
                           int weightLimit, int slotLimit) override;
    void HideStorageDialog() override;
    bool IsItemsContainerDialogVisible() const override;
    using BaseUISceneGameplay::ShowItemsContainerDialog;
    void ShowItemsContainerDialog(ItemsContainerEntity* itemsContainerEntity) override;
    void HideItemsContainerDialog() override;
    ItemsContainerEntity* GetItemsContainerEntity() const override;

    void ShowNpcDialog(BaseNpcDialog* dialog);
    void ShowQuestRewardItemSelection(Quest* quest);
    void OnShowNpcRefineItem();
    void OnShowNpcDismantleItem();
    void OnShowNpcRepairItem();
    void OnIsWarpingChange(bool isWarping);
    void OnCharacterDead() { onCharacterDead.Raise(); }
    void OnCharacterRespawn() { onCharacterRespawn.Raise(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Update() override;

private:
    template <class View, class Entity>
    static void ShowTarget(View* view, Entity* entity);
    void RecordOpened(UIBase& dialog);
    void FindUnsetViews();
    /// Names no item yet, when an NPC opens it; else the item at that place.
    template <class View>
    void ShowOwningItemDialog(View* view, InventoryType inventoryType, int index, bool isFromNpc);

    /// In the order in which they were opened.
    std::vector<Ref<UIBase>> _openedNpcDialogs;
};

} // namespace Orvane
