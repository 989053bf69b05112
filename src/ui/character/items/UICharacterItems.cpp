/*
 * Fills a list panel with item entries and drops the selection when the selection mode changes.
 * The UpdateData overloads end in the same way: the character is stored, the input becomes records
 * in _loadedList, and GenerateList filters them and has Rebuild set up the views through
 * SetupEntry. The loaded records stay unfiltered, so a change of filter needs only GenerateList
 * again. The index of a record travels with it from the filter to its view, where the item actions
 * use it to name the item.
 */
#include "ui/character/items/UICharacterItems.h"

#include "gamedata/GameInstance.h"
#include "gamedata/database/GameRegistries.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/loot/RewardedItem.h"
#include "ui/character/drag/UICharacterItemDragHandler.h"

namespace Orvane {

// For A, an empty slot and B, with empty slots hidden, the result is (0, A) and (2, B), not (1,
// B). A record whose item data is not found skips both filters and is kept.
std::vector<std::pair<int, CharacterItemPtr>>
UICharacterItemsUtils::GetFilteredList(std::span<const CharacterItemPtr> list,
                                       std::vector<std::string>& filterCategories,
                                       std::span<const ItemType> filterItemTypes, bool doNotShowEmptySlots) {
    // Turns " Potion " into "potion". An item's category gets the same treatment below, so the two
    // can be compared exactly. Doing it again on a later call changes nothing.
    for (std::string& category : filterCategories)
        category = Text::ToLower(Text::Trim(category));
    const GameInstance* game = GameInstance::Singleton();
    const bool showsEmptySlots = game && game->IsLimitInventorySlot() && !doNotShowEmptySlots &&
                                 filterCategories.empty() && filterItemTypes.empty();
    std::vector<std::pair<int, CharacterItemPtr>> filtered;
    for (int index = 0; index < Count(list); ++index) {
        const CharacterItemPtr& record = list[index];
        // A null record is left out even when empty slots are shown, so callers may read from the
        // records they get.
        if (!record || (IsEmptySlot(record) && !showsEmptySlots))
            continue;
        const BaseItem* item = record->GetItem();
        if (item) {
            const std::string category = Text::ToLower(Text::Trim(item->Category()));
            // An item without a category passes the category filter, but still has to match the
            // item types.
            if (!filterCategories.empty() && !category.empty() && !Contains(filterCategories, category))
                continue;
            if (!filterItemTypes.empty() && !Contains(filterItemTypes, item->GetItemType()))
                continue;
        }
        filtered.emplace_back(index, record);
    }
    return filtered;
}

void UICharacterItems::Describe(TypeBuilder<UICharacterItems>& type) {
    type.Base<UIListPanel>();
    type.Field("filterCategories", &UICharacterItems::filterCategories);
    type.Field("filterItemTypes", &UICharacterItems::filterItemTypes);
    type.Field("doNotShowEmptySlots", &UICharacterItems::doNotShowEmptySlots);
    type.Field("inventoryType", &UICharacterItems::inventoryType);
    type.Operation("GenerateList", &UICharacterItems::GenerateList);
}

void UICharacterItems::UpdateData(ICharacterData* character, std::span<const CharacterItemPtr> characterItems) {
    SetCharacter(character);
    // The span must not point into _loadedList itself, because a vector cannot be assigned from
    // its own elements.
    _loadedList.assign(characterItems.begin(), characterItems.end());
    GenerateList();
}

void UICharacterItems::UpdateData(ICharacterData* character, const ItemAmounts& items) {
    SetCharacter(character);
    _loadedList.clear();
    for (const auto& [item, amount] : items) {
        if (item)
            _loadedList.push_back(CharacterItem::Create(*item, 1, amount));
    }
    GenerateList();
}

// Ids that the registry does not know are left out. The overload that it hands over to stores the
// character.
void UICharacterItems::UpdateData(ICharacterData* character, const OrderedMap<int32_t, int32_t>& amountsByDataId) {
    ItemAmounts items;
    for (const auto& [dataId, amount] : amountsByDataId) {
        if (BaseItem* item = ValueOr(GameRegistries::Items, dataId))
            items.insert_or_assign(item, amount);
    }
    UpdateData(character, items);
}

// The entries keep their order, and an item given twice makes two rows.
void UICharacterItems::UpdateData(ICharacterData* character, std::span<const ItemAmount> items) {
    SetCharacter(character);
    _loadedList.clear();
    for (const ItemAmount& entry : items) {
        if (entry.item)
            _loadedList.push_back(CharacterItem::Create(*entry.item, 1, entry.amount));
    }
    GenerateList();
}

void UICharacterItems::UpdateData(ICharacterData* character, std::span<const RewardedItem> items) {
    SetCharacter(character);
    _loadedList.clear();
    for (const RewardedItem& entry : items) {
        // A reward brings its own level and random seed, where the other overloads that make
        // records use level 1.
        if (entry.item)
            _loadedList.push_back(CharacterItem::Create(*entry.item, entry.level, entry.amount, entry.randomSeed));
    }
    GenerateList();
}

void UICharacterItems::GenerateList() {
    const auto filtered =
        UICharacterItemsUtils::GetFilteredList(_loadedList, filterCategories, filterItemTypes, doNotShowEmptySlots);
    // Without a character the list is emptied even if records are loaded, since the entries are
    // set up for one.
    if (!Character() || filtered.empty()) {
        CacheSelectionManager().DeselectSelectedUI();
        CacheSelectionManager().Clear();
        HideDialog();
        CacheList().HideAll();
        SetActive(listEmptyObject, true);
        return;
    }
    // The dialog comes back on the record that it showed, without the worn pieces beside it.
    const bool didNotCompare = uiDialog && uiDialog->dontShowComparingEquipments;
    // Stays true for the whole of Rebuild and is put back right after, so the dialog's own setting
    // survives.
    if (uiDialog)
        uiDialog->dontShowComparingEquipments = true;
    Rebuild(
        filtered,
        [this](int, const std::pair<int, CharacterItemPtr>& entry, UICharacterItem& ui) {
            // Raised before the view is set up, so a listener must not expect the entry to show
            // this record yet.
            onGenerateEntry.Raise(entry.first, entry.second);
            SetupEntry(ui, entry.first, entry.second);
        },
        [](const UICharacterItemData& data) { return data.characterItem ? data.characterItem->id : std::string(); });
    if (uiDialog)
        uiDialog->dontShowComparingEquipments = didNotCompare;
}

// The item must not be null, since its level is read; GetFilteredList has left such records out.
// The drag handler is optional, and an entry without one is still shown.
void UICharacterItems::SetupEntry(UICharacterItem& ui, int index, const CharacterItemPtr& item) {
    ui.Setup(UICharacterItemData(item, item->level, inventoryType), Character(), index);
    UICharacterItemDragHandler* dragging = ui.GetComponent<UICharacterItemDragHandler>();
    if (!dragging)
        return;
    switch (inventoryType) {
    case InventoryType::NonEquipItems:
        return dragging->SetupForNonEquipItems(&ui);
    case InventoryType::EquipItems:
    case InventoryType::EquipWeaponRight:
    case InventoryType::EquipWeaponLeft:
        return dragging->SetupForEquipItems(&ui);
    case InventoryType::StorageItems:
        return dragging->SetupForStorageItems(&ui);
    case InventoryType::ItemsContainer:
        // Without it, loot could never be dragged out of its window.
        return dragging->SetupForItemsContainer(&ui);
    case InventoryType::Unknow:
        return dragging->SetupForUnknow(&ui);
    }
}

void UICharacterItems::Update() {
    UIListPanel::Update();
    UICharacterItemSelectionManager& manager = CacheSelectionManager();
    // The mode is compared with the last one seen, so the selection is dropped only on a change.
    // The remembered mode starts as SelectSingle, so a manager that is in another mode at the
    // first update goes through this once.
    if (manager.selectionMode == _dirtySelectionMode)
        return;
    _dirtySelectionMode = manager.selectionMode;
    for (UICharacterItem* ui : manager.GetSelectedUIs())
        ui->Deselect();
    manager.DeselectAll();
    HideDialog();
}

// An empty slot can be listed but not selected: choosing one clears the present selection and
// returns before the base class hears of it.
void UICharacterItems::OnSelect(UICharacterItem* ui) {
    if (!ui || IsEmptySlot(ui->GetCharacterItem())) {
        CacheSelectionManager().DeselectSelectedUI();
        return;
    }
    UIListPanel::OnSelect(ui);
}

} // namespace Orvane
