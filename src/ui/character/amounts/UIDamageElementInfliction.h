#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/Forward.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// A share of a weapon's damage, dealt as one element; the default one when null.
struct UIDamageElementInflictionData {
    DamageElement* damageElement = nullptr;
    float infliction = 0;
};

/// Shows one infliction.
class UIDamageElementInfliction : public UISelectionEntry<UIDamageElementInflictionData> {
public:
    UILocaleKeySetting formatKeyInfliction = UIFormatKeys::UI_FORMAT_DAMAGE_INFLICTION;
    UILocaleKeySetting formatKeyInflictionAsElemental = UIFormatKeys::UI_FORMAT_DAMAGE_INFLICTION_AS_ELEMENTAL;
    Ref<TextWrapper> uiTextInfliction;

    static void Describe(TypeBuilder<UIDamageElementInfliction>& type);

protected:
    void UpdateData() override;
};

} // namespace Orvane
