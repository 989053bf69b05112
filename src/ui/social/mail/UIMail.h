#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "network/requests/MailMessages.h"
#include "network/requests/RequestRows.h"
#include "records/shared/Mail.h"
#include "ui/character/items/UICharacterItems.h"
#include "ui/character/sheet/UICharacterCurrencies.h"
#include "ui/shell/lists/UISelectionManager.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"
#include "ui/shell/wrappers/TextWrapper.h"
#include "ui/social/members/UINotificationBadge.h"

namespace Orvane {

class UIMailList;

/// One mail in the mailbox: who sent it, its title and when, and whether it was read.
class UIMailListEntry : public UISelectionEntry<MailListEntry> {
public:
    UILocaleKeySetting formatSenderName = UIFormatKeys::UI_FORMAT_MAIL_SENDER_NAME;
    UILocaleKeySetting formatTitle = UIFormatKeys::UI_FORMAT_MAIL_TITLE;
    UILocaleKeySetting formatSentDate = UIFormatKeys::UI_FORMAT_MAIL_SENT_DATE;
    Ref<TextWrapper> textSenderName;
    Ref<TextWrapper> textTitle;
    Ref<TextWrapper> textSentDate;
    std::vector<Ref<SceneObject>> readObjects;
    std::vector<Ref<SceneObject>> unreadObjects;

    static void Describe(TypeBuilder<UIMailListEntry>& type);

    /// Marks the entry read at once, before the list comes again.
    void SetIsRead();

protected:
    void UpdateData() override;
};

/// Keeps the one mail of the mailbox that is open.
class UIMailListSelectionManager : public UISelectionManagerOf<MailListEntry, UIMailListEntry> {};

using MailListEntryEvent = Event<const MailListEntry&>;
using UIMailListEntryEvent = Event<UIMailListEntry*>;

/// One mail, read whole: its text and what is attached, with the buttons to claim it and delete it.
class UIMail : public UIBase {
public:
    UILocaleKeySetting formatSenderName = UIFormatKeys::UI_FORMAT_MAIL_SENDER_NAME;
    UILocaleKeySetting formatTitle = UIFormatKeys::UI_FORMAT_MAIL_TITLE;
    UILocaleKeySetting formatContent = UIFormatKeys::UI_FORMAT_MAIL_CONTENT;
    UILocaleKeySetting formatGold = UIFormatKeys::UI_FORMAT_GOLD;
    UILocaleKeySetting formatCash = UIFormatKeys::UI_FORMAT_CASH;
    UILocaleKeySetting formatSentDate = UIFormatKeys::UI_FORMAT_MAIL_SENT_DATE;
    Ref<TextWrapper> textSenderName;
    Ref<TextWrapper> textTitle;
    Ref<TextWrapper> textContent;
    Ref<TextWrapper> textGold;
    Ref<SceneObject> textGoldRoot;
    Ref<TextWrapper> textCash;
    Ref<SceneObject> textCashRoot;
    Ref<TextWrapper> textSentDate;
    Ref<UICharacterCurrencies> uiCurrencies;
    /// The attached items. They are not in the bag, so the list must be of the type that allows no action.
    Ref<UICharacterItems> uiItems;
    std::vector<Ref<SceneObject>> hasGoldObjects;
    std::vector<Ref<SceneObject>> hasCashObjects;
    std::vector<Ref<SceneObject>> readObjects;
    std::vector<Ref<SceneObject>> unreadObjects;
    std::vector<Ref<SceneObject>> claimObjects;
    std::vector<Ref<SceneObject>> unclaimObjects;
    Event<> onReadMail;
    Event<> onClaimMailItems;
    Event<> onDeleteMail;
    /// The list that opened it.
    Ref<UIMailList> uiMailList;

    static void Describe(TypeBuilder<UIMail>& type);

    const std::string& MailId() const { return _mailId; }
    /// Reads that mail.
    void SetMailId(std::string mailId);
    /// The mail last read; null until an answer has come.
    const Mail* GetMail() const { return _mail ? &*_mail : nullptr; }

    void ReadMail();
    void OnClickClaimItems();
    void OnClickDelete();
    /// Null blanks the view.
    virtual void UpdateData(const Mail* mail);

private:
    std::string _mailId;
    std::optional<Mail> _mail;
};

/// The mailbox.
class UIMailList : public UIBase {
public:
    Ref<SceneObject> listEmptyObject;
    Ref<UIMail> uiDialog;
    Ref<UIMailListEntry> uiPrefab;
    Ref<SceneObject> uiContainer;
    /// Shown in place of the empty list while the server keeps no mail for anyone.
    Ref<SceneObject> serviceNotAvailableObject;
    Event<> onRefresh;
    Event<> onClaimAllMailsItems;
    Event<> onDeleteAllMails;
    /// Asks only for the mails that have not been read.
    bool onlyNewMails = false;

    static void Describe(TypeBuilder<UIMailList>& type);

    UIList& CacheList();
    UIMailListSelectionManager& CacheSelectionManager();

    /// Also recounts every mail badge.
    void Refresh();
    void OnClickClaimAll();
    void OnClickDeleteAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnDialogHide();
    virtual void OnSelect(UIMailListEntry* entry);
    virtual void OnDeselect(UIMailListEntry* entry);
    virtual void MailListCallback(AckResponseCode code, const ResponseMailListMessage& response);
    virtual void ClaimAllCallback();
    virtual void DeleteAllCallback();

private:
    /// Forgets the selection, then loads the mailbox again.
    void Reset();

    Ref<UIList> _cacheList;
    Ref<UIMailListSelectionManager> _cacheSelectionManager;
};

/// Writes a mail, with gold, to another player by name.
class UISendMail : public UIBase {
public:
    Ref<InputFieldWrapper> inputReceiverName;
    Ref<InputFieldWrapper> inputTitle;
    Ref<InputFieldWrapper> inputContent;
    Ref<InputFieldWrapper> inputGold;

    static void Describe(TypeBuilder<UISendMail>& type);

    std::string ReceiverName() const { return inputReceiverName ? inputReceiverName->GetText() : ""; }
    std::string Title() const { return inputTitle ? inputTitle->GetText() : ""; }
    std::string Content() const { return inputContent ? inputContent->GetText() : ""; }
    /// 0 for whatever does not read as a 32-bit whole number.
    int32_t Gold() const;

    void OnClickSend();

protected:
    void OnEnable() override;

private:
    void SetInteractable(bool interactable);
};

/// How many new mails wait.
class UIMailNotification : public UINotificationBadge {
public:
    static void Describe(TypeBuilder<UIMailNotification>& type);

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

} // namespace Orvane
