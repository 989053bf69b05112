/*
 * Asks the player for an amount of gold and sends it as a deposit or withdrawal request for the
 * account's or the guild's bank. A click opens an input dialog, whose answer goes to the confirm
 * method of the concrete bank; that method picks the request and the response hook and hands both
 * to one shared sender. No balance is changed here: the label is rebuilt from the current player
 * or guild data on each update.
 */
#include "ui/social/bank/UIBank.h"

#include "gamedata/GameInstance.h"
#include "network/actions/ClientBankActions.h"
#include "network/handlers/IClientBankHandlers.h"
#include "network/social/GuildData.h"
#include "records/IPlayerCharacterData.h"
#include "ui/shell/dialogs/UISceneGlobal.h"

namespace Orvane {
namespace {

// Without a scene dialog object nothing is asked and onConfirm is dropped, so the click has no
// effect.
void AskForGold(UITextKeys title, UITextKeys description, std::function<void(int32_t)> onConfirm) {
    if (UISceneGlobal* dialogs = UISceneGlobal::Singleton()) {
        dialogs->ShowInputDialog(LanguageManager::GetText(title), LanguageManager::GetText(description),
                                 IntegerPrompt{.onConfirm = std::move(onConfirm), .minAmount = 0, .defaultAmount = 0});
    }
}

// Request and Response are deduced from the handler method, so a hook of another response type
// does not compile. Request must be an aggregate with a gold member: an amount of 250 travels as
// {.gold = 250}.
template <class Request, class Response>
void SendGold(bool (IClientBankHandlers::*sender)(const Request&, ResponseCallback<Response>), int32_t gold,
              void (*hook)(const ResponseContext&, AckResponseCode, const Response&)) {
    if (IClientBankHandlers* handlers = GameInstance::ClientBankHandlers)
        (handlers->*sender)({.gold = gold}, hook);
}

} // namespace

void UIBaseBank::Describe(TypeBuilder<UIBaseBank>& type) {
    type.Base<UIBase>();
    type.Field("formatKeyAmount", &UIBaseBank::formatKeyAmount);
    type.Field("uiTextAmount", &UIBaseBank::uiTextAmount);
    type.Operation("OnClickDeposit", &UIBaseBank::OnClickDeposit);
    type.Operation("OnClickWithdraw", &UIBaseBank::OnClickWithdraw);
}

void UIBaseBank::OnClickDeposit() {
    AskForGold(UITextKeys::UI_BANK_DEPOSIT, UITextKeys::UI_BANK_DEPOSIT_DESCRIPTION,
               [bank = Ref(this)](int32_t amount) {
                   // The answer comes after this method has returned, when the panel may be gone,
                   // so the callback holds a Ref and tests it instead of keeping a bare this.
                   if (bank)
                       bank->OnDepositConfirm(amount);
               });
}

void UIBaseBank::OnClickWithdraw() {
    AskForGold(UITextKeys::UI_BANK_WITHDRAW, UITextKeys::UI_BANK_WITHDRAW_DESCRIPTION,
               [bank = Ref(this)](int32_t amount) {
                   if (bank)
                       bank->OnWithdrawConfirm(amount);
               });
}

void UIBaseBank::Update() {
    SetText(uiTextAmount, formatKeyAmount.Format(Text::Number(GetAmount(), "N0")));
}

void UIPlayerBank::OnDepositConfirm(int32_t amount) {
    SendGold(&IClientBankHandlers::RequestDepositUserGold, amount, &ClientBankActions::ResponseDepositUserGold);
}

void UIPlayerBank::OnWithdrawConfirm(int32_t amount) {
    SendGold(&IClientBankHandlers::RequestWithdrawUserGold, amount, &ClientBankActions::ResponseWithdrawUserGold);
}

int32_t UIPlayerBank::GetAmount() const {
    const IPlayerCharacterData* player = GameInstance::PlayingCharacter();
    return player ? player->UserGold() : 0;
}

void UIGuildBank::OnDepositConfirm(int32_t amount) {
    SendGold(&IClientBankHandlers::RequestDepositGuildGold, amount, &ClientBankActions::ResponseDepositGuildGold);
}

void UIGuildBank::OnWithdrawConfirm(int32_t amount) {
    SendGold(&IClientBankHandlers::RequestWithdrawGuildGold, amount, &ClientBankActions::ResponseWithdrawGuildGold);
}

// Without a joined guild the amount is 0, so the label still has a number to show.
int32_t UIGuildBank::GetAmount() const {
    return GameInstance::JoinedGuild ? GameInstance::JoinedGuild->gold : 0;
}

} // namespace Orvane
