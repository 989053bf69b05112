/*
 * Lists the gacha boxes the server offers, shows the player's cash and sends the orders to open a
 * box. Refresh asks for cash and box ids, ResponseInfo turns the ids into game data and
 * GenerateList builds the filtered entries. A click on an entry comes back to the panel through
 * Buy, and ResponseOpenGacha then shows the outcome and calls Refresh again, which closes the
 * loop.
 */
#include "ui/social/gacha/UIGachas.h"

#include "gamedata/GameInstance.h"
#include "network/actions/ClientGachaActions.h"
#include "network/handlers/IClientGachaHandlers.h"
#include "ui/character/amounts/UIRewarding.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/social/Requests.h"
#include "ui/social/npc/ShowIcon.h"
#include "ui/social/shop/CategoryFilter.h"

namespace Orvane {

std::vector<Gacha*> UIGachasUtils::GetFilteredList(std::span<Gacha* const> boxes,
                                                   std::vector<std::string>& filterCategories) {
    return FilterByCategories(boxes, filterCategories);
}

void UIGacha::Describe(TypeBuilder<UIGacha>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyTitle", &UIGacha::formatKeyTitle);
    type.Field("formatKeyDescription", &UIGacha::formatKeyDescription);
    type.Field("formatKeyOpenPriceCash", &UIGacha::formatKeyOpenPriceCash);
    type.Field("uiGachas", &UIGacha::uiGachas);
    type.Field("uiTextTitle", &UIGacha::uiTextTitle);
    type.Field("uiTextDescription", &UIGacha::uiTextDescription);
    type.Field("uiTextSingleModeOpenPrice", &UIGacha::uiTextSingleModeOpenPrice);
    type.Field("uiTextMultipleModeOpenPrice", &UIGacha::uiTextMultipleModeOpenPrice);
    type.Field("imageIcon", &UIGacha::imageIcon);
    type.Field("rawImageExternalIcon", &UIGacha::rawImageExternalIcon);
    type.Operation("OnClickOpenSingle", &UIGacha::OnClickOpenSingle);
    type.Operation("OnClickOpenMultiple", &UIGacha::OnClickOpenMultiple);
}

// Works without a box too: the title and description fall back to the unknown texts, as they do
// for a box whose own texts are empty.
void UIGacha::UpdateData() {
    const Gacha* box = Data();
    const std::string title = box ? box->Title() : "";
    const std::string description = box ? box->Description() : "";
    SetText(uiTextTitle, formatKeyTitle.Format(title.empty() ? LanguageManager::GetUnknowTitle() : title));
    SetText(uiTextDescription,
            formatKeyDescription.Format(description.empty() ? LanguageManager::GetUnknowDescription() : description));
    ShowIcon(imageIcon, box ? box->Icon() : nullptr);
    _externalIcon.Show(rawImageExternalIcon, box ? box->ExternalIconUrl() : "");
    // Without a box the price shows the unknown title rather than the 0 passed in, so a missing
    // box does not look free.
    const auto price = [&](int32_t cash) {
        return formatKeyOpenPriceCash.Format(box ? Text::Number(cash, "N0") : LanguageManager::GetUnknowTitle());
    };
    SetText(uiTextSingleModeOpenPrice, price(box ? box->SingleModeOpenPrice() : 0));
    SetText(uiTextMultipleModeOpenPrice, price(box ? box->MultipleModeOpenPrice() : 0));
}

void UIGacha::OnClickOpenSingle() {
    // Data() is null while the entry has no box, and then there is no id to send.
    if (uiGachas && Data())
        uiGachas->Buy(Data()->DataId(), GachaOpenMode::Single);
}

void UIGacha::OnClickOpenMultiple() {
    if (uiGachas && Data())
        uiGachas->Buy(Data()->DataId(), GachaOpenMode::Multiple);
}

void UIGachas::Describe(TypeBuilder<UIGachas>& type) {
    type.Base<UIListPanel>();
    type.Field("formatKeyCash", &UIGachas::formatKeyCash);
    type.Field("filterCategories", &UIGachas::filterCategories);
    type.Field("uiTextCash", &UIGachas::uiTextCash);
    type.Field("uiRewarding", &UIGachas::uiRewarding);
    type.Operation("Refresh", &UIGachas::Refresh);
}

void UIGachas::OnEnable() {
    UIListPanel::OnEnable();
    Refresh();
}

void UIGachas::Refresh() {
    // With no handlers registered nothing is sent and the list stays as it is.
    if (IClientGachaHandlers* handlers = GameSession::ClientGachaHandlers.Get())
        handlers->RequestGachaInfo(
            Requests::Answered(this, &ClientGachaActions::ResponseGachaInfo, &UIGachas::ResponseInfo));
}

// Sends the id and the mode without a price; the cash label is left alone until ResponseInfo
// brings the new amount.
void UIGachas::Buy(int32_t dataId, GachaOpenMode openMode) {
    if (IClientGachaHandlers* handlers = GameSession::ClientGachaHandlers.Get())
        handlers->RequestOpenGacha(
            {.dataId = dataId, .openMode = openMode},
            Requests::Answered(this, &ClientGachaActions::ResponseOpenGacha, &UIGachas::ResponseOpenGacha));
}

void UIGachas::ResponseInfo(const ResponseGachaInfoMessage& response) {
    SetText(uiTextCash, formatKeyCash.Format(Text::Number(response.cash, "N0")));
    _loadedList.clear();
    for (const int32_t dataId : response.gachaIds) {
        // Ids without matching game data are skipped and the rest keep the server's order: 3, 9, 5
        // with 9 unknown gives the boxes 3 and 5.
        if (Gacha* box = ValueOr(GameInstance::Gachas, dataId))
            _loadedList.push_back(box);
    }
    GenerateList();
}

void UIGachas::ResponseOpenGacha(const ResponseOpenGachaMessage& response) {
    if (uiRewarding) {
        uiRewarding->SetData(UIRewardingData{.rewardItems = response.rewardItems});
        uiRewarding->Show();
    } else if (UISceneGlobal* dialogs = UISceneGlobal::Singleton())
        dialogs->ShowMessageDialog(LanguageManager::GetText(UITextKeys::UI_LABEL_SUCCESS),
                                   LanguageManager::GetText(UITextKeys::UI_GACHA_OPENED));
    // Opening costs cash, so the label and the list are fetched again, whichever way the outcome
    // was shown.
    Refresh();
}

void UIGachas::GenerateList() {
    // _loadedList stays unfiltered, so the list can be built again with other categories without
    // asking the server.
    const std::vector<Gacha*> boxes = UIGachasUtils::GetFilteredList(_loadedList, filterCategories);
    Rebuild(
        boxes,
        [this](int, Gacha* box, UIGacha& ui) {
            ui.uiGachas = this;
            ui.SetData(box);
        },
        [](const Gacha* box) { return box ? box->DataId() : 0; });
}

void UIGachas::FillDialog(UIGacha& dialog, UIGacha& ui) {
    // The dialog is a UIGacha of its own, so it needs the panel as well before its buttons can
    // open the box.
    dialog.uiGachas = this;
    dialog.SetData(ui.Data());
}

} // namespace Orvane
