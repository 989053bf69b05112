#pragma once

#include "ui/character/ItemChanges.h"
#include "ui/character/items/UICharacterItem.h"

namespace Orvane {

/// Names an item of the playing character by its place. The default names none.
struct UIOwningCharacterItemData {
    InventoryType inventoryType = InventoryType::NonEquipItems;
    /// For a hand, the weapon set, or -1 for the drawn one: a set that is not drawn holds nothing that can be worked.
    int indexOfData = -1;

    UIOwningCharacterItemData() = default;
    UIOwningCharacterItemData(InventoryType type, int index) : inventoryType(type), indexOfData(index) {}
};

/// A blacksmith's dialog about one item of the playing character, which it keeps up with while it is open.
class UIBaseOwningCharacterItem : public UISelectionEntry<UIOwningCharacterItemData> {
public:
    Ref<UICharacterItem> uiCharacterItem;
    std::vector<Ref<SceneObject>> hasItemObjects;
    std::vector<Ref<SceneObject>> noItemObjects;

    static void Describe(TypeBuilder<UIBaseOwningCharacterItem>& type);

    InventoryType GetInventoryType() const { return Data().inventoryType; }
    int IndexOfData() const { return Data().indexOfData; }
    /// Whatever is in that place now, or null.
    CharacterItemPtr GetCharacterItem() const;
    IEquipmentItem* EquipmentItem() const;
    int32_t Level() const;
    int32_t Amount() const;

    void Show() override;
    /// Also lets go of the item.
    void Hide() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void UpdateData() override;

    /// Works the dialog's texts out again. It runs only while the dialog is visible.
    virtual void OnUpdateCharacterItems() = 0;
    void Refresh();
    /// Comes before a request: should the work destroy or move the item, the dialog will not go on to whatever takes
    /// its place. False when there is no item.
    bool Activate();
    /// Hidden when the place is empty.
    void ShowItem();

private:
    std::optional<std::string> _activeItemId;
    ItemChanges _changes;
};

} // namespace Orvane
