/*
 * Declares the entry that shows a dialog's requirement; UpdateData fills the views below from the
 * entry's data.
 */
#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"
#include "world/dialogs/NpcDialogConfirmRequirement.h"

namespace Orvane {

class UICurrencyAmounts;
class UIItemAmounts;

/// What an NPC charges before it goes on, against what the playing character has.
class UINpcDialogConfirmRequirement : public UISelectionEntry<NpcDialogConfirmRequirement> {
public:
    // UpdateData picks between these two formats by whether the character's gold covers the
    // requirement.
    UILocaleKeySetting formatKeyRequireGold = UIFormatKeys::UI_FORMAT_REQUIRE_GOLD;
    UILocaleKeySetting formatKeyRequireGoldNotEnough = UIFormatKeys::UI_FORMAT_REQUIRE_GOLD_NOT_ENOUGH;
    Ref<TextWrapper> uiTextRequireGold;
    // Both lists are optional; UpdateData skips one that is unset.
    Ref<UICurrencyAmounts> uiRequireCurrencyAmounts;
    Ref<UIItemAmounts> uiRequireItemAmounts;

    static void Describe(TypeBuilder<UINpcDialogConfirmRequirement>& type);

protected:
    void UpdateData() override;
};

} // namespace Orvane
