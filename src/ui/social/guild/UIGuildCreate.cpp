/*
 * Quotes the price of a guild when the form is enabled and sends the typed name when the player
 * confirms. The price is display only: a shortage changes the gold text but does not stop
 * OnClickCreate from sending. The name field is locked from the click until the answer arrives,
 * and a successful answer leads to CreateGuildCallback, which clears and closes the form.
 */
#include "ui/social/guild/UIGuildCreate.h"

#include "gamedata/GameInstance.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "network/actions/ClientGuildActions.h"
#include "network/handlers/IClientGuildHandlers.h"
#include "records/IPlayerCharacterData.h"
#include "ui/social/Requests.h"

namespace Orvane {

void UIGuildCreate::Describe(TypeBuilder<UIGuildCreate>& type) {
    type.Base<UIBase>();
    type.Field("formatKeyRequireGold", &UIGuildCreate::formatKeyRequireGold);
    type.Field("formatKeyRequireGoldNotEnough", &UIGuildCreate::formatKeyRequireGoldNotEnough);
    type.Field("formatKeySimpleRequireGold", &UIGuildCreate::formatKeySimpleRequireGold);
    type.Field("inputFieldGuildName", &UIGuildCreate::inputFieldGuildName);
    type.Field("uiRequireItemAmounts", &UIGuildCreate::uiRequireItemAmounts);
    type.Field("uiRequireCurrencyAmounts", &UIGuildCreate::uiRequireCurrencyAmounts);
    type.Field("uiTextRequireGold", &UIGuildCreate::uiTextRequireGold);
    type.Field("uiTextSimpleRequireGold", &UIGuildCreate::uiTextSimpleRequireGold);
    type.Field("onGuildCreate", &UIGuildCreate::onGuildCreate);
    type.Operation("OnClickCreate", &UIGuildCreate::OnClickCreate);
}

void UIGuildCreate::OnEnable() {
    UIBase::OnEnable();
    const IPlayerCharacterData* player = GameInstance::PlayingCharacter();
    const SocialSystemSetting* setting =
        GameInstance::Singleton() ? GameInstance::Singleton()->GetSocialSystemSetting() : nullptr;
    const int32_t gold = player ? player->Gold() : 0;
    const int32_t required = setting ? setting->CreateGuildRequiredGold() : 0;
    // Exactly enough gold counts as enough: 500 owned against 500 required uses the normal format,
    // 499 the other. A missing player counts as 0 gold and a missing setting as a cost of 0.
    const UILocaleKeySetting& format = gold < required ? formatKeyRequireGoldNotEnough : formatKeyRequireGold;
    SetText(uiTextRequireGold, format.Format(Text::Number(gold, "N0"), Text::Number(required, "N0")));
    SetText(uiTextSimpleRequireGold, formatKeySimpleRequireGold.Format(Text::Number(required, "N0")));
    if (uiRequireItemAmounts && setting) {
        uiRequireItemAmounts->displayType = UIItemAmounts::DisplayType::Requirement;
        uiRequireItemAmounts->Show();
        uiRequireItemAmounts->SetData(setting->CreateGuildRequireItems());
    }
    if (uiRequireCurrencyAmounts && setting) {
        uiRequireCurrencyAmounts->displayType = UICurrencyAmounts::DisplayType::Requirement;
        uiRequireCurrencyAmounts->Show();
        uiRequireCurrencyAmounts->SetData(setting->CreateGuildRequireCurrencies());
    }
}

void UIGuildCreate::OnClickCreate() {
    const std::string name = inputFieldGuildName ? inputFieldGuildName->GetText() : "";
    // Locked before sending, so the name cannot be edited while its request is under way.
    if (inputFieldGuildName)
        inputFieldGuildName->SetInteractable(false);
    const bool sent = Requests::Send(
        &IClientGuildHandlers::RequestCreateGuild, {.guildName = name},
        [form = Ref(this)](const ResponseContext& context, AckResponseCode code,
                           const ResponseCreateGuildMessage& response) {
            // The form may be gone by the time the answer comes, so it is checked before each use.
            // The response is still passed on to ClientGuildActions without it.
            if (form && form->inputFieldGuildName)
                form->inputFieldGuildName->SetInteractable(true);
            ClientGuildActions::ResponseCreateGuild(context, code, response);
            // A true result means that the failure has been reported, and the form then stays open
            // with the typed name for another try.
            if (!GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(code, response.message) && form)
                form->CreateGuildCallback();
        });
    // A request that was not sent gets no answer to unlock the field, so it is unlocked here.
    if (!sent && inputFieldGuildName)
        inputFieldGuildName->SetInteractable(true);
}

void UIGuildCreate::CreateGuildCallback() {
    if (inputFieldGuildName)
        inputFieldGuildName->SetText("");
    // Raised before Hide, so listeners run while the form has not yet been told to close.
    onGuildCreate.Raise();
    Hide();
}

} // namespace Orvane
