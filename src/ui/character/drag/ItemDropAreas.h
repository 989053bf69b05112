#pragma once

#include "ui/character/drag/UICharacterItemDragHandler.h"

namespace Orvane {

/// A part of the screen that dragged items can be let go on.
class ItemDropArea : public Component, public Engine::IDropListener {
public:
    using Source = UICharacterItemDragHandler::SourceLocation;

    /// Takes whatever is dropped inside its rectangle, so that the source does nothing of its own.
    void OnDrop(const PointerEvent& event) override;

protected:
    /// What is being dropped inside its rectangle, if it may be.
    UIDragHandler* DroppedHandler(const PointerEvent& event) const;
    virtual void OnDropItem(UICharacterItem& dragged, Source source) = 0;
};

/// Drops an item of the bag to the ground.
class DropItemDropHandler : public ItemDropArea {
protected:
    void OnDropItem(UICharacterItem& dragged, Source source) override;
};

/// Puts a stored or worn item into the bag.
class NonEquipDropHandler : public ItemDropArea {
protected:
    void OnDropItem(UICharacterItem& dragged, Source source) override;
};

/// Runs one action of an item view that comes from the bag or from the equipment.
class CarriedItemDropArea : public ItemDropArea {
protected:
    void OnDropItem(UICharacterItem& dragged, Source source) override;
    virtual void Act(UICharacterItem& dragged) = 0;
};

/// Offers the item in a trade.
class UIDealingItemDropHandler : public CarriedItemDropArea {
protected:
    void Act(UICharacterItem& dragged) override;
};

/// Opens the refine dialog on the item.
class UIRefineItemDropHandler : public CarriedItemDropArea {
protected:
    void Act(UICharacterItem& dragged) override;
};

/// Sells the item.
class UISellItemDropHandler : public CarriedItemDropArea {
protected:
    void Act(UICharacterItem& dragged) override;
};

/// Moves the item into the storage that is open.
class UIStorageDropHandler : public CarriedItemDropArea {
protected:
    void Act(UICharacterItem& dragged) override;
};

} // namespace Orvane
