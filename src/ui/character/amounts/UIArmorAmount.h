#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/Forward.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// Armour against one element; the default one when null.
struct UIArmorAmountData {
    DamageElement* damageElement = nullptr;
    float amount = 0;
};

/// Shows the armour of one element.
class UIArmorAmount : public UISelectionEntry<UIArmorAmountData> {
public:
    UILocaleKeySetting formatKeyAmount = UIFormatKeys::UI_FORMAT_ARMOR_AMOUNT;
    Ref<TextWrapper> uiTextAmount;

    static void Describe(TypeBuilder<UIArmorAmount>& type);

protected:
    void UpdateData() override;
};

} // namespace Orvane
