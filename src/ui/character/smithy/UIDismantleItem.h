#pragma once

#include "ui/character/smithy/ReturnsDisplay.h"
#include "ui/character/smithy/UIBaseOwningCharacterItem.h"

namespace Orvane {

/// Breaks some or all of one stack of the bag into materials.
class UIDismantleItem : public UIBaseOwningCharacterItem, public ReturnsDisplay {
public:
    UILocaleKeySetting formatKeyDismantleAmount = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<TextWrapper> uiTextDismantleAmount;

    static void Describe(TypeBuilder<UIDismantleItem>& type);

    /// The whole stack until the player chooses.
    int32_t DismantleAmount() const { return _dismantleAmount; }
    void SetDismantleAmount(int32_t amount);

    void OnClickSetDismantleAmount();
    void OnClickDismantle();

protected:
    void UpdateData() override;
    void OnUpdateCharacterItems() override;

private:
    int32_t _dismantleAmount = 0;
};

} // namespace Orvane
