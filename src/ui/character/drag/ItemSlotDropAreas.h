#pragma once

#include "ui/character/drag/ItemDropAreas.h"

namespace Orvane {

/// A drop area that stands for one item view.
class ItemSlotDropArea : public ItemDropArea {
public:
    /// The one on its own object when unset.
    Ref<UICharacterItem> uiCharacterItem;

    static void Describe(TypeBuilder<ItemSlotDropArea>& type);

protected:
    void OnStart() override;
    /// Warns when it has none.
    bool HasTarget(std::string_view logTag) const;
    /// Puts the item on in this very slot, or tells the player that it does not go there.
    virtual void EquipItem(UICharacterItem& dragged);
};

/// An equipment slot, which takes items from the bag and from a storage.
class UIEquipItemSlotDropHandler : public ItemSlotDropArea {
public:
    void OnDrop(const PointerEvent& event) override;

protected:
    void OnDropItem(UICharacterItem& dragged, Source source) override;
};

/// A slot of the bag, the equipment or a storage, which takes items from all three. It leaves loot and hotkeys to their
/// own sources.
class UICharacterItemDropHandler : public ItemSlotDropArea {
public:
    bool doNotUnEquipItem = false;
    bool doNotSwapOrMergeItem = false;
    bool doNotEquipItem = false;
    bool doNotMoveToStorage = false;
    bool doNotMoveFromStorage = false;
    bool doNotSwapOrMergeStorageItem = false;
    // With these two, an item that moves in takes any free slot instead of this one.
    bool doNotSwapOrMergeWithStorageItem = false;
    bool doNotSwapOrMergeWithInventoryItem = false;

    static void Describe(TypeBuilder<UICharacterItemDropHandler>& type);

    void OnDrop(const PointerEvent& event) override;

protected:
    void OnDropItem(UICharacterItem& dragged, Source source) override;
    virtual void OnDropEquipItem(UICharacterItem& dragged);
    virtual void OnDropNonEquipItem(UICharacterItem& dragged);

private:
    void OnDropStorageItem(UICharacterItem& dragged);
    void MoveToStorage(UICharacterItem& dragged) const;
};

} // namespace Orvane
