/*
 * Shows a player's mailbox, opens one mail at a time with its attachments, sends new mail and
 * counts the new ones on badges. Selecting a row makes the list hand that mail's id to its dialog,
 * which asks the server for the whole mail; claiming or deleting it there sends the list back for
 * fresh rows. Answers arrive later through callbacks, so these hold a Ref to their view and test
 * it before use, and the single-mail view also compares the mail id. The client's event hub hears
 * an answer before the view does. The list and its dialog can close each other, so the hide
 * handler has to be taken off while the list does the closing.
 */
#include "ui/social/mail/UIMail.h"

#include "core/GenericUtils.h"
#include "engine/widgets/text/Markup.h"
#include "gamedata/GameInstance.h"
#include "network/actions/ClientMailActions.h"
#include "network/actions/GameNetworkingReponseUtils.h"
#include "network/handlers/IClientMailHandlers.h"
#include "ui/shell/dialogs/UISceneGlobal.h"

#include <charconv>
#include <chrono>

namespace Orvane {
namespace {

// Turns the moment of sending into an age. Both times count seconds since the Unix epoch: a mail
// sent at 1000 and drawn at 1090 is formatted from 90. The age is worked out when the text is set
// and does not advance by itself afterwards.
std::string SentDate(const UILocaleKeySetting& format, int64_t sentTimestamp) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return format.Format(GenericUtils::GetPrettyDate(static_cast<double>(now.count() - sentTimestamp)));
}

// Without a scene dialog object the message is dropped, and the caller carries on as usual.
void ShowSuccess(UITextKeys text) {
    if (UISceneGlobal* dialogs = UISceneGlobal::Singleton()) {
        dialogs->ShowMessageDialog(LanguageManager::GetText(UITextKeys::UI_LABEL_SUCCESS),
                                   LanguageManager::GetText(text));
    }
}

/// Sends a mail request; the callback runs after the event hub has heard the answer.
template <class Request, class Response>
void Send(bool (IClientMailHandlers::*sender)(const Request&, ResponseCallback<Response>),
          const std::type_identity_t<Request>& request,
          void (*hook)(const ResponseContext&, AckResponseCode, const Response&),
          std::type_identity_t<std::function<void(AckResponseCode, const Response&)>> then) {
    // The type_identity_t parameters take no part in deduction: Request and Response come from the
    // member pointer and the hook, which lets callers pass a braced request and a plain lambda.
    // Without handlers nothing is sent, and neither hook nor callback runs.
    IClientMailHandlers* handlers = GameInstance::ClientMailHandlers;
    if (!handlers)
        return;
    (handlers->*sender)(request,
                        [hook, then](const ResponseContext& context, AckResponseCode code, const Response& response) {
                            hook(context, code, response);
                            then(code, response);
                        });
}

// The same for requests that carry no data. The lambda copies hook and callback, because the
// answer may come after this call has returned.
template <class Response>
void Send(bool (IClientMailHandlers::*sender)(ResponseCallback<Response>),
          void (*hook)(const ResponseContext&, AckResponseCode, const Response&),
          std::type_identity_t<std::function<void(AckResponseCode, const Response&)>> then) {
    IClientMailHandlers* handlers = GameInstance::ClientMailHandlers;
    if (!handlers)
        return;
    (handlers->*sender)([hook, then](const ResponseContext& context, AckResponseCode code, const Response& response) {
        hook(context, code, response);
        then(code, response);
    });
}

// True tells the caller to stop: the answer was dealt with as a failure.
bool Failed(AckResponseCode code, UITextKeys message) {
    return GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(code, message);
}

} // namespace

void UIMailListEntry::Describe(TypeBuilder<UIMailListEntry>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatSenderName", &UIMailListEntry::formatSenderName);
    type.Field("formatTitle", &UIMailListEntry::formatTitle);
    type.Field("formatSentDate", &UIMailListEntry::formatSentDate);
    type.Field("textSenderName", &UIMailListEntry::textSenderName);
    type.Field("textTitle", &UIMailListEntry::textTitle);
    type.Field("textSentDate", &UIMailListEntry::textSentDate);
    type.Field("readObjects", &UIMailListEntry::readObjects);
    type.Field("unreadObjects", &UIMailListEntry::unreadObjects);
}

// Works on a copy and hands it back through SetData, so the entry takes the change the same way as
// a row from the server. The server is not told here; it hears of the reading through the read
// request of the dialog.
void UIMailListEntry::SetIsRead() {
    MailListEntry entry = Data();
    entry.isRead = true;
    SetData(std::move(entry));
}

void UIMailListEntry::UpdateData() {
    const MailListEntry& mail = Data();
    // Sender name and title are text from outside the client, so their markup is escaped and shows
    // as plain characters instead of styling the label.
    SetText(textSenderName, formatSenderName.Format(Engine::EscapeMarkup(mail.senderName)));
    SetText(textTitle, formatTitle.Format(Engine::EscapeMarkup(mail.title)));
    SetText(textSentDate, SentDate(formatSentDate, mail.sentTimestamp));
    SetActive(readObjects, mail.isRead);
    SetActive(unreadObjects, !mail.isRead);
}

// The link back to the list is left out here because UIMailList::OnSelect sets it at run time.
void UIMail::Describe(TypeBuilder<UIMail>& type) {
    type.Base<UIBase>();
    type.Field("formatSenderName", &UIMail::formatSenderName);
    type.Field("formatTitle", &UIMail::formatTitle);
    type.Field("formatContent", &UIMail::formatContent);
    type.Field("formatGold", &UIMail::formatGold);
    type.Field("formatCash", &UIMail::formatCash);
    type.Field("formatSentDate", &UIMail::formatSentDate);
    type.Field("textSenderName", &UIMail::textSenderName);
    type.Field("textTitle", &UIMail::textTitle);
    type.Field("textContent", &UIMail::textContent);
    type.Field("textGold", &UIMail::textGold);
    type.Field("textGoldRoot", &UIMail::textGoldRoot);
    type.Field("textCash", &UIMail::textCash);
    type.Field("textCashRoot", &UIMail::textCashRoot);
    type.Field("textSentDate", &UIMail::textSentDate);
    type.Field("uiCurrencies", &UIMail::uiCurrencies);
    type.Field("uiItems", &UIMail::uiItems);
    type.Field("hasGoldObjects", &UIMail::hasGoldObjects);
    type.Field("hasCashObjects", &UIMail::hasCashObjects);
    type.Field("readObjects", &UIMail::readObjects);
    type.Field("unreadObjects", &UIMail::unreadObjects);
    type.Field("claimObjects", &UIMail::claimObjects);
    type.Field("unclaimObjects", &UIMail::unclaimObjects);
    type.Field("onReadMail", &UIMail::onReadMail);
    type.Field("onClaimMailItems", &UIMail::onClaimMailItems);
    type.Field("onDeleteMail", &UIMail::onDeleteMail);
    type.Operation("OnClickClaimItems", &UIMail::OnClickClaimItems);
    type.Operation("OnClickDelete", &UIMail::OnClickDelete);
}

// The id must be stored before reading: ReadMail sends the stored id and later compares the answer
// with it.
void UIMail::SetMailId(std::string mailId) {
    _mailId = std::move(mailId);
    ReadMail();
}

void UIMail::ReadMail() {
    // Blanks the view first, so the text of the previous mail is not on show while the answer is
    // under way.
    UpdateData(nullptr);
    Send(&IClientMailHandlers::RequestReadMail, {.id = _mailId}, &ClientMailActions::ResponseReadMail,
         [view = Ref(this), id = _mailId](AckResponseCode code, const ResponseReadMailMessage& response) {
             // An answer to a mail that is no longer the one on show would show the wrong mail.
             if (Failed(code, response.message) || !view || view->_mailId != id)
                 return;
             // The view keeps its own copy of the mail, since the response is only lent to the
             // callback. A later claim changes that copy and draws it again.
             view->_mail = response.mail;
             view->UpdateData(&*view->_mail);
             view->onReadMail.Raise();
         });
}

void UIMail::OnClickClaimItems() {
    Send(&IClientMailHandlers::RequestClaimMailItems, {.id = _mailId}, &ClientMailActions::ResponseClaimMailItems,
         [view = Ref(this), id = _mailId](AckResponseCode code, const ResponseClaimMailItemsMessage& response) {
             if (Failed(code, response.message))
                 return;
             // The claim has succeeded on the server whether or not the view still exists, so the
             // player is told before the view is tested.
             ShowSuccess(UITextKeys::UI_MAIL_CLAIMED);
             if (!view)
                 return;
             // If another mail was opened in the meantime the ids differ, and the mail now on show
             // must not be marked as claimed. Otherwise the flag is set locally and the view
             // redrawn without a second read.
             if (view->_mail && view->_mailId == id) {
                 view->_mail->isClaim = true;
                 view->UpdateData(&*view->_mail);
             }
             // The rows are out of date even if another mail is on show by now, so this does not
             // depend on the id.
             if (view->uiMailList)
                 view->uiMailList->Refresh();
             view->onClaimMailItems.Raise();
         });
}

void UIMail::OnClickDelete() {
    Send(&IClientMailHandlers::RequestDeleteMail, {.id = _mailId}, &ClientMailActions::ResponseDeleteMail,
         [view = Ref(this), id = _mailId](AckResponseCode code, const ResponseDeleteMailMessage& response) {
             if (Failed(code, response.message))
                 return;
             ShowSuccess(UITextKeys::UI_MAIL_DELETED);
             if (!view)
                 return;
             // Closes the dialog only if it still shows the deleted mail. If the player has moved
             // on to another, that one stays open.
             if (view->_mailId == id)
                 view->Hide();
             if (view->uiMailList)
                 view->uiMailList->Refresh();
             view->onDeleteMail.Raise();
         });
}

// Draws the whole view from one mail, or its blank state from null. Function arguments are
// evaluated even for a text that ends up hidden, so each expression below has to cope with null by
// itself.
void UIMail::UpdateData(const Mail* mail) {
    const std::string unknown = LanguageManager::GetUnknowTitle();
    ShowText(textSenderName, mail != nullptr,
             formatSenderName.Format(mail ? Engine::EscapeMarkup(mail->senderName) : unknown));
    ShowText(textTitle, mail != nullptr, formatTitle.Format(mail ? Engine::EscapeMarkup(mail->title) : unknown));
    ShowText(textContent, mail != nullptr, formatContent.Format(mail ? Engine::EscapeMarkup(mail->content) : ""));
    // Zero counts as nothing attached: a mail with 0 gold and 5 cash hides the gold root and shows
    // the cash root.
    const bool hasGold = mail && mail->gold != 0;
    const bool hasCash = mail && mail->cash != 0;
    SetActive(textGoldRoot, hasGold);
    ShowText(textGold, hasGold, formatGold.Format(Text::Number(mail ? mail->gold : 0, "N0")));
    SetActive(textCashRoot, hasCash);
    ShowText(textCash, hasCash, formatCash.Format(Text::Number(mail ? mail->cash : 0, "N0")));
    if (uiCurrencies) {
        if (mail && !mail->currencies.empty()) {
            // Set ahead of UpdateData, so that the currencies are already marked as not belonging
            // to the character when they are filled in.
            uiCurrencies->SetNotForOwningCharacter(true);
            uiCurrencies->UpdateData(GameInstance::PlayingCharacter(), mail->currencies);
            uiCurrencies->Show();
        } else {
            uiCurrencies->Hide();
        }
    }
    if (uiItems) {
        if (mail && !mail->items.empty()) {
            // The attachments are no slots of the bag, whatever their index.
            uiItems->inventoryType = InventoryType::Unknow;
            uiItems->UpdateData(GameInstance::PlayingCharacter(), mail->items);
            uiItems->Show();
        } else {
            uiItems->Hide();
        }
    }
    ShowText(textSentDate, mail != nullptr, mail ? SentDate(formatSentDate, mail->sentTimestamp) : "");
    SetActive(hasGoldObjects, hasGold);
    SetActive(hasCashObjects, hasCash);
    SetActive(readObjects, mail && mail->isRead);
    // Null counts as unread, so a blank view shows the unread objects and not the read ones.
    SetActive(unreadObjects, !mail || !mail->isRead);
    // Claim and unclaim objects are not plain opposites. With something to claim, isClaim picks
    // one group; with nothing to claim, or with null, both groups stay hidden.
    SetActive(claimObjects, mail && mail->HaveItemsToClaim() && mail->isClaim);
    SetActive(unclaimObjects, mail && mail->HaveItemsToClaim() && !mail->isClaim);
}

void UIMailList::Describe(TypeBuilder<UIMailList>& type) {
    type.Base<UIBase>();
    type.Field("listEmptyObject", &UIMailList::listEmptyObject);
    type.Field("uiDialog", &UIMailList::uiDialog);
    type.Field("uiPrefab", &UIMailList::uiPrefab);
    type.Field("uiContainer", &UIMailList::uiContainer);
    type.Field("serviceNotAvailableObject", &UIMailList::serviceNotAvailableObject);
    type.Field("onRefresh", &UIMailList::onRefresh);
    type.Field("onClaimAllMailsItems", &UIMailList::onClaimAllMailsItems);
    type.Field("onDeleteAllMails", &UIMailList::onDeleteAllMails);
    type.Field("onlyNewMails", &UIMailList::onlyNewMails);
    type.Operation("Refresh", &UIMailList::Refresh);
    type.Operation("OnClickClaimAll", &UIMailList::OnClickClaimAll);
    type.Operation("OnClickDeleteAll", &UIMailList::OnClickDeleteAll);
}

// Builds the list component on first use and keeps it. Prefab and container are copied at that
// moment only, so changing either field later does not reach the list.
UIList& UIMailList::CacheList() {
    if (!_cacheList) {
        _cacheList = Owner().AddComponent<UIList>();
        _cacheList->uiPrefab = uiPrefab ? &uiPrefab->Owner() : nullptr;
        _cacheList->uiContainer = uiContainer;
    }
    return *_cacheList;
}

// Prefers a manager already placed on the object and adds one only if there is none. The mode is
// set on each call, so a different mode configured on that component does not last.
UIMailListSelectionManager& UIMailList::CacheSelectionManager() {
    if (!_cacheSelectionManager) {
        _cacheSelectionManager = GetComponent<UIMailListSelectionManager>();
        if (!_cacheSelectionManager)
            _cacheSelectionManager = Owner().AddComponent<UIMailListSelectionManager>();
    }
    _cacheSelectionManager->selectionMode = UISelectionMode::Toggle;
    return *_cacheSelectionManager;
}

void UIMailList::OnEnable() {
    UIBase::OnEnable();
    UIMailListSelectionManager& manager = CacheSelectionManager();
    // Removing before adding keeps each handler registered once. OnDisable leaves the two
    // selection handlers in place, so a plain Add on the next enable would make one click run
    // OnSelect twice.
    manager.eventOnSelect.Remove(this, &UIMailList::OnSelect);
    manager.eventOnSelect.Add(this, &UIMailList::OnSelect);
    manager.eventOnDeselect.Remove(this, &UIMailList::OnDeselect);
    manager.eventOnDeselect.Add(this, &UIMailList::OnDeselect);
    if (uiDialog) {
        uiDialog->onHide.Remove(this, &UIMailList::OnDialogHide);
        uiDialog->onHide.Add(this, &UIMailList::OnDialogHide);
    }
    Refresh();
}

// The hide handler goes first, so that the dialog closing along with the selection does not call
// back into the list.
void UIMailList::OnDisable() {
    if (uiDialog)
        uiDialog->onHide.Remove(this, &UIMailList::OnDialogHide);
    CacheSelectionManager().DeselectSelectedUI();
}

// Asks for the rows without waiting for them; MailListCallback fills the list when they come. The
// badges are recounted even without handlers, in which case they drop to zero.
void UIMailList::Refresh() {
    if (IClientMailHandlers* handlers = GameInstance::ClientMailHandlers) {
        handlers->RequestMailList({.onlyNewMails = onlyNewMails},
                                  [list = Ref(this)](const ResponseContext& context, AckResponseCode code,
                                                     const ResponseMailListMessage& response) {
                                      ClientMailActions::ResponseMailList(context, code, response);
                                      if (list)
                                          list->MailListCallback(code, response);
                                  });
    }
    for (UIMailNotification* badge : World::FindAll<UIMailNotification>())
        badge->Refresh();
}

void UIMailList::MailListCallback(AckResponseCode code, const ResponseMailListMessage& response) {
    UIMailListSelectionManager& manager = CacheSelectionManager();
    // The id is copied out before the selection is cleared, so that the same mail can be found
    // among the new rows.
    const std::string selectedId = manager.SelectedUI() ? manager.SelectedUI()->Data().id : "";
    manager.DeselectSelectedUI();
    manager.Clear();
    // A server that keeps no mail says so in the list itself, not as an empty mailbox nor in a dialog.
    const bool unavailable = code == AckResponseCode::Unimplemented;
    SetActive(serviceNotAvailableObject, unavailable);
    // If the service is unavailable but no object exists to say so, the empty-list object stands
    // in for it. In the other cases it is shown for now, and the row count settles it below.
    SetActive(listEmptyObject, !unavailable || !serviceNotAvailableObject);
    // On these two codes there are no rows to draw, and onRefresh is not raised.
    if (code == AckResponseCode::Timeout || unavailable)
        return;
    CacheList().Generate(response.mails, [&](int index, const MailListEntry& mail, SceneObject* object) {
        UIMailListEntry* entry = object ? object->GetComponent<UIMailListEntry>() : nullptr;
        if (!entry)
            return;
        entry->SetData(mail);
        entry->Show();
        // The entry joins the manager before it may be clicked, so that the manager knows it when
        // the selection arrives.
        manager.Add(entry);
        // The first row is clicked in any case, the earlier selection as well when it turns up
        // again. With rows a, b, c and b selected before, a is clicked and then b. A click leads
        // to OnSelect, so a refresh also opens a mail.
        if (index == 0 || mail.id == selectedId)
            entry->OnClickSelect();
    });
    SetActive(listEmptyObject, response.mails.empty());
    onRefresh.Raise();
}

void UIMailList::OnSelect(UIMailListEntry* entry) {
    if (!uiDialog || !entry)
        return;
    // The link has to be set before the mail can be claimed or deleted, since the dialog refreshes
    // the list through it. The row is marked read without waiting for the server's answer.
    uiDialog->uiMailList = this;
    uiDialog->SetMailId(entry->Data().id);
    uiDialog->Show();
    entry->SetIsRead();
}

void UIMailList::OnDeselect(UIMailListEntry*) {
    if (!uiDialog)
        return;
    // Hiding the dialog would otherwise run OnDialogHide, which deselects again while a
    // deselection is already under way. The handler is put back afterwards for when the player
    // closes the dialog.
    uiDialog->onHide.Remove(this, &UIMailList::OnDialogHide);
    uiDialog->Hide();
    uiDialog->onHide.Add(this, &UIMailList::OnDialogHide);
}

// Runs when the dialog is closed from its own side, so that no row stays selected without its mail
// on show.
void UIMailList::OnDialogHide() {
    CacheSelectionManager().DeselectSelectedUI();
}

// Dropping the selection before the request means that MailListCallback has no earlier mail to
// return to, and starts again from the first row.
void UIMailList::Reset() {
    CacheSelectionManager().DeselectSelectedUI();
    CacheSelectionManager().Clear();
    Refresh();
}

void UIMailList::OnClickClaimAll() {
    Send(&IClientMailHandlers::RequestClaimAllMailsItems, &ClientMailActions::ResponseClaimAllMailsItems,
         [list = Ref(this)](AckResponseCode, const ResponseClaimAllMailsItemsMessage&) {
             if (list)
                 list->ClaimAllCallback();
         });
}

void UIMailList::OnClickDeleteAll() {
    Send(&IClientMailHandlers::RequestDeleteAllMails, &ClientMailActions::ResponseDeleteAllMails,
         [list = Ref(this)](AckResponseCode, const ResponseDeleteAllMailsMessage&) {
             if (list)
                 list->DeleteAllCallback();
         });
}

// Reset only sends the request for the list, so listeners of the event cannot count on the new
// rows being there yet.
void UIMailList::ClaimAllCallback() {
    Reset();
    onClaimAllMailsItems.Raise();
}

void UIMailList::DeleteAllCallback() {
    Reset();
    onDeleteAllMails.Raise();
}

void UISendMail::Describe(TypeBuilder<UISendMail>& type) {
    type.Base<UIBase>();
    type.Field("inputReceiverName", &UISendMail::inputReceiverName);
    type.Field("inputTitle", &UISendMail::inputTitle);
    type.Field("inputContent", &UISendMail::inputContent);
    type.Field("inputGold", &UISendMail::inputGold);
    type.Operation("OnClickSend", &UISendMail::OnClickSend);
}

int32_t UISendMail::Gold() const {
    const std::string text = inputGold ? inputGold->GetText() : "";
    int32_t gold = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), gold);
    // The number must fill the whole text. "250" gives 250, while "12a" stops before the end, an
    // empty field has no digits and "3000000000" exceeds 32 bits: these three give 0.
    return error == std::errc() && end == text.data() + text.size() ? gold : 0;
}

void UISendMail::SetInteractable(bool interactable) {
    // A form need not have all four fields; missing ones are skipped.
    for (InputFieldWrapper* field : {inputReceiverName.Get(), inputTitle.Get(), inputContent.Get(), inputGold.Get()}) {
        if (field)
            field->SetInteractable(interactable);
    }
}

// Each opening starts from an empty form, so a draft does not survive closing it.
void UISendMail::OnEnable() {
    UIBase::OnEnable();
    for (InputFieldWrapper* field : {inputReceiverName.Get(), inputTitle.Get(), inputContent.Get()}) {
        if (field)
            field->SetText("");
    }
    if (inputGold) {
        inputGold->SetText("0");
        inputGold->SetContentType(ContentType::IntegerNumber);
    }
}

void UISendMail::OnClickSend() {
    // The fields stay locked while the request is under way. Their texts are read into the request
    // right here.
    SetInteractable(false);
    Send(&IClientMailHandlers::RequestSendMail,
         {.receiverName = ReceiverName(), .title = Title(), .content = Content(), .gold = Gold()},
         &ClientMailActions::ResponseSendMail,
         [form = Ref(this)](AckResponseCode code, const ResponseSendMailMessage& response) {
             // Unlocks before looking at the result: after a failure the form stays open with its
             // texts, ready to be corrected and sent again.
             if (form)
                 form->SetInteractable(true);
             if (Failed(code, response.message))
                 return;
             ShowSuccess(UITextKeys::UI_MAIL_SENT);
             if (form)
                 form->Hide();
         });
}

void UIMailNotification::Describe(TypeBuilder<UIMailNotification>& type) {
    type.Base<UINotificationBadge>();
    type.Operation("Refresh", &UIMailNotification::Refresh);
}

void UIMailNotification::Refresh() {
    // Send would simply do nothing without handlers and leave the old number standing, so the
    // badge is set to zero here.
    if (!GameInstance::ClientMailHandlers) {
        SetNotificationCount(0);
        return;
    }
    Send(&IClientMailHandlers::RequestMailNotification, &ClientMailActions::ResponseMailNotification,
         [badge = Ref(this)](AckResponseCode, const ResponseMailNotificationMessage& response) {
             if (badge)
                 badge->SetNotificationCount(response.notificationCount);
         });
}

} // namespace Orvane
