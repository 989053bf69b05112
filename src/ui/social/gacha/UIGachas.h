#pragma once

#include "network/requests/GachaMessages.h"
#include "ui/shell/lists/UIListPanel.h"
#include "ui/social/gacha/UIGacha.h"

namespace Orvane {

class UIRewarding;

namespace UIGachasUtils {

std::vector<Gacha*> GetFilteredList(std::span<Gacha* const> boxes, std::vector<std::string>& filterCategories);

} // namespace UIGachasUtils

/// The gacha boxes on offer and the player's cash. The server draws what a box gives.
class UIGachas : public UIListPanel<UIGacha, UIGachaSelectionManager> {
public:
    UILocaleKeySetting formatKeyCash = UIFormatKeys::UI_FORMAT_CASH;
    std::vector<std::string> filterCategories;
    Ref<TextWrapper> uiTextCash;
    /// Shows what a box gave; without it a notice says that it was opened.
    Ref<UIRewarding> uiRewarding;

    static void Describe(TypeBuilder<UIGachas>& type);

    /// The boxes of the last answer, in its order.
    const std::vector<Gacha*>& LoadedList() const { return _loadedList; }

    void Refresh();
    void Buy(int32_t dataId, GachaOpenMode openMode);

protected:
    void OnEnable() override;
    virtual void ResponseInfo(const ResponseGachaInfoMessage& response);
    virtual void ResponseOpenGacha(const ResponseOpenGachaMessage& response);
    virtual void GenerateList();
    void FillDialog(UIGacha& dialog, UIGacha& ui) override;

private:
    std::vector<Gacha*> _loadedList;
};

} // namespace Orvane
