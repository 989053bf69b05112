#include "ui/shell/hud/UISceneGameplay.h"

#include "combat/rules/BaseGameplayRule.h"
#include "control/input/InputManager.h"
#include "core/DevExtUtils.h"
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
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/panels/UIBlockController.h"
#include "ui/shell/panels/UIKeys.h"
#include "ui/shell/placement/UIDragHandler.h"
#include "ui/social/trade/UIDealing.h"
#include "world/buildings/BuildingEntity.h"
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
    type.Field("uiPartyInvitation", &UISceneGameplay::uiPartyInvitation);
    type.Field("uiGuildInvitation", &UISceneGameplay::uiGuildInvitation);
    type.Field("uiPlayerActivateMenu", &UISceneGameplay::uiPlayerActivateMenu);
    type.Field("uiDealingRequest", &UISceneGameplay::uiDealingRequest);
    type.Field("uiDealing", &UISceneGameplay::uiDealing);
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
}

void UISceneGameplay::OnCreate() {
    BaseUISceneGameplay::OnCreate();
    for (UIBase* panel : blockControllerUis) {
        if (panel && !panel->GetComponent<UIBlockController>())
            panel->AddComponent<UIBlockController>();
    }
}

void UISceneGameplay::OnStart() {
    FindUnsetViews();
    DevExtUtils::InvokeInstanceDevExtMethods(this, "Awake");
}

void UISceneGameplay::FindUnsetViews() {
    const std::pair<Ref<UIBase>*, const std::type_info*> kinds[] = {
        {&uiNpcDialog, &typeid(BaseNpcDialog*)},
        {&uiPartyInvitation, &typeid(PartyInvitationData)},
        {&uiGuildInvitation, &typeid(GuildInvitationData)},
    };
    const std::vector<BaseUISelectionEntry*> entries =
        FindAllInChildren<BaseUISelectionEntry>(Engine::Inactive::Include);
    for (const auto& [view, recordType] : kinds) {
        if (*view)
            continue;
        const auto found = std::ranges::find_if(
            entries, [&](const BaseUISelectionEntry* entry) { return entry->GetData().type() == *recordType; });
        if (found != entries.end())
            *view = *found;
    }
}

bool UISceneGameplay::ShowWithData(UIBase* view, std::any data) {
    auto* entry = dynamic_cast<IUISelectionEntry*>(view);
    if (!entry || entry->GetData().type() != data.type())
        return false;
    entry->SetData(data);
    view->Show();
    return true;
}

void UISceneGameplay::OnShowDealingRequest(BasePlayerCharacterEntity* playerCharacter) {
    ShowWithData(uiDealingRequest, Ref(playerCharacter));
}

void UISceneGameplay::OnShowDealing(BasePlayerCharacterEntity* playerCharacter) {
    ShowWithData(uiDealing, Ref(playerCharacter));
}

void UISceneGameplay::OnNotifyPartyInvitation(const PartyInvitationData& invitation) {
    ShowWithData(uiPartyInvitation, invitation);
}

void UISceneGameplay::OnNotifyGuildInvitation(const GuildInvitationData& invitation) {
    ShowWithData(uiGuildInvitation, invitation);
}

template <class T>
T UISceneGameplay::DataOf(UIBase* view) {
    const auto* entry = dynamic_cast<const IUISelectionEntry*>(view);
    const std::any data = entry ? entry->GetData() : std::any();
    const T* value = std::any_cast<T>(&data);
    return value ? *value : T{};
}

void UISceneGameplay::RecordOpened(UIBase& dialog) {
    if (!Contains(_openedNpcDialogs, Ref(&dialog)))
        _openedNpcDialogs.emplace_back(&dialog);
}

void UISceneGameplay::ShowNpcDialog(BaseNpcDialog* dialog) {
    UIBase* view = uiNpcDialog;
    if (view && !dialog)
        view->Hide();
    else if (ShowWithData(view, dialog))
        RecordOpened(*view);
}

bool UISceneGameplay::IsShopDialogVisible() const {
    UIBase* view = uiNpcDialog;
    const BaseNpcDialog* dialog = view && view->IsVisible() ? DataOf<BaseNpcDialog*>(view) : nullptr;
    return dialog && dialog->IsShop();
}

void UISceneGameplay::OnDestroy() {
    DevExtUtils::InvokeInstanceDevExtMethods(this, "OnDestroy");
}

void UISceneGameplay::Update() {
    BaseUISceneGameplay::Update();
    if (GenericUtils::IsFocusInputField())
        return;
    for (const UIToggleUI& toggle : toggleUis) {
        UIBase* panel = toggle.ui;
        if (!panel)
            continue;
        const bool isPressed = (toggle.keyCode != Engine::KeyCode::None && InputManager::GetKeyDown(toggle.keyCode)) ||
                               (!toggle.buttonName.empty() && InputManager::GetButtonDown(toggle.buttonName));
        if (isPressed)
            panel->Toggle();
    }
}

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
    if (UIDamageableEntity* view = uiTargetCharacter)
        view->hideWhileDead = false;
    ShowTarget<UIDamageableEntity, DamageableEntity>(uiTargetCharacter, entity);
}

void UISceneGameplay::SetTargetNpc(NpcEntity* entity) {
    ShowTarget<UIBaseGameEntity, BaseGameEntity>(uiTargetNpc, entity);
}

void UISceneGameplay::SetTargetItemDrop(ItemDropEntity* entity) {
    ShowTarget<UIBaseGameEntity, BaseGameEntity>(uiTargetItemDrop, entity);
}

void UISceneGameplay::SetTargetItemsContainer(ItemsContainerEntity* entity) {
    ShowTarget<UIBaseGameEntity, BaseGameEntity>(uiTargetItemsContainer, entity);
}

void UISceneGameplay::SetTargetBuilding(BuildingEntity* entity) {
    ShowTarget<UIDamageableEntity, DamageableEntity>(uiTargetBuilding, entity);
}

void UISceneGameplay::SetTargetHarvestable(HarvestableEntity* entity) {
    ShowTarget<UIDamageableEntity, DamageableEntity>(uiTargetHarvestable, entity);
}

void UISceneGameplay::SetTargetVehicle(VehicleEntity* entity) {
    ShowTarget<UIBaseGameEntity, BaseGameEntity>(uiTargetVehicle, entity);
}

bool UISceneGameplay::IsPointerOverUIObject() const {
    if (InputManager::IsDraggingMobileInput())
        return false;
    if (!UIDragHandler::DraggingObjects().empty())
        return true;
    if (!Engine::EventSystem::Current())
        return false;
    const Vector3 pointer = InputManager::MousePosition();
    for (const SceneObject* hit : Engine::EventSystem::HitTest(Vector2(pointer.x, pointer.y))) {
        // Whatever lies behind an ignored tag is ignored as well.
        if (Contains(ignorePointerOverUITags, hit->Tag()))
            return false;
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

void UISceneGameplay::OnIsWarpingChange(bool isWarping) {
    if (UIBase* view = uiIsWarping)
        view->SetVisible(isWarping);
}

void UISceneGameplay::OnControllerSetup(BasePlayerCharacterEntity& characterEntity) {
    if (PlayerCharacterNpcActionComponent* npcAction = characterEntity.NpcAction())
        npcAction->onShowNpcDialog.Add(this, &UISceneGameplay::ShowNpcDialog);
    if (PlayerCharacterDealingComponent* dealing = characterEntity.Dealing()) {
        dealing->onShowDealingRequestDialog.Add(this, &UISceneGameplay::OnShowDealingRequest);
        dealing->onShowDealingDialog.Add(this, &UISceneGameplay::OnShowDealing);
    }
    ClientPartyActions::onNotifyPartyInvitation.Add(this, &UISceneGameplay::OnNotifyPartyInvitation);
    ClientGuildActions::onNotifyGuildInvitation.Add(this, &UISceneGameplay::OnNotifyGuildInvitation);
    characterEntity.onIsWarpingChange.Add(this, &UISceneGameplay::OnIsWarpingChange);
    characterEntity.onDead.Add(this, &UISceneGameplay::OnCharacterDead);
    characterEntity.onRespawn.Add(this, &UISceneGameplay::OnCharacterRespawn);
}

void UISceneGameplay::OnControllerDesetup(BasePlayerCharacterEntity& characterEntity) {
    if (PlayerCharacterNpcActionComponent* npcAction = characterEntity.NpcAction())
        npcAction->onShowNpcDialog.Remove(this, &UISceneGameplay::ShowNpcDialog);
    if (PlayerCharacterDealingComponent* dealing = characterEntity.Dealing()) {
        dealing->onShowDealingRequestDialog.Remove(this, &UISceneGameplay::OnShowDealingRequest);
        dealing->onShowDealingDialog.Remove(this, &UISceneGameplay::OnShowDealing);
    }
    ClientPartyActions::onNotifyPartyInvitation.Remove(this, &UISceneGameplay::OnNotifyPartyInvitation);
    ClientGuildActions::onNotifyGuildInvitation.Remove(this, &UISceneGameplay::OnNotifyGuildInvitation);
    characterEntity.onIsWarpingChange.Remove(this, &UISceneGameplay::OnIsWarpingChange);
    characterEntity.onDead.Remove(this, &UISceneGameplay::OnCharacterDead);
    characterEntity.onRespawn.Remove(this, &UISceneGameplay::OnCharacterRespawn);
}

void UISceneGameplay::HideNpcDialog() {
    // A dialog closed by other means is dropped without being hidden again.
    while (!_openedNpcDialogs.empty()) {
        UIBase* dialog = _openedNpcDialogs.back();
        _openedNpcDialogs.pop_back();
        if (dialog && dialog->IsVisible())
            dialog->Hide();
    }
    if (BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity()) {
        if (PlayerCharacterNpcActionComponent* npcAction = player->NpcAction())
            npcAction->CallServerHideNpcDialog();
    }
}

void UISceneGameplay::ShowConstructBuildingDialog(BuildingEntity* buildingEntity) {
    HideConstructBuildingDialog();
    if (buildingEntity)
        onShowConstructBuildingDialog.Raise(buildingEntity);
}

void UISceneGameplay::HideConstructBuildingDialog() {
    onHideConstructBuildingDialog.Raise();
}

void UISceneGameplay::ShowCurrentBuildingDialog(BuildingEntity* buildingEntity) {
    HideCurrentBuildingDialog();
    if (buildingEntity)
        onShowCurrentBuildingDialog.Raise(buildingEntity);
}

void UISceneGameplay::HideCurrentBuildingDialog() {
    onHideCurrentBuildingDialog.Raise();
}

void UISceneGameplay::ShowCraftingQueueItemsDialog(ICraftingQueueSource& source) {
    BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity();
    const GameInstance* game = GameInstance::Singleton();
    BaseGameplayRule* rule = game ? game->GameplayRule() : nullptr;
    if (player && rule && !rule->CanInteractEntity(*player, source.ObjectId()))
        ClientGenericActions::ClientReceiveGameMessage(UITextKeys::UI_ERROR_CHARACTER_IS_TOO_FAR);
}

// The windows of items, storage, loot, crafting, trade and NPCs belong to the character and social screens, which
// take their places in this HUD. Without them there is nothing to show and nothing is shown.
void UISceneGameplay::SetActivePlayerCharacter(BasePlayerCharacterEntity* playerCharacter) {
    ShowWithData(uiPlayerActivateMenu, Ref(playerCharacter));
}
void UISceneGameplay::HideQuestRewardItemSelection() {}
bool UISceneGameplay::IsDealingDialogVisibleWithDealingState() const {
    auto* dealing = Cast<UIDealing>(uiDealing.Get());
    return dealing && dealing->IsVisible() && dealing->GetDealingState() == DealingState::Dealing;
}
void UISceneGameplay::ShowWorkbenchDialog(WorkbenchEntity&) {}
bool UISceneGameplay::IsRefineItemDialogVisible() const {
    return false;
}
bool UISceneGameplay::IsDismantleItemDialogVisible() const {
    return false;
}
bool UISceneGameplay::IsRepairItemDialogVisible() const {
    return false;
}
bool UISceneGameplay::IsEnhanceSocketItemDialogVisible() const {
    return false;
}
bool UISceneGameplay::IsStorageDialogVisible() const {
    return false;
}
void UISceneGameplay::ShowRefineItemDialog(InventoryType, int) {}
void UISceneGameplay::ShowDismantleItemDialog(InventoryType, int) {}
void UISceneGameplay::ShowRepairItemDialog(InventoryType, int) {}
void UISceneGameplay::ShowEnhanceSocketItemDialog(InventoryType, int) {}
void UISceneGameplay::ShowStorageDialog(StorageType, const std::string&, uint32_t, int, int) {}
void UISceneGameplay::HideStorageDialog() {}
bool UISceneGameplay::IsItemsContainerDialogVisible() const {
    return false;
}
void UISceneGameplay::ShowItemsContainerDialog(ItemsContainerEntity*) {}
void UISceneGameplay::HideItemsContainerDialog() {}
ItemsContainerEntity* UISceneGameplay::GetItemsContainerEntity() const {
    return nullptr;
}

} // namespace Orvane
