/*
 * Lets the player add enhancers to a refine, previews its price and success rate, and sends the
 * request. The choices live in `_enhancerDataIds`: the add and remove handlers edit that list and
 * call Refresh, and OnClickRefine sends it as it stands. OnUpdateCharacterItems redraws from the
 * same list. It looks up the refine level first, hands it to both enhancer lists, and uses the
 * summed bonuses for the gold and the rate. A null level takes the same path, so that old entries
 * are cleared away.
 */
#include "ui/character/smithy/UIRefineItem.h"

#include "combat/rules/BaseGameplayRule.h"
#include "gamedata/GameInstance.h"
#include "gamedata/upgrades/ItemRefine.h"
#include "network/actions/ClientInventoryActions.h"
#include "network/handlers/IClientInventoryHandlers.h"
#include "records/rules/ItemStacks.h"
#include "ui/character/amounts/AmountTexts.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"

namespace Orvane {

void UIRefineItem::Describe(TypeBuilder<UIRefineItem>& type) {
    type.Base<UIBaseOwningCharacterItem>();
    DescribePrice(type);
    type.Field("formatKeySuccessRate", &UIRefineItem::formatKeySuccessRate);
    type.Field("formatKeyRefiningLevel", &UIRefineItem::formatKeyRefiningLevel);
    type.Field("uiRefiningItem", &UIRefineItem::uiRefiningItem);
    type.Field("uiTextSuccessRate", &UIRefineItem::uiTextSuccessRate);
    type.Field("uiTextRefiningLevel", &UIRefineItem::uiTextRefiningLevel);
    type.Field("uiRefineEnhancerItems", &UIRefineItem::uiRefineEnhancerItems);
    type.Field("uiAppliedRefineEnhancerItems", &UIRefineItem::uiAppliedRefineEnhancerItems);
    type.Operation("OnClickRefine", &UIRefineItem::OnClickRefine);
    type.Operation("OnClickAddRefineEnhancer", &UIRefineItem::OnClickAddRefineEnhancer);
    type.Operation("OnClickRemoveRefineEnhancer", &UIRefineItem::OnClickRemoveRefineEnhancer);
}

void UIRefineItem::OnCreate() {
    UIBaseOwningCharacterItem::OnCreate();
    // A layout may fill either field. If both are set, `uiCharacterItem` wins and `uiRefiningItem`
    // is not used.
    if (!uiCharacterItem && uiRefiningItem)
        uiCharacterItem = uiRefiningItem;
}

void UIRefineItem::UpdateData() {
    // Every new item starts with nothing added.
    _enhancerDataIds.clear();
    UIBaseOwningCharacterItem::UpdateData();
}

void UIRefineItem::OnClickRefine() {
    if (!Activate() || !GameInstance::ClientInventoryHandlers)
        return;
    GameInstance::ClientInventoryHandlers->RequestRefineItem(
        {.inventoryType = GetInventoryType(), .index = IndexOfData(), .enhancerDataIds = _enhancerDataIds},
        [dialog = Ref(this)](const ResponseContext& context, AckResponseCode code,
                             const ResponseRefineItemMessage& response) {
            // The shared handling of the response runs even when the dialog has gone in the
            // meantime. Only the steps after the check of `dialog` touch its members.
            ClientInventoryActions::ResponseRefineItem(context, code, response);
            if (!dialog)
                return;
            // The response code is not looked at here, so a refused refine empties the choices
            // just as a successful one does.
            dialog->_enhancerDataIds.clear();
            dialog->Refresh();
        });
}

void UIRefineItem::OnClickAddRefineEnhancer() {
    if (!uiRefineEnhancerItems)
        return;
    const std::vector<UICharacterItem*> selected = uiRefineEnhancerItems->CacheSelectionManager().GetSelectedUIs();
    if (selected.empty())
        return;
    for (const UICharacterItem* ui : selected) {
        // Ids may repeat, since each stands for one unit: adding the item with id 7 twice leaves
        // {7, 7}, which takes two units off the available list and counts its bonus twice.
        if (ui->Data().characterItem)
            _enhancerDataIds.push_back(ui->Data().characterItem->dataId);
    }
    Refresh();
}

void UIRefineItem::OnClickRemoveRefineEnhancer() {
    if (!uiAppliedRefineEnhancerItems)
        return;
    const std::vector<UICharacterItem*> selected =
        uiAppliedRefineEnhancerItems->CacheSelectionManager().GetSelectedUIs();
    if (selected.empty())
        return;
    for (const UICharacterItem* ui : selected) {
        if (!ui->Data().characterItem)
            continue;
        // Erases only the first match, so that one selected entry takes back one unit: removing 7
        // from {7, 7, 9} leaves {7, 9}. An id that is no longer in the list is passed over.
        if (auto found = std::ranges::find(_enhancerDataIds, ui->Data().characterItem->dataId);
            found != _enhancerDataIds.end())
            _enhancerDataIds.erase(found);
    }
    Refresh();
}

const ItemRefineLevel* UIRefineItem::FindRefineLevel() {
    // Both flags are reset before the first return, so an empty slot or a missing character never
    // leaves the answers of the previous item behind.
    _canRefine = false;
    _reachedMaxLevel = false;
    const CharacterItemPtr item = GetCharacterItem();
    IPlayerCharacterData* character = GameSession::PlayingCharacter();
    const BaseItem* definition = item ? item->GetItem() : nullptr;
    if (IsEmptySlot(item) || !character || !EquipmentItem())
        return nullptr;
    UITextKeys message = UITextKeys::NONE;
    _canRefine = definition->CanRefine(*character, Level(), _enhancerDataIds, message);
    // The message decides what is returned, not `_canRefine`. When gold, items or currencies fall
    // short, `_canRefine` is false but the level still comes back, so the player sees the price
    // and the odds. Any other refusal gives null, and only the one for the maximum level also sets
    // `_reachedMaxLevel`.
    switch (message) {
    case UITextKeys::NONE:
    case UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD:
    case UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS:
    case UITextKeys::UI_ERROR_NOT_ENOUGH_CURRENCY_AMOUNTS:
        return definition->TryGetItemRefineLevel(Level());
    case UITextKeys::UI_ERROR_REFINE_ITEM_REACHED_MAX_LEVEL:
        _reachedMaxLevel = true;
        return nullptr;
    default:
        return nullptr;
    }
}

void UIRefineItem::ShowAvailableEnhancers(const ItemRefineLevel* level) {
    if (!uiRefineEnhancerItems)
        return;
    IPlayerCharacterData* character = GameSession::PlayingCharacter();
    uiRefineEnhancerItems->inventoryType = InventoryType::Unknow;
    uiRefineEnhancerItems->CacheSelectionManager().selectionMode = UISelectionMode::SelectSingle;
    ItemList available;
    if (level && character) {
        for (const CharacterItemPtr& item : character->NonEquipItems()) {
            const BaseItem* definition = item ? item->GetItem() : nullptr;
            for (const ItemRefineEnhancer& enhancer : level->availableEnhancers) {
                // Matches by definition, not by id, and adds a clone because the list is reduced
                // below, which must not touch the character's own items. With 3 units in the bag
                // and one already chosen, 2 remain on offer.
                if (definition && enhancer.item == definition)
                    available.Add(item->Clone(false));
            }
        }
        // Those already added are no longer in the bag to choose from.
        for (const int32_t dataId : _enhancerDataIds)
            DecreaseItems(available, dataId, 1, false);
    }
    std::vector<CharacterItemPtr> list(available.begin(), available.end());
    // Runs for a null level too, with an empty list, so that the enhancers of the previous item
    // disappear.
    uiRefineEnhancerItems->UpdateData(character, list);
}

ItemRefineEnhancer UIRefineItem::ShowAppliedEnhancers(const ItemRefineLevel* level) {
    ItemRefineEnhancer total;
    std::vector<CharacterItemPtr> applied;
    if (level) {
        for (const int32_t dataId : _enhancerDataIds) {
            // Makes a separate entry for each id instead of one stack, so two units of an enhancer
            // show as two entries and can be taken back one at a time.
            applied.push_back(CharacterItem::Create(dataId, 1, 1, 0));
            for (const ItemRefineEnhancer& enhancer : level->availableEnhancers) {
                if (enhancer.item && enhancer.item->DataId() == dataId) {
                    // Bonuses add up plainly: two units of 0.05 give 0.10. An id that this level
                    // does not offer still gets an entry above but adds nothing to the sums.
                    total.increaseSuccessRate += enhancer.increaseSuccessRate;
                    total.decreaseRequireGoldRate += enhancer.decreaseRequireGoldRate;
                }
            }
        }
    }
    // The sums are what the server will apply, so they count whether or not the layout lists the enhancers.
    if (uiAppliedRefineEnhancerItems) {
        uiAppliedRefineEnhancerItems->inventoryType = InventoryType::Unknow;
        uiAppliedRefineEnhancerItems->CacheSelectionManager().selectionMode = UISelectionMode::SelectSingle;
        uiAppliedRefineEnhancerItems->UpdateData(GameSession::PlayingCharacter(), applied);
    }
    return total;
}

void UIRefineItem::OnUpdateCharacterItems() {
    // Must come first: it refreshes the flags behind CanRefine and ReachedMaxLevel, and the steps
    // below depend on the level it returns.
    const ItemRefineLevel* level = FindRefineLevel();
    ShowAvailableEnhancers(level);
    const ItemRefineEnhancer bonus = ShowAppliedEnhancers(level);
    ShowItem();
    if (!level) {
        ShowPrice(nullptr);
        SetText(uiTextSuccessRate, formatKeySuccessRate.Format(Text::Number(0.0f, "N2")));
        SetText(uiTextRefiningLevel, formatKeyRefiningLevel.Format(AmountTexts::Whole(Level() - 1)));
        return;
    }
    IPlayerCharacterData* character = GameSession::PlayingCharacter();
    BaseGameplayRule* rule = GameInstance::Singleton() ? GameInstance::Singleton()->GameplayRule() : nullptr;
    // Without a gameplay rule or a character the discount cannot be worked out, so the full gold
    // price of the level is shown.
    const int64_t discounted = rule && character
                                   ? rule->GetRefineItemRequireGold(*character, *level, bonus.decreaseRequireGoldRate)
                                   : level->requireGold;
    ShowPrice(level, discounted);
    // Both rates are fractions, added before scaling: a base of 0.5 with a bonus of 0.05 prints
    // "55.00".
    SetText(uiTextSuccessRate,
            formatKeySuccessRate.Format(Text::Number((bonus.increaseSuccessRate + level->successRate) * 100, "N2")));
    SetText(uiTextRefiningLevel, formatKeyRefiningLevel.Format(AmountTexts::Whole(Level())));
}

} // namespace Orvane
