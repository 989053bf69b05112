#pragma once

#include "gamedata/items/IItem.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/shell/lists/UIListPanel.h"

namespace Orvane {

struct RewardedItem;

namespace UICharacterItemsUtils {

/// The records that pass, each with its index in `list`. Empty slots pass only in a bag with slots that is not
/// filtered. The categories are trimmed and lower-cased in place.
std::vector<std::pair<int, CharacterItemPtr>> GetFilteredList(std::span<const CharacterItemPtr> list,
                                                              std::vector<std::string>& filterCategories,
                                                              std::span<const ItemType> filterItemTypes,
                                                              bool doNotShowEmptySlots);

} // namespace UICharacterItemsUtils

/// A list of items. An entry's `IndexOfData` is its index among all the records given, whatever the filters leave out.
class UICharacterItems : public UIListPanel<UICharacterItem, UICharacterItemSelectionManager> {
public:
    // An empty filter lets everything through.
    std::vector<std::string> filterCategories;
    std::vector<ItemType> filterItemTypes;
    bool doNotShowEmptySlots = false;
    /// Decides which actions the entries allow. Items that are only on show are `Unknow`.
    InventoryType inventoryType = InventoryType::NonEquipItems;
    Event<int, const CharacterItemPtr&> onGenerateEntry;

    static void Describe(TypeBuilder<UICharacterItems>& type);

    virtual ICharacterData* Character() const { return _character; }
    virtual void SetCharacter(ICharacterData* character) { _character = character; }
    const std::vector<CharacterItemPtr>& LoadedList() const { return _loadedList; }

    virtual void UpdateData(ICharacterData* character, std::span<const CharacterItemPtr> characterItems);
    // These show records that are made for the purpose.
    void UpdateData(ICharacterData* character, const ItemAmounts& items);
    void UpdateData(ICharacterData* character, const OrderedMap<int32_t, int32_t>& amountsByDataId);
    void UpdateData(ICharacterData* character, std::span<const ItemAmount> items);
    void UpdateData(ICharacterData* character, std::span<const RewardedItem> items);

    /// Shows the loaded records again, as after a change of filter.
    virtual void GenerateList();

protected:
    void Update() override;
    void OnSelect(UICharacterItem* ui) override;

private:
    void SetupEntry(UICharacterItem& ui, int index, const CharacterItemPtr& item);

    Ref<ICharacterData> _character;
    std::vector<CharacterItemPtr> _loadedList;
    UISelectionMode _dirtySelectionMode = UISelectionMode::SelectSingle;
};

} // namespace Orvane
