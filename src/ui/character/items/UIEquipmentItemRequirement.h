/*
 * Declares the view of an item's requirements: its data is the item, and the fields hold the
 * formats and the widgets that UpdateData fills.
 */
#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/equipment/IEquipmentItem.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

// A forward declaration is enough for the Ref below; the source file includes the full type.
class UIAttributeAmounts;

/// What a character needs to put an item on, with what the playing character lacks in red.
class UIEquipmentItemRequirement : public UISelectionEntry<IEquipmentItem*> {
public:
    UILocaleKeySetting formatKeyRequireLevel = UIFormatKeys::UI_FORMAT_REQUIRE_LEVEL;
    UILocaleKeySetting formatKeyRequireLevelNotEnough = UIFormatKeys::UI_FORMAT_REQUIRE_LEVEL_NOT_ENOUGH;
    UILocaleKeySetting formatKeyRequireClasses = UIFormatKeys::UI_FORMAT_REQUIRE_CLASS;
    UILocaleKeySetting formatKeyInvalidRequireClasses = UIFormatKeys::UI_FORMAT_INVALID_REQUIRE_CLASS;
    Ref<TextWrapper> uiTextRequireLevel;
    Ref<TextWrapper> uiTextRequireClasses;
    // Optional: UpdateData leaves the attributes out when it is not set.
    Ref<UIAttributeAmounts> uiRequireAttributeAmounts;

    static void Describe(TypeBuilder<UIEquipmentItemRequirement>& type);

protected:
    void UpdateData() override;
};

} // namespace Orvane
