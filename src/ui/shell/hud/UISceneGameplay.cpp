/*
 * Drives the gameplay HUD: plates for the current target, dialogs for NPCs, items, buildings,
 * storage and crafting, and the respawn and exit buttons. OnCreate and OnStart prepare the views,
 * and OnControllerSetup ties the HUD to a character's events until OnControllerDesetup unties it.
 * Dialogs that belong to a conversation or to an opened building or storage are noted in
 * _openedNpcDialogs, and HideNpcDialog closes them together and tells the server. Views are
 * optional and several fields may point at the same one, so the methods test for null and often
 * for visibility first.
 */
#include "ui/shell/hud/UISceneGameplay.h"

#include "combat/rules/BaseGameplayRule.h"
#include "control/input/InputManager.h"
#include "core/DevExtUtils.h"
#include "core/presentation/IPlayerMenu.h"
#include "engine/widgets/events/EventSystem.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "network/BaseGameNetworkManager.h"
#include "network/actions/ClientCharacterActions.h"
#include "network/actions/ClientGenericActions.h"
#include "network/actions/ClientGuildActions.h"
#include "network/actions/ClientPartyActions.h"
#include "network/handlers/IClientCharacterHandlers.h"
#include "network/social/Invitations.h"
#include "ui/character/crafting/UICraftingQueueItems.h"
#include "ui/character/crafting/UIItemCrafts.h"
#include "ui/character/loot/UIItemsContainer.h"
#include "ui/character/plates/UICharacterEntity.h"
#include "ui/character/smithy/UIBulkItems.h"
#include "ui/character/smithy/UIDismantleItem.h"
#include "ui/character/smithy/UIEnhanceSocketItem.h"
#include "ui/character/smithy/UIRefineItem.h"
#include "ui/character/smithy/UIRepairItem.h"
#include "ui/character/storage/UICampfireItems.h"
#include "ui/character/storage/UIStorageItems.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/panels/UIBlockController.h"
#include "ui/shell/panels/UIKeys.h"
#include "ui/shell/placement/UIDragHandler.h"
#include "ui/social/buildings/UIConstructBuilding.h"
#include "ui/social/buildings/UICurrentBuilding.h"
#include "ui/social/npc/UINpcDialog.h"
#include "ui/social/quests/UIQuestRewardItemSelection.h"
#include "ui/social/trade/UIDealing.h"
#include "world/buildings/CampFireEntity.h"
#include "world/buildings/DoorEntity.h"
#include "world/buildings/QueuedWorkbenchEntity.h"
#include "world/buildings/WorkbenchEntity.h"
#include "world/crafting/ICraftingQueueSource.h"
#include "world/dialogs/BaseNpcDialog.h"
#include "world/features/VehicleEntity.h"
#include "world/loot/HarvestableEntity.h"
#include "world/loot/ItemDropEntity.h"
#include "world/loot/ItemsContainerEntity.h"
#include "world/npc/NpcEntity.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

namespace Orvane {

void UIToggleUI::Describe(TypeBuilder<UIToggleUI>& type) {
    type.Field("ui", &UIToggleUI::ui);
    type.Field("keyCode", &UIToggleUI::keyCode);
    type.Field("buttonName", &UIToggleUI::buttonName);
}

void UISceneGameplay::Describe(TypeBuilder<UISceneGameplay>& type) {
    type.Base<BaseUISceneGameplay>();
    type.Field("uiTargetCharacter", &UISceneGameplay::uiTargetCharacter);
    type.Field("uiTargetNpc", &UISceneGameplay::uiTargetNpc);
    type.Field("uiTargetItemDrop", &UISceneGameplay::uiTargetItemDrop);
    type.Field("uiTargetItemsContainer", &UISceneGameplay::uiTargetItemsContainer);
    type.Field("uiTargetBuilding", &UISceneGameplay::uiTargetBuilding);
    type.Field("uiTargetHarvestable", &UISceneGameplay::uiTargetHarvestable);
    type.Field("uiTargetVehicle", &UISceneGameplay::uiTargetVehicle);
    type.Field("uiIsWarping", &UISceneGameplay::uiIsWarping);
    type.Field("uiNpcDialog", &UISceneGameplay::uiNpcDialog);
    type.Field("uiQuestRewardItemSelection", &UISceneGameplay::uiQuestRewardItemSelection);
    type.Field("uiRefineItem", &UISceneGameplay::uiRefineItem);
    type.Field("uiDismantleItem", &UISceneGameplay::uiDismantleItem);
    type.Field("uiBulkDismantleItems", &UISceneGameplay::uiBulkDismantleItems);
    type.Field("uiRepairItem", &UISceneGameplay::uiRepairItem);
    type.Field("uiEnhanceSocketItem", &UISceneGameplay::uiEnhanceSocketItem);
    type.Field("uiConstructBuilding", &UISceneGameplay::uiConstructBuilding);
    type.Field("uiCurrentBuilding", &UISceneGameplay::uiCurrentBuilding);
    type.Field("uiCurrentDoor", &UISceneGameplay::uiCurrentDoor);
    type.Field("uiCurrentStorage", &UISceneGameplay::uiCurrentStorage);
    type.Field("uiCurrentWorkbench", &UISceneGameplay::uiCurrentWorkbench);
    type.Field("uiCurrentQueuedWorkbench", &UISceneGameplay::uiCurrentQueuedWorkbench);
    type.Field("uiDealing", &UISceneGameplay::uiDealing);
    type.Field("uiPlayerStorageItems", &UISceneGameplay::uiPlayerStorageItems);
    type.Field("uiGuildStorageItems", &UISceneGameplay::uiGuildStorageItems);
    type.Field("uiBuildingStorageItems", &UISceneGameplay::uiBuildingStorageItems);
    type.Field("uiBuildingCampfireItems", &UISceneGameplay::uiBuildingCampfireItems);
    type.Field("uiBuildingCraftItems", &UISceneGameplay::uiBuildingCraftItems);
    type.Field("uiCraftingQueueItems", &UISceneGameplay::uiCraftingQueueItems);
    type.Field("uiItemsContainer", &UISceneGameplay::uiItemsContainer);
    type.Field("toggleUis", &UISceneGameplay::toggleUis);
    type.Field("ignorePointerOverUITags", &UISceneGameplay::ignorePointerOverUITags);
    type.Field("ignorePointerOverUIObjects", &UISceneGameplay::ignorePointerOverUIObjects);
    type.Field("blockControllerUis", &UISceneGameplay::blockControllerUis);
    type.Field("onCharacterDead", &UISceneGameplay::onCharacterDead);
    type.Field("onCharacterRespawn", &UISceneGameplay::onCharacterRespawn);
    type.Field("onShowConstructBuildingDialog", &UISceneGameplay::onShowConstructBuildingDialog);
    type.Field("onHideConstructBuildingDialog", &UISceneGameplay::onHideConstructBuildingDialog);
    type.Field("onShowCurrentBuildingDialog", &UISceneGameplay::onShowCurrentBuildingDialog);
    type.Field("onHideCurrentBuildingDialog", &UISceneGameplay::onHideCurrentBuildingDialog);
    type.Operation("OnClickRespawn", &UISceneGameplay::OnClickRespawn);
    type.Operation("OnClickExit", &UISceneGameplay::OnClickExit);
    type.Operation("AskToExit", &UISceneGameplay::AskToExit);
}

void UISceneGameplay::OnCreate() {
    BaseUISceneGameplay::OnCreate();
    for (UIBase* panel : blockControllerUis) {
        // A panel that already carries a controller keeps it and does not get a second one.
        if (panel && !panel->GetComponent<UIBlockController>())
            panel->AddComponent<UIBlockController>();
    }
}

void UISceneGameplay::OnStart() {
    // Views are looked up first, so the extension methods invoked next already find them filled
    // in.
    FindUnsetViews();
    DevExtUtils::InvokeInstanceDevExtMethods(this, "Awake");
}

void UISceneGameplay::FindUnsetViews() {
    // Fills a view that the content left unset and keeps one that is set. Inactive children are
    // searched as well, because a dialog that starts out hidden would be missed otherwise.
    const auto find = [this]<class View>(Ref<View>& view) {
        if (!view)
            view = FindInChildren<View>(Engine::Inactive::Include);
    };
    find(uiNpcDialog);
    find(uiQuestRewardItemSelection);
    find(uiRefineItem);
    find(uiDismantleItem);
    find(uiBulkDismantleItems);
    find(uiRepairItem);
    find(uiEnhanceSocketItem);
    find(uiConstructBuilding);
    find(uiCurrentBuilding);
    // These four fall back to the general building view, so this has to follow its lookup above,
    // or they would copy an unset reference. Afterwards several fields may hold the same view,
    // which the show and hide methods have to allow for.
    for (Ref<UICurrentBuilding>* view :
         {&uiCurrentDoor, &uiCurrentStorage, &uiCurrentWorkbench, &uiCurrentQueuedWorkbench}) {
        if (!*view)
            *view = uiCurrentBuilding;
    }
    find(uiDealing);
    find(uiPlayerStorageItems);
    // Guild and building storage borrow the player's window when they have none of their own. The
    // campfire window is looked up separately and has no such fallback.
    for (Ref<UIStorageItems>* view : {&uiGuildStorageItems, &uiBuildingStorageItems}) {
        if (!*view)
            *view = uiPlayerStorageItems;
    }
    find(uiBuildingCampfireItems);
    find(uiBuildingCraftItems);
    find(uiCraftingQueueItems);
    find(uiItemsContainer);
}

void UISceneGameplay::RecordOpened(UIBase& dialog) {
    // A dialog can be shown many times in one conversation but is listed once, at the place of its
    // first opening.
    if (!Contains(_openedNpcDialogs, Ref(&dialog)))
        _openedNpcDialogs.emplace_back(&dialog);
}

void UISceneGameplay::ShowNpcDialog(BaseNpcDialog* dialog) {
    UINpcDialog* view = uiNpcDialog;
    if (!view)
        return;
    // Null closes the view but leaves its entry in the list. That does no harm, as HideNpcDialog
    // drops entries that are no longer visible.
    if (!dialog) {
        view->Hide();
        return;
    }
    view->SetData(dialog);
    view->Show();
    RecordOpened(*view);
}

bool UISceneGameplay::IsShopDialogVisible() const {
    const UINpcDialog* view = uiNpcDialog;
    // The data is tested before it is asked for its kind, since a view can be visible before any
    // dialog was given to it. The cast is there because IsVisible is called on a non-const view.
    return view && const_cast<UINpcDialog*>(view)->IsVisible() && view->Data() && view->Data()->IsShop();
}

// The common path of the refine, dismantle, repair and socket dialogs. isFromNpc decides whether
// the dialog is listed as part of the conversation and so closes with it in HideNpcDialog.
template <class View>
void UISceneGameplay::ShowOwningItemDialog(View* view, InventoryType inventoryType, int index, bool isFromNpc) {
    if (!view)
        return;
    view->SetData(UIOwningCharacterItemData(inventoryType, index));
    view->Show();
    if (isFromNpc)
        RecordOpened(*view);
}

void UISceneGameplay::OnShowNpcRefineItem() {
    // No item is picked yet when an NPC opens the window, so the index is -1, which is no position
    // in a list. The dismantle and repair variants do the same.
    ShowOwningItemDialog(uiRefineItem.Get(), InventoryType::NonEquipItems, -1, true);
}

void UISceneGameplay::OnShowNpcDismantleItem() {
    ShowOwningItemDialog(uiDismantleItem.Get(), InventoryType::NonEquipItems, -1, true);
}

void UISceneGameplay::OnShowNpcRepairItem() {
    ShowOwningItemDialog(uiRepairItem.Get(), InventoryType::NonEquipItems, -1, true);
}

void UISceneGameplay::ShowRefineItemDialog(InventoryType inventoryType, int index) {
    // Called with a concrete item, so the dialog is not listed as part of an NPC conversation. The
    // three methods below follow the same rule.
    ShowOwningItemDialog(uiRefineItem.Get(), inventoryType, index, false);
}

void UISceneGameplay::ShowDismantleItemDialog(InventoryType inventoryType, int index) {
    ShowOwningItemDialog(uiDismantleItem.Get(), inventoryType, index, false);
}

void UISceneGameplay::ShowRepairItemDialog(InventoryType inventoryType, int index) {
    ShowOwningItemDialog(uiRepairItem.Get(), inventoryType, index, false);
}

void UISceneGameplay::ShowEnhanceSocketItemDialog(InventoryType inventoryType, int index) {
    ShowOwningItemDialog(uiEnhanceSocketItem.Get(), inventoryType, index, false);
}

void UISceneGameplay::OnDestroy() {
    DevExtUtils::InvokeInstanceDevExtMethods(this, "OnDestroy");
}

void UISceneGameplay::Update() {
    BaseUISceneGameplay::Update();
    // Typing into a text field must not open panels whose shortcut is one of the typed letters.
    // The base update has already run by then and is not held back.
    if (GenericUtils::IsFocusInputField())
        return;
    for (const UIToggleUI& toggle : toggleUis) {
        UIBase* panel = toggle.ui;
        if (!panel)
            continue;
        // Key and button are alternatives, and an entry may set both. Pressing both in one frame
        // still toggles the panel once, because the two tests are joined into one flag.
        const bool isPressed = (toggle.keyCode != Engine::KeyCode::None && InputManager::GetKeyDown(toggle.keyCode)) ||
                               (!toggle.buttonName.empty() && InputManager::GetButtonDown(toggle.buttonName));
        if (isPressed)
            panel->Toggle();
    }
}

// Puts an entity on its plate, or hides the plate for null. The data goes in before Show, so the
// plate does not appear with the previous target on it.
template <class View, class Entity>
void UISceneGameplay::ShowTarget(View* view, Entity* entity) {
    if (!view)
        return;
    if (!entity) {
        view->Hide();
        return;
    }
    view->SetData(Ref(entity));
    view->Show();
}

void UISceneGameplay::SetTargetEntity(BaseGameEntity* entity) {
    // Null is the one call that clears every plate. An entity touches just the plates of its own
    // kind, so going from an NPC straight to an item drop leaves the NPC's plate up unless null is
    // passed in between.
    if (!entity) {
        SetTargetCharacter(nullptr);
        SetTargetNpc(nullptr);
        SetTargetItemDrop(nullptr);
        SetTargetItemsContainer(nullptr);
        SetTargetBuilding(nullptr);
        SetTargetHarvestable(nullptr);
        SetTargetVehicle(nullptr);
        return;
    }
    // The tests are independent and not an else chain, so an entity that matches several kinds
    // fills several plates.
    if (auto* character = Cast<BaseCharacterEntity>(entity))
        SetTargetCharacter(character);
    if (auto* npc = Cast<NpcEntity>(entity))
        SetTargetNpc(npc);
    if (auto* itemDrop = Cast<ItemDropEntity>(entity))
        SetTargetItemDrop(itemDrop);
    if (auto* container = Cast<ItemsContainerEntity>(entity))
        SetTargetItemsContainer(container);
    if (auto* building = Cast<BuildingEntity>(entity))
        SetTargetBuilding(building);
    if (auto* harvestable = Cast<HarvestableEntity>(entity))
        SetTargetHarvestable(harvestable);
    if (auto* vehicle = Cast<VehicleEntity>(entity))
        SetTargetVehicle(vehicle);
}

void UISceneGameplay::SetTargetCharacter(BaseCharacterEntity* entity) {
    // The plate of a target that has fallen stays up, so that the player sees the kill.
    if (UICharacterEntity* view = uiTargetCharacter)
        view->hideWhileDead = false;
    ShowTarget<UICharacterEntity, BaseCharacterEntity>(uiTargetCharacter, entity);
}

void UISceneGameplay::SetTargetNpc(NpcEntity* entity) {
    // The template arguments are spelled out because they cannot be deduced from a Ref. They also
    // turn the entity into the base type that the view takes, here and in the setters below.
    ShowTarget<UIBaseGameEntity, BaseGameEntity>(uiTargetNpc, entity);
}

void UISceneGameplay::SetTargetItemDrop(ItemDropEntity* entity) {
    ShowTarget<UIBaseGameEntity, BaseGameEntity>(uiTargetItemDrop, entity);
}

void UISceneGameplay::SetTargetItemsContainer(ItemsContainerEntity* entity) {
    ShowTarget<UIBaseGameEntity, BaseGameEntity>(uiTargetItemsContainer, entity);
}

void UISceneGameplay::SetTargetBuilding(BuildingEntity* entity) {
    // Buildings and harvestables go through the damageable view type, unlike the plain entity
    // plates above.
    ShowTarget<UIDamageableEntity, DamageableEntity>(uiTargetBuilding, entity);
}

void UISceneGameplay::SetTargetHarvestable(HarvestableEntity* entity) {
    ShowTarget<UIDamageableEntity, DamageableEntity>(uiTargetHarvestable, entity);
}

void UISceneGameplay::SetTargetVehicle(VehicleEntity* entity) {
    ShowTarget<UIBaseGameEntity, BaseGameEntity>(uiTargetVehicle, entity);
}

bool UISceneGameplay::IsPointerOverUIObject() const {
    // The order of these early answers matters. A drag on the mobile controls wins over everything
    // and counts as not over the UI, even if an element lies under the finger.
    if (InputManager::IsDraggingMobileInput())
        return false;
    // While something is being dragged the pointer counts as over the UI wherever it is, so the
    // hit test is not needed.
    if (!UIDragHandler::DraggingObjects().empty())
        return true;
    if (!Engine::EventSystem::Current())
        return false;
    const Vector3 pointer = InputManager::MousePosition();
    for (const SceneObject* hit : Engine::EventSystem::HitTest(Vector2(pointer.x, pointer.y))) {
        // Whatever lies behind an ignored tag is ignored as well.
        if (Contains(ignorePointerOverUITags, hit->Tag()))
            return false;
        // An ignored object is merely skipped, and the search goes on behind it. An ignored object
        // followed by a panel gives true, an ignored tag followed by a panel gives false, and a
        // panel followed by an ignored tag gives true.
        if (!Contains(ignorePointerOverUIObjects, Ref(const_cast<SceneObject*>(hit))))
            return true;
    }
    return false;
}

void UISceneGameplay::OnClickRespawn() {
    if (IClientCharacterHandlers* handlers = GameInstance::ClientCharacterHandlers)
        handlers->RequestRespawn(RequestRespawnMessage{.option = 0}, ClientCharacterActions::ResponseRespawn);
}

void UISceneGameplay::OnClickExit() {
    if (BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton())
        manager->StopHost();
}

void UISceneGameplay::AskToExit() {
    UISceneGlobal* dialogs = UISceneGlobal::Singleton();
    // Without the global dialogs there is nobody to ask, so the player leaves at once instead of
    // being stuck with a dead button.
    if (!dialogs)
        return OnClickExit();
    // The answer arrives later, when this HUD may already be gone with its scene. The callback
    // therefore holds a Ref and tests it, where a plain this could dangle.
    const Ref<UISceneGameplay> self(this);
    dialogs->ShowMessageDialog(LanguageManager::GetText(UITextKeys::UI_LEAVE_WORLD),
                               LanguageManager::GetText(UITextKeys::UI_LEAVE_WORLD_QUESTION),
                               MessageDialogOptions::YesOrNo([self] {
                                   if (self)
                                       self->OnClickExit();
                               }));
}

void UISceneGameplay::OnIsWarpingChange(bool isWarping) {
    if (UIBase* view = uiIsWarping)
        view->SetVisible(isWarping);
}

void UISceneGameplay::OnControllerSetup(BasePlayerCharacterEntity& characterEntity) {
    // The NPC component is optional, but the character's own events further down are registered
    // either way.
    if (PlayerCharacterNpcActionComponent* npcAction = characterEntity.NpcAction()) {
        npcAction->onShowNpcDialog.Add(this, &UISceneGameplay::ShowNpcDialog);
        npcAction->onShowQuestRewardItemSelection.Add(this, &UISceneGameplay::ShowQuestRewardItemSelection);
        npcAction->onShowNpcRefineItem.Add(this, &UISceneGameplay::OnShowNpcRefineItem);
        npcAction->onShowNpcDismantleItem.Add(this, &UISceneGameplay::OnShowNpcDismantleItem);
        npcAction->onShowNpcRepairItem.Add(this, &UISceneGameplay::OnShowNpcRepairItem);
    }

    characterEntity.onIsWarpingChange.Add(this, &UISceneGameplay::OnIsWarpingChange);
    characterEntity.onDead.Add(this, &UISceneGameplay::OnCharacterDead);
    characterEntity.onRespawn.Add(this, &UISceneGameplay::OnCharacterRespawn);
}

void UISceneGameplay::OnControllerDesetup(BasePlayerCharacterEntity& characterEntity) {
    // Has to mirror OnControllerSetup entry by entry. One left out would keep calling this HUD for
    // a character it no longer follows, and would fire twice after setting up the same character
    // again. An event added there needs its counterpart here.
    if (PlayerCharacterNpcActionComponent* npcAction = characterEntity.NpcAction()) {
        npcAction->onShowNpcDialog.Remove(this, &UISceneGameplay::ShowNpcDialog);
        npcAction->onShowQuestRewardItemSelection.Remove(this, &UISceneGameplay::ShowQuestRewardItemSelection);
        npcAction->onShowNpcRefineItem.Remove(this, &UISceneGameplay::OnShowNpcRefineItem);
        npcAction->onShowNpcDismantleItem.Remove(this, &UISceneGameplay::OnShowNpcDismantleItem);
        npcAction->onShowNpcRepairItem.Remove(this, &UISceneGameplay::OnShowNpcRepairItem);
    }

    characterEntity.onIsWarpingChange.Remove(this, &UISceneGameplay::OnIsWarpingChange);
    characterEntity.onDead.Remove(this, &UISceneGameplay::OnCharacterDead);
    characterEntity.onRespawn.Remove(this, &UISceneGameplay::OnCharacterRespawn);
}

void UISceneGameplay::HideNpcDialog() {
    // A dialog closed by other means is dropped without being hidden again.
    while (!_openedNpcDialogs.empty()) {
        UIBase* dialog = _openedNpcDialogs.back();
        // The entry leaves the list before the dialog is hidden, so a Hide that leads back into
        // this method does not meet it again. Dialogs close in reverse order, the last listed
        // first.
        _openedNpcDialogs.pop_back();
        if (dialog && dialog->IsVisible())
            dialog->Hide();
    }
    // The server is told even if no dialog was open here, so its side of the conversation ends in
    // any case.
    if (BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity()) {
        if (PlayerCharacterNpcActionComponent* npcAction = player->NpcAction())
            npcAction->CallServerHideNpcDialog();
    }
}

void UISceneGameplay::ShowConstructBuildingDialog(BuildingEntity* buildingEntity) {
    // Runs before the null test, so passing null simply closes the dialog. Listeners get the hide
    // event ahead of each show event, also on the first opening.
    HideConstructBuildingDialog();
    if (!buildingEntity)
        return;
    if (UIConstructBuilding* view = uiConstructBuilding; view && !view->IsVisible())
        view->Show();
    onShowConstructBuildingDialog.Raise(buildingEntity);
}

void UISceneGameplay::HideConstructBuildingDialog() {
    if (UIConstructBuilding* view = uiConstructBuilding; view && view->IsVisible())
        view->Hide();
    // Raised whether or not the view was visible, so listeners have to cope with a hide that
    // follows no show.
    onHideConstructBuildingDialog.Raise();
}

void UISceneGameplay::ShowCurrentBuildingDialog(BuildingEntity* buildingEntity) {
    // Needed for more than tidiness: a view still visible for the previous building would fail the
    // visibility test below and keep showing that building.
    HideCurrentBuildingDialog();
    if (!buildingEntity)
        return;
    // The first matching kind wins, and a building of none of these kinds gets the general view.
    // If the chosen view is unset nothing opens, but the event is still raised.
    UICurrentBuilding* view = Cast<DoorEntity>(buildingEntity)              ? uiCurrentDoor.Get()
                              : Cast<StorageEntity>(buildingEntity)         ? uiCurrentStorage.Get()
                              : Cast<WorkbenchEntity>(buildingEntity)       ? uiCurrentWorkbench.Get()
                              : Cast<QueuedWorkbenchEntity>(buildingEntity) ? uiCurrentQueuedWorkbench.Get()
                                                                            : uiCurrentBuilding.Get();
    if (view && !view->IsVisible())
        view->Show(buildingEntity);
    onShowCurrentBuildingDialog.Raise(buildingEntity);
}

void UISceneGameplay::HideCurrentBuildingDialog() {
    // Several of these can be the same view through the fallbacks of FindUnsetViews. The
    // visibility test keeps it from being hidden again on the later passes.
    for (UICurrentBuilding* view : {uiCurrentDoor.Get(), uiCurrentStorage.Get(), uiCurrentWorkbench.Get(),
                                    uiCurrentQueuedWorkbench.Get(), uiCurrentBuilding.Get()}) {
        if (view && view->IsVisible())
            view->Hide();
    }
    onHideCurrentBuildingDialog.Raise();
}

void UISceneGameplay::ShowCraftingQueueItemsDialog(ICraftingQueueSource& source) {
    BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity();
    const GameInstance* game = GameInstance::Singleton();
    BaseGameplayRule* rule = game ? game->GameplayRule() : nullptr;
    // The range check needs both a player and a rule, and is skipped if either is missing. When it
    // fails the player gets a message and any queue already on display stays as it is.
    if (player && rule && !rule->CanInteractEntity(*player, source.ObjectId())) {
        ClientGenericActions::ClientReceiveGameMessage(UITextKeys::UI_ERROR_CHARACTER_IS_TOO_FAR);
        return;
    }
    if (UICraftingQueueItems* view = uiCraftingQueueItems) {
        view->Show(&source);
        // Listed like an NPC dialog, so HideNpcDialog closes the queue too. ShowWorkbenchDialog
        // does the same with its crafting list.
        RecordOpened(*view);
    }
}

void UISceneGameplay::ShowWorkbenchDialog(WorkbenchEntity& workbenchEntity) {
    if (UIItemCrafts* view = uiBuildingCraftItems) {
        view->Show(CrafterType::Workbench, &workbenchEntity);
        RecordOpened(*view);
    }
}

bool UISceneGameplay::IsDealingDialogVisibleWithDealingState() const {
    UIDealing* view = uiDealing;
    // An open window is not enough: a trade that has moved on to another state gives false
    // although its dialog is still visible.
    return view && view->IsVisible() && view->GetDealingState() == DealingState::Dealing;
}

bool UISceneGameplay::IsRefineItemDialogVisible() const {
    return uiRefineItem && uiRefineItem->IsVisible();
}

bool UISceneGameplay::IsDismantleItemDialogVisible() const {
    // Either the single or the bulk window counts.
    return (uiDismantleItem && uiDismantleItem->IsVisible()) ||
           (uiBulkDismantleItems && uiBulkDismantleItems->IsVisible());
}

bool UISceneGameplay::IsRepairItemDialogVisible() const {
    return uiRepairItem && uiRepairItem->IsVisible();
}

bool UISceneGameplay::IsEnhanceSocketItemDialogVisible() const {
    return uiEnhanceSocketItem && uiEnhanceSocketItem->IsVisible();
}

bool UISceneGameplay::IsStorageDialogVisible() const {
    // The campfire window is a kind of storage window. The cast gives the list one element type,
    // and the null tests cover fields that were never filled.
    for (UIStorageItems* view : {uiPlayerStorageItems.Get(), uiGuildStorageItems.Get(), uiBuildingStorageItems.Get(),
                                 static_cast<UIStorageItems*>(uiBuildingCampfireItems.Get())}) {
        if (view && view->IsVisible())
            return true;
    }
    return false;
}

void UISceneGameplay::ShowStorageDialog(StorageType storageType, const std::string& storageOwnerId, uint32_t objectId,
                                        int weightLimit, int slotLimit) {
    // All four windows are hidden before the type is looked at, since the player, guild and
    // building fields may share one window that is about to be filled anew.
    const std::array<UIStorageItems*, 4> views{uiPlayerStorageItems.Get(), uiGuildStorageItems.Get(),
                                               uiBuildingStorageItems.Get(), uiBuildingCampfireItems.Get()};
    // Switching windows must not close the storage on the server.
    for (UIStorageItems* view : views) {
        if (view)
            view->Hide(true);
    }
    UIStorageItems* view = nullptr;
    BaseGameEntity* building = nullptr;
    switch (storageType) {
    case StorageType::Player:
        view = uiPlayerStorageItems;
        break;
    case StorageType::Guild:
        view = uiGuildStorageItems;
        break;
    case StorageType::Building:
        // The object id matters just for this type. The campfire test comes first, so an entity
        // that is both a campfire and a storage gets the campfire window, and one that is neither
        // leaves view null.
        building = TryGetEntityByObjectId<BuildingEntity>(BaseGameNetworkManager::Singleton(), objectId);
        view = Cast<CampFireEntity>(building)  ? uiBuildingCampfireItems.Get()
               : Cast<StorageEntity>(building) ? uiBuildingStorageItems.Get()
                                               : nullptr;
        break;
    default:
        break;
    }
    // Also reached for a type without a case above. The old windows are closed by now, so the
    // player ends up with no storage window.
    if (!view)
        return;
    // Building stays null for player and guild storage, which are told apart by type and owner id.
    view->Show(storageType, storageOwnerId, building, weightLimit, slotLimit);
    RecordOpened(*view);
}

void UISceneGameplay::HideStorageDialog() {
    for (UIStorageItems* view : {uiPlayerStorageItems.Get(), uiGuildStorageItems.Get(), uiBuildingStorageItems.Get(),
                                 static_cast<UIStorageItems*>(uiBuildingCampfireItems.Get())}) {
        // Called without the true that ShowStorageDialog passes, as this is a real closing and not
        // a change of windows.
        if (view)
            view->Hide();
    }
}

void UISceneGameplay::SetActivePlayerCharacter(BasePlayerCharacterEntity* playerCharacter) {
    // The social screens inside the HUD keep the menu for another player.
    if (IPlayerMenu* menu = IPlayerMenu::Current)
        menu->SetActivePlayerCharacter(playerCharacter);
}

void UISceneGameplay::ShowQuestRewardItemSelection(Quest* quest) {
    UIQuestRewardItemSelection* view = uiQuestRewardItemSelection;
    if (!view)
        return;
    // Null closes the selection, as in ShowNpcDialog, and its entry may stay in the list until
    // HideNpcDialog clears it.
    if (!quest) {
        view->Hide();
        return;
    }
    view->UpdateData(quest);
    view->Show();
    RecordOpened(*view);
}

void UISceneGameplay::HideQuestRewardItemSelection() {
    if (UIQuestRewardItemSelection* view = uiQuestRewardItemSelection; view && view->IsVisible())
        view->Hide();
}

bool UISceneGameplay::IsItemsContainerDialogVisible() const {
    return uiItemsContainer && uiItemsContainer->IsVisible();
}

void UISceneGameplay::ShowItemsContainerDialog(ItemsContainerEntity* itemsContainerEntity) {
    // Not added to _openedNpcDialogs, so ending a conversation leaves this window open and
    // HideItemsContainerDialog has to close it.
    if (UIItemsContainer* view = uiItemsContainer)
        view->Show(itemsContainerEntity);
}

void UISceneGameplay::HideItemsContainerDialog() {
    if (UIItemsContainer* view = uiItemsContainer)
        view->Hide();
}

ItemsContainerEntity* UISceneGameplay::GetItemsContainerEntity() const {
    // Asks the view and keeps no copy here. Visibility is not tested, so a caller that needs an
    // open window should check IsItemsContainerDialogVisible as well.
    return uiItemsContainer ? uiItemsContainer->TargetEntity() : nullptr;
}

} // namespace Orvane
