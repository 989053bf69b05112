#pragma once

#include "ui/character/ItemChanges.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/shell/lists/UIListPanel.h"

namespace Orvane {

/// The two slots of one weapon set.
struct UIEquipWeaponsPair {
    uint8_t equipWeaponSetIndex = 0;
    Ref<UICharacterItem> rightHandSlot;
    Ref<UICharacterItem> leftHandSlot;

    static void Describe(TypeBuilder<UIEquipWeaponsPair>& type);
};

/// One slot for armour.
struct UIEquipItemPair {
    ArmorType* armorType = nullptr;
    uint8_t equipSlotIndex = 0;
    Ref<UICharacterItem> ui;

    static void Describe(TypeBuilder<UIEquipItemPair>& type);
};

/// What a character wears and holds. Its entries are the fixed slots of its layout; an item without one is not shown.
class UIEquipItems : public UIListPanel<UICharacterItem, UICharacterItemSelectionManager> {
public:
    std::vector<UIEquipWeaponsPair> equipWeaponSlots;
    std::vector<UIEquipItemPair> otherEquipSlots;
    /// It then shows only what UpdateData is given.
    bool notForOwningCharacter = false;

    static void Describe(TypeBuilder<UIEquipItems>& type);

    /// The key of a slot. For a hand, the index is the weapon set.
    static std::string GetEquipPosition(std::string_view equipPosition, uint8_t equipSlotIndex);
    static uint8_t GetEquipSlotIndexFromEquipPosition(std::string_view key);

    ICharacterData* Character() const { return _character; }
    bool NotForOwningCharacter() const { return notForOwningCharacter; }
    void SetNotForOwningCharacter(bool value);
    const OrderedMap<std::string, Ref<UICharacterItem>>& CacheEquipItemSlots();

    virtual void UpdateData(ICharacterData* character);
    void UpdateOwningCharacterData();
    void RegisterOwningCharacterEvents();
    void UnregisterOwningCharacterEvents() { _changes.Stop(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnSelect(UICharacterItem* ui) override;

private:
    void AddSlot(UICharacterItem* ui, InventoryType inventoryType, std::string_view position, uint8_t slotIndex);
    void Fill(std::string_view position, uint8_t slotIndex, const CharacterItemPtr& item, int index);
    void Reselect(const std::string& itemId);

    Ref<ICharacterData> _character;
    std::optional<OrderedMap<std::string, Ref<UICharacterItem>>> _slots;
    ItemChanges _changes;
};

} // namespace Orvane
