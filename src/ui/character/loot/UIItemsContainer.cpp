/*
 * Shows the items of one container and asks the server to move them to the player. The target is
 * set through UpdateData, watched for changes from OnEnable to OnDisable, and checked for reach on
 * each Update, which hides the window once the check fails.
 */
#include "ui/character/loot/UIItemsContainer.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "world/loot/ItemsContainerEntity.h"

namespace Orvane {
namespace {

// A missing entity, player or game instance counts as out of reach.
bool IsInReach(const ItemsContainerEntity* entity) {
    const BasePlayerCharacterEntity* player = GameSession::PlayingCharacterEntity();
    const GameInstance* game = GameInstance::Singleton();
    return entity && player && game && player->IsGameEntityInDistance(*entity, game->pickUpItemDistance, true);
}

} // namespace

void UIItemsContainer::Describe(TypeBuilder<UIItemsContainer>& type) {
    type.Base<UICharacterItems>();
    type.Field("pickUpOnSelect", &UIItemsContainer::pickUpOnSelect);
    type.Field("doNotAskForAmount", &UIItemsContainer::doNotAskForAmount);
    type.Operation("OnClickPickUpSelectedItem", &UIItemsContainer::OnClickPickUpSelectedItem);
    type.Operation("OnClickPickUpAllItems", &UIItemsContainer::OnClickPickUpAllItems);
}

void UIItemsContainer::Show(ItemsContainerEntity* targetEntity) {
    UpdateData(targetEntity);
    Show();
}

// A target out of reach is dropped without refilling the list; the next Update then finds no
// target and hides the window.
void UIItemsContainer::UpdateData(ItemsContainerEntity* targetEntity) {
    if (!IsInReach(targetEntity)) {
        _targetEntity = nullptr;
        return;
    }
    _targetEntity = targetEntity;
    UpdateData();
}

void UIItemsContainer::UpdateData() {
    // Off while the list is refilled, so that a selection made by the refill itself doesn't pick
    // anything up when pickUpOnSelect is set.
    _readyToPickUp = false;
    inventoryType = InventoryType::ItemsContainer;
    const ItemsContainerEntity* target = _targetEntity.Get();
    UpdateData(GameSession::PlayingCharacter(),
               target ? std::span(target->Items().Elements()) : std::span<const CharacterItemPtr>());
    _readyToPickUp = true;
}

// Whatever the change was, the whole list is built again.
void UIItemsContainer::OnItemsOperation(Engine::ListOperation, int) {
    UpdateData();
}

// Moves the subscription from the old container to the new one; null only ends it. Watching the
// same container again removes the handler before adding it, so it isn't called twice.
void UIItemsContainer::Watch(ItemsContainerEntity* entity) {
    if (ItemsContainerEntity* watched = std::exchange(_watchedEntity, entity))
        watched->Items().onOperation.RemoveAll(this);
    if (entity)
        entity->Items().onOperation.Add(this, &UIItemsContainer::OnItemsOperation);
}

void UIItemsContainer::OnEnable() {
    UICharacterItems::OnEnable();
    Watch(_targetEntity);
}

void UIItemsContainer::OnDisable() {
    UICharacterItems::OnDisable();
    Watch(nullptr);
}

void UIItemsContainer::Update() {
    UICharacterItems::Update();
    if (!IsInReach(_targetEntity))
        Hide();
}

void UIItemsContainer::OnSelect(UICharacterItem* ui) {
    UICharacterItems::OnSelect(ui);
    if (pickUpOnSelect && _readyToPickUp)
        OnClickPickUpSelectedItem();
}

void UIItemsContainer::OnClickPickUpSelectedItem() {
    const UICharacterItem* selected = CacheSelectionManager().SelectedUI();
    // The server is told the position in the container's list, so an entry without a valid index
    // can't be requested.
    const int index = selected ? selected->IndexOfData() : -1;
    const CharacterItemPtr item = selected ? selected->GetCharacterItem() : nullptr;
    if (index < 0 || !item || !_targetEntity)
        return;
    // Holds the target and index by value, because the dialog may confirm long after this method
    // returns. The player and target are checked again at that moment.
    const auto take = [target = _targetEntity, index](int32_t amount) {
        BasePlayerCharacterEntity* player = GameSession::PlayingCharacterEntity();
        if (player && target)
            player->CallServerPickupItemFromContainer(target->ObjectId(), index, amount);
    };
    // A single item never opens the dialog, whatever doNotAskForAmount says.
    if (item->amount == 1)
        return take(1);
    if (doNotAskForAmount)
        return take(-1);
    UISceneGlobal* dialogs = UISceneGlobal::Singleton();
    if (!dialogs)
        return;
    // A stack of 20 can be split from 1 to 20, and the prompt starts at 20.
    dialogs->ShowInputDialog(
        LanguageManager::GetText(UITextKeys::UI_MOVE_ITEM_FROM_ITEMS_CONTAINER),
        LanguageManager::GetText(UITextKeys::UI_MOVE_ITEM_FROM_ITEMS_CONTAINER_DESCRIPTION),
        IntegerPrompt{.onConfirm = take, .minAmount = 1, .maxAmount = item->amount, .defaultAmount = item->amount});
}

void UIItemsContainer::OnClickPickUpAllItems() {
    BasePlayerCharacterEntity* player = GameSession::PlayingCharacterEntity();
    if (player && _targetEntity)
        player->CallServerPickupAllItemsFromContainer(_targetEntity->ObjectId());
}

} // namespace Orvane
