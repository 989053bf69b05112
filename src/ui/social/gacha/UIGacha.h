/*
 * Declares the list entry for one gacha box and its selection manager; the entry draws the box and
 * leaves opening it to the UIGachas panel it points to.
 */
#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/shop/Gacha.h"
#include "ui/shell/lists/UISelectionManager.h"
#include "ui/shell/wrappers/TextWrapper.h"
#include "ui/social/shop/ExternalIcon.h"

namespace Orvane {

// Only declared, because UIGachas.h includes this header and needs UIGacha complete.
class UIGachas;

/// A gacha box, with the cash that opening it once or several times costs.
class UIGacha : public UISelectionEntry<Gacha*> {
public:
    UILocaleKeySetting formatKeyTitle = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyDescription = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyOpenPriceCash = UIFormatKeys::UI_FORMAT_SELL_PRICE;
    // Set by the panel that fills the entry. While it is null, both open buttons do nothing.
    Ref<UIGachas> uiGachas;
    Ref<TextWrapper> uiTextTitle;
    Ref<TextWrapper> uiTextDescription;
    Ref<TextWrapper> uiTextSingleModeOpenPrice;
    Ref<TextWrapper> uiTextMultipleModeOpenPrice;
    Ref<Picture> imageIcon;
    Ref<Picture> rawImageExternalIcon;

    static void Describe(TypeBuilder<UIGacha>& type);

    void OnClickOpenSingle();
    void OnClickOpenMultiple();

protected:
    void UpdateData() override;

private:
    // One per entry, used again on each UpdateData.
    ExternalIcon _externalIcon;
};

using GachaEvent = Event<Gacha*>;
using UIGachaEvent = Event<UIGacha*>;

/// The selection among the gacha boxes.
class UIGachaSelectionManager : public UISelectionManagerOf<Gacha*, UIGacha> {};

} // namespace Orvane
