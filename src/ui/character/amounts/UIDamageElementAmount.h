#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "core/values/MinMax.h"
#include "gamedata/Forward.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// Damage of one element; the default one when null.
struct UIDamageElementAmountData {
    DamageElement* damageElement = nullptr;
    MinMaxFloat amount;
};

/// Shows the range of damage of one element.
class UIDamageElementAmount : public UISelectionEntry<UIDamageElementAmountData> {
public:
    UILocaleKeySetting formatKeyAmount = UIFormatKeys::UI_FORMAT_DAMAGE_WITH_ELEMENTAL;
    Ref<TextWrapper> uiTextAmount;

    static void Describe(TypeBuilder<UIDamageElementAmount>& type);

protected:
    void UpdateData() override;
};

} // namespace Orvane
