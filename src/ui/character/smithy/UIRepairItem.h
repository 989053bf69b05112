/*
 * Declares a view that shows one item's durability and repair price, and remembers whether it can
 * be repaired.
 */
#pragma once

#include "ui/character/PriceDisplay.h"
#include "ui/character/smithy/UIBaseOwningCharacterItem.h"

namespace Orvane {

/// Repairs one piece of equipment.
class UIRepairItem : public UIBaseOwningCharacterItem, public PriceDisplay {
public:
    UILocaleKeySetting formatKeyDurability = UIFormatKeys::UI_FORMAT_ITEM_DURABILITY;
    Ref<TextWrapper> uiTextDurability;

    static void Describe(TypeBuilder<UIRepairItem>& type);

    bool CanRepair() const { return _canRepair; }
    void OnClickRepair();

protected:
    void OnUpdateCharacterItems() override;

private:
    // Worked out anew in each OnUpdateCharacterItems, so CanRepair answers for the last update.
    bool _canRepair = false;
};

} // namespace Orvane
