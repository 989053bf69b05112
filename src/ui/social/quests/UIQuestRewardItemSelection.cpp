/*
 * Shows a quest's selectable rewards through the inherited item list and sends the player's pick
 * to the server as a position in that list, not as an item id.
 */
#include "ui/social/quests/UIQuestRewardItemSelection.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"
#include "world/quests/Quest.h"

namespace Orvane {

void UIQuestRewardItemSelection::Describe(TypeBuilder<UIQuestRewardItemSelection>& type) {
    type.Base<UICharacterItems>();
    type.Operation("OnClickSelectRewardItem", &UIQuestRewardItemSelection::OnClickSelectRewardItem);
}

void UIQuestRewardItemSelection::OnEnable() {
    UICharacterItems::OnEnable();
    // One is always chosen, the first to begin with.
    CacheSelectionManager().selectionMode = UISelectionMode::Toggle;
}

// For an unknown id the items listed before stay as they are.
void UIQuestRewardItemSelection::UpdateData(int32_t questDataId) {
    if (Quest* quest = ValueOr(GameInstance::Quests, questDataId))
        UpdateData(quest);
}

void UIQuestRewardItemSelection::UpdateData(Quest* quest) {
    if (!quest)
        return;
    inventoryType = InventoryType::Unknow;
    UICharacterItems::UpdateData(GameSession::PlayingCharacterEntity(),
                                 std::span<const ItemAmount>(quest->selectableRewardItems));
}

void UIQuestRewardItemSelection::OnClickSelectRewardItem() {
    UICharacterItemSelectionManager& manager = CacheSelectionManager();
    const UICharacterItem* selected = manager.SelectedUI();
    BasePlayerCharacterEntity* character = GameSession::PlayingCharacterEntity();
    const int index = manager.IndexOf(selected);
    // The index travels as one byte. 255 still fits, but 256 would be cast to 0 and name the first
    // item, so it is refused. When any of these checks fails, nothing is sent and the choice stays
    // open.
    if (!selected || !character || index < 0 || index > UINT8_MAX)
        return;
    character->NpcAction()->CallServerSelectQuestRewardItem(static_cast<uint8_t>(index));
    Hide();
}

} // namespace Orvane
