#pragma once

#include "ui/character/items/UICharacterItems.h"

namespace Orvane {

/// The items that lie on the ground within reach. A record's id is the object id of its drop.
class UIPickupItemList : public UICharacterItems {
public:
    bool pickUpOnSelect = false;

    static void Describe(TypeBuilder<UIPickupItemList>& type);

    using UICharacterItems::UpdateData;
    void UpdateData(std::span<const CharacterItemPtr> characterItems);

    void OnClickPickUpSelectedItem();
    void OnClickPickupNearbyItems();

protected:
    void OnSelect(UICharacterItem* ui) override;

private:
    bool _readyToPickUp = false;
};

} // namespace Orvane
