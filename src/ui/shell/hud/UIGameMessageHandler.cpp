/*
 * Turns game messages and reward notices into lines in a container for as long as the component is
 * enabled. Each handler picks a template, has AddMessage clone it and schedule its removal, then
 * writes the text into the clone. OnCreate fills in the missing reward templates, so it has to run
 * before the first notice. Game messages also pass a repeat filter, which reward notices do not.
 */
#include "ui/shell/hud/UIGameMessageHandler.h"

#include "gamedata/GameInstance.h"
#include "gamedata/characters/Currency.h"
#include "gamedata/items/BaseItem.h"
#include "network/actions/ClientGenericActions.h"

namespace Orvane {

void UIGameMessageHandler::Describe(TypeBuilder<UIGameMessageHandler>& type) {
    using Self = UIGameMessageHandler;
    type.Field("formatKeyRewardExp", &Self::formatKeyRewardExp);
    type.Field("formatKeyRewardGold", &Self::formatKeyRewardGold);
    type.Field("formatKeyRewardItem", &Self::formatKeyRewardItem);
    type.Field("formatKeyRewardCurrency", &Self::formatKeyRewardCurrency);
    type.Field("messagePrefab", &Self::messagePrefab);
    type.Field("rewardExpPrefab", &Self::rewardExpPrefab);
    type.Field("rewardGoldPrefab", &Self::rewardGoldPrefab);
    type.Field("rewardItemPrefab", &Self::rewardItemPrefab);
    type.Field("rewardCurrencyPrefab", &Self::rewardCurrencyPrefab);
    type.Field("errorMessageColor", &Self::errorMessageColor);
    type.Field("messageContainer", &Self::messageContainer);
    type.Field("visibleDuration", &Self::visibleDuration);
}

void UIGameMessageHandler::OnCreate() {
    // The loop goes over pointers to the fields, so the fallback lands in the fields themselves
    // and not in copies.
    for (Ref<TextWrapper>* prefab : {&rewardExpPrefab, &rewardGoldPrefab, &rewardItemPrefab, &rewardCurrencyPrefab}) {
        if (!*prefab)
            *prefab = messagePrefab;
    }
}

void UIGameMessageHandler::OnEnable() {
    ClientGenericActions::onClientReceiveGameMessage.Add(this, &UIGameMessageHandler::OnReceiveGameMessage);
    ClientGenericActions::onNotifyRewardExp.Add(this, &UIGameMessageHandler::OnNotifyRewardExp);
    ClientGenericActions::onNotifyRewardGold.Add(this, &UIGameMessageHandler::OnNotifyRewardGold);
    ClientGenericActions::onNotifyRewardItem.Add(this, &UIGameMessageHandler::OnNotifyRewardItem);
    ClientGenericActions::onNotifyRewardCurrency.Add(this, &UIGameMessageHandler::OnNotifyRewardCurrency);
}

void UIGameMessageHandler::OnDisable() {
    // Undoes the registrations of OnEnable. Without this, enabling the component again would
    // register it twice and each notice would add two lines.
    ClientGenericActions::onClientReceiveGameMessage.RemoveAll(this);
    ClientGenericActions::onNotifyRewardExp.RemoveAll(this);
    ClientGenericActions::onNotifyRewardGold.RemoveAll(this);
    ClientGenericActions::onNotifyRewardItem.RemoveAll(this);
    ClientGenericActions::onNotifyRewardCurrency.RemoveAll(this);
}

TextWrapper* UIGameMessageHandler::AddMessage(const TextWrapper* prefab) {
    if (!prefab)
        return nullptr;
    TextWrapper* line = Instantiate(*prefab, messageContainer.Get());
    line->Owner().SetLocalPose({}, {}, Vector3(1));
    // Lets a line show even when its template is kept inactive.
    line->Owner().SetActive(true);
    Destroy(&line->Owner(), visibleDuration);
    return line;
}

void UIGameMessageHandler::OnReceiveGameMessage(UITextKeys message) {
    // With a duration of 3, a message shown at 10 is dropped at 12 and shown again at 13. A
    // dropped repeat does not restart the wait, since the time is stored further down. Just the
    // latest message is remembered, so A, B, A in quick succession gives three lines.
    if (!messagePrefab || (message == _lastMessage && Time::UnscaledNow() - _lastMessagedTime < visibleDuration))
        return;
    _lastMessage = message;
    _lastMessagedTime = Time::UnscaledNow();
    TextWrapper* line = AddMessage(messagePrefab);
    // The color depends on the enumerator's name, so an error message has to keep the UI_ERROR
    // prefix to stand out.
    if (EnumName(message).starts_with("UI_ERROR"))
        line->SetColor(errorMessageColor);
    line->SetText(LanguageManager::GetText(message));
}

void UIGameMessageHandler::OnNotifyRewardExp(RewardGivenType givenType, int32_t exp) {
    SetText(AddMessage(rewardExpPrefab), formatKeyRewardExp.Format(exp));
}

void UIGameMessageHandler::OnNotifyRewardGold(RewardGivenType givenType, int32_t gold) {
    SetText(AddMessage(rewardGoldPrefab), formatKeyRewardGold.Format(gold));
}

void UIGameMessageHandler::OnNotifyRewardItem(RewardGivenType givenType, int32_t dataId, int32_t amount) {
    // The lookup comes before AddMessage, so an unknown id leaves no blank line behind.
    if (const BaseItem* item = ValueOr(GameInstance::Items, dataId))
        SetText(AddMessage(rewardItemPrefab), formatKeyRewardItem.Format(item->Title(), amount));
}

void UIGameMessageHandler::OnNotifyRewardCurrency(RewardGivenType givenType, int32_t dataId, int32_t amount) {
    if (const Currency* currency = ValueOr(GameInstance::Currencies, dataId))
        SetText(AddMessage(rewardCurrencyPrefab), formatKeyRewardCurrency.Format(currency->Title(), amount));
}

} // namespace Orvane
