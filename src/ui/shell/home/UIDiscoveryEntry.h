#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "host/DiscoveryData.h"
#include "ui/shell/lists/UISelectionManager.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// A panel that stands for a list of discovered hosts. It only names the screen that follows it.
class UIDiscoveryList : public UIBase {
public:
    Ref<UIBase> uiCharacterList;

    static void Describe(TypeBuilder<UIDiscoveryList>& type);
};

/// One host that was found on the local network.
class UIDiscoveryEntry : public UISelectionEntry<DiscoveryData> {
public:
    UILocaleKeySetting formatKeyName = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    Ref<TextWrapper> uiTextName;
    Ref<TextWrapper> uiTextLevel;
    Ref<UIDiscoveryList> list;

    static void Describe(TypeBuilder<UIDiscoveryEntry>& type);

protected:
    void UpdateData() override;
};

/// Keeps the choice among the discovered hosts.
class UIDiscoveryEntrySelectionManager : public UISelectionManagerOf<DiscoveryData, UIDiscoveryEntry> {};

} // namespace Orvane
