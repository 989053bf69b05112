/*
 * Lets the player search for guilds and ask to join one, and handles the requests, settings and
 * invitations around joining. Enabling the guild list starts a search whose answer rebuilds the
 * entries, and selecting an entry opens a shared dialog on the same data. Selection and dialog are
 * tied both ways: closing the dialog deselects the entry, and deselecting closes the dialog. The
 * request list reloads after each accepted or declined request and has the notification badges
 * reload as well. The small updaters each send the current value of one widget to the server.
 */
#include "ui/social/guild/joining/UIGuildList.h"

#include "engine/widgets/text/Markup.h"
#include "gamedata/GameInstance.h"
#include "network/actions/ClientGuildActions.h"
#include "network/handlers/IClientGuildHandlers.h"
#include "network/social/GuildOptions.h"
#include "ui/social/Requests.h"
#include "ui/social/guild/joining/UIGuildInvitation.h"

namespace Orvane {

void UIGuildListEntry::Describe(TypeBuilder<UIGuildListEntry>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyGuildName", &UIGuildListEntry::formatKeyGuildName);
    type.Field("formatKeyLevel", &UIGuildListEntry::formatKeyLevel);
    type.Field("formatKeyMessage", &UIGuildListEntry::formatKeyMessage);
    type.Field("formatKeyScore", &UIGuildListEntry::formatKeyScore);
    type.Field("formatKeyRank", &UIGuildListEntry::formatKeyRank);
    type.Field("formatKeyMemberAmount", &UIGuildListEntry::formatKeyMemberAmount);
    type.Field("uiGuildIcon", &UIGuildListEntry::uiGuildIcon);
    type.Field("textGuildName", &UIGuildListEntry::textGuildName);
    type.Field("textLevel", &UIGuildListEntry::textLevel);
    type.Field("textMessage", &UIGuildListEntry::textMessage);
    type.Field("textScore", &UIGuildListEntry::textScore);
    type.Field("textRank", &UIGuildListEntry::textRank);
    type.Field("textMemberAmount", &UIGuildListEntry::textMemberAmount);
    type.Field("autoAcceptRequestsObjects", &UIGuildListEntry::autoAcceptRequestsObjects);
    type.Field("notAutoAcceptRequestsObjects", &UIGuildListEntry::notAutoAcceptRequestsObjects);
    type.Field("onGuildRequested", &UIGuildListEntry::onGuildRequested);
    type.Operation("OnClickSendGuildRequest", &UIGuildListEntry::OnClickSendGuildRequest);
}

void UIGuildListEntry::UpdateData() {
    const GuildListEntry& guild = Data();
    // The icon id is stored inside the guild's options JSON, which is parsed only when there is an
    // icon widget to receive it.
    if (uiGuildIcon)
        uiGuildIcon->SetDataByDataId(GuildOptions::FromJson(guild.options).iconDataId);
    // The guild name and message are free text, so markup in them is escaped to keep it from
    // changing how the label is drawn.
    SetText(textGuildName, formatKeyGuildName.Format(Engine::EscapeMarkup(guild.guildName)));
    SetText(textLevel, formatKeyLevel.Format(Text::Number(guild.level, "N0")));
    SetText(textScore, formatKeyScore.Format(Text::Number(guild.score, "N0")));
    SetText(textRank, formatKeyRank.Format(Text::Number(guild.rank, "N0")));
    SetText(textMessage, formatKeyMessage.Format(Engine::EscapeMarkup(guild.guildMessage)));
    SetText(textMemberAmount, formatKeyMemberAmount.Format(Text::Number(guild.currentMembers, "N0"),
                                                           Text::Number(guild.maxMembers, "N0")));
    SetActive(autoAcceptRequestsObjects, guild.autoAcceptRequests);
    SetActive(notAutoAcceptRequestsObjects, !guild.autoAcceptRequests);
}

void UIGuildListEntry::OnClickSendGuildRequest() {
    // The guild id is copied when the button is clicked, so the request still names the guild that
    // the player was asked about if this entry gets other data while the confirmation is open.
    // onGuildRequested is raised from the server's answer, not from the click.
    Requests::Confirm(UITextKeys::UI_GUILD_REQUEST, UITextKeys::UI_GUILD_REQUEST_DESCRIPTION, Data().guildName,
                      [entry = Ref(this), guildId = Data().id] {
                          Requests::Send(
                              &IClientGuildHandlers::RequestSendGuildRequest, {.guildId = guildId},
                              Requests::Answered(entry.Get(), &ClientGuildActions::ResponseSendGuildRequest,
                                                 [](UIGuildListEntry& sender) { sender.onGuildRequested.Raise(); }));
                      });
}

void UIGuildList::Describe(TypeBuilder<UIGuildList>& type) {
    type.Base<UIBase>();
    type.Field("listEmptyObject", &UIGuildList::listEmptyObject);
    type.Field("uiDialog", &UIGuildList::uiDialog);
    type.Field("uiPrefab", &UIGuildList::uiPrefab);
    type.Field("uiContainer", &UIGuildList::uiContainer);
    type.Field("inputFind", &UIGuildList::inputFind);
    type.Field("serviceNotAvailableObject", &UIGuildList::serviceNotAvailableObject);
    type.Field("fieldOptions", &UIGuildList::fieldOptions);
    type.Operation("OnClickFind", &UIGuildList::OnClickFind);
    type.Operation("OnClickRefresh", &UIGuildList::OnClickRefresh);
}

// Creates the list component on first use and hands it the prefab and container at that moment.
// Both must be set before the first call, since later changes to these fields are not passed on.
UIList& UIGuildList::CacheList() {
    if (!_cacheList) {
        _cacheList = Owner().AddComponent<UIList>();
        _cacheList->uiPrefab = uiPrefab ? &uiPrefab->Owner() : nullptr;
        _cacheList->uiContainer = uiContainer;
    }
    return *_cacheList;
}

// Prefers a manager already on this object and adds one only if there is none, so the reference
// returned is never null.
UIGuildListSelectionManager& UIGuildList::CacheSelectionManager() {
    if (!_cacheSelectionManager) {
        _cacheSelectionManager = GetComponent<UIGuildListSelectionManager>();
        if (!_cacheSelectionManager)
            _cacheSelectionManager = Owner().AddComponent<UIGuildListSelectionManager>();
    }
    // Set on every call, which overrides any mode configured on an existing component. The single
    // dialog can show only one guild at a time.
    _cacheSelectionManager->selectionMode = UISelectionMode::SelectSingle;
    return *_cacheSelectionManager;
}

void UIGuildList::OnEnable() {
    UIBase::OnEnable();
    UIGuildListSelectionManager& manager = CacheSelectionManager();
    // OnDisable leaves the selection handlers registered, so each is removed before it is added.
    // Without this, every re-enabling would add another copy and one selection would be handled
    // several times.
    manager.eventOnSelect.Remove(this, &UIGuildList::OnSelect);
    manager.eventOnSelect.Add(this, &UIGuildList::OnSelect);
    manager.eventOnDeselect.Remove(this, &UIGuildList::OnDeselect);
    manager.eventOnDeselect.Add(this, &UIGuildList::OnDeselect);
    if (uiDialog) {
        uiDialog->onHide.Remove(this, &UIGuildList::OnDialogHide);
        uiDialog->onHide.Add(this, &UIGuildList::OnDialogHide);
    }
    // Clears the text before searching, so reopening the list does not repeat the last search by
    // name.
    if (inputFind)
        inputFind->SetText("");
    OnClickFind();
}

void UIGuildList::OnDisable() {
    if (uiDialog)
        uiDialog->onHide.Remove(this, &UIGuildList::OnDialogHide);
    // If an entry is selected, this leads to OnDeselect, which closes the dialog together with the
    // list.
    CacheSelectionManager().DeselectSelectedUI();
}

// Without a search field the name sent is empty, so the list also works without one. The answer
// reaches UpdateFoundGuildsUIs, or ShowServiceNotAvailable if the server lacks the service.
void UIGuildList::OnClickFind() {
    Requests::Send(
        &IClientGuildHandlers::RequestFindGuilds,
        {.guildName = inputFind ? inputFind->GetText() : "", .skip = 0, .take = 0, .fieldOptions = fieldOptions},
        // A failed search keeps the list; only a server without the service says so, in the list.
        Requests::Listed(
            this, &ClientGuildActions::ResponseFindGuilds,
            [](UIGuildList& list, const ResponseFindGuildsMessage& response) {
                list.UpdateFoundGuildsUIs(response.guilds);
            },
            &UIGuildList::ShowServiceNotAvailable, Requests::Failure::IsQuiet));
}

void UIGuildList::ShowServiceNotAvailable(bool unavailable) {
    SetActive(serviceNotAvailableObject, unavailable);
    // When the service is available only the notice is switched off; the entries are left to the
    // search result.
    if (!unavailable)
        return;
    CacheSelectionManager().DeselectSelectedUI();
    UpdateFoundGuildsUIs({});
    // Must follow UpdateFoundGuildsUIs, which has just switched the empty-list note on. The note
    // is hidden again if there is a notice to show in its place, and stays as the only sign if
    // there is none.
    SetActive(listEmptyObject, !serviceNotAvailableObject);
}

void UIGuildList::OnClickRefresh() {
    if (inputFind)
        inputFind->SetText("");
    OnClickFind();
}

// Replaces the entries with the given guilds, using the guild id as each entry's key. An empty
// span clears the list and shows the empty-list note.
void UIGuildList::UpdateFoundGuildsUIs(std::span<const GuildListEntry> foundGuilds) {
    CacheSelectionManager().Rebuild(
        CacheList(), foundGuilds,
        [](int, const GuildListEntry& guild, UIGuildListEntry& entry) { entry.SetData(guild); },
        [](const GuildListEntry& guild) { return guild.id; });
    SetActive(listEmptyObject, foundGuilds.empty());
}

// The dialog is optional; without one, an entry can still be selected but nothing opens.
void UIGuildList::OnSelect(UIGuildListEntry* ui) {
    if (!uiDialog)
        return;
    uiDialog->SetData(ui->Data());
    uiDialog->Show();
}

void UIGuildList::OnDeselect(UIGuildListEntry*) {
    if (!uiDialog)
        return;
    // Hiding the dialog would otherwise call OnDialogHide, which would start a second deselection
    // in the middle of this one. The handler is put back afterwards so that the player closing the
    // dialog still deselects the entry.
    uiDialog->onHide.Remove(this, &UIGuildList::OnDialogHide);
    uiDialog->Hide();
    uiDialog->onHide.Add(this, &UIGuildList::OnDialogHide);
}

// Runs when the dialog is closed by something other than OnDeselect, and keeps the entry from
// staying selected with no dialog open.
void UIGuildList::OnDialogHide() {
    CacheSelectionManager().DeselectSelectedUI();
}

void UIGuildRequest::Describe(TypeBuilder<UIGuildRequest>& type) {
    type.Base<UISocialGroupOf<UISocialCharacter>>();
    type.Operation("Refresh", &UIGuildRequest::Refresh);
}

void UIGuildRequest::OnEnable() {
    UISocialGroupOf::OnEnable();
    // Accepting and declining both change the pending requests, so both lead to a reload. Removing
    // first keeps one registration however often this is enabled.
    for (Event<>* event : {&onGuildRequestAccepted, &onGuildRequestDeclined}) {
        event->Remove(this, &UIGuildRequest::Refresh);
        event->Add(this, &UIGuildRequest::Refresh);
    }
    Refresh();
}

void UIGuildRequest::Refresh() {
    Requests::Send(&IClientGuildHandlers::RequestGetGuildRequests,
                   Requests::Answered(this, &ClientGuildActions::ResponseGetGuildRequests,
                                      &UIGuildRequest::UpdateGuildRequestsUIs));
    // The badges ask the server for their own count and do not wait for the list's answer, so the
    // two can update at different moments.
    for (UIGuildRequestNotification* badge : World::FindAll<UIGuildRequestNotification>())
        badge->Refresh();
}

void UIGuildRequest::UpdateGuildRequestsUIs(const ResponseGetGuildRequestsMessage& response) {
    // Each row reports its own accept or decline, and either one reloads the whole list. The
    // handler is removed first so a row that passes through here again does not call Refresh
    // twice.
    Rebuild(response.guildRequests, [this](UISocialCharacter& row) {
        for (Event<>* event : {&row.onGuildRequestAccepted, &row.onGuildRequestDeclined}) {
            event->Remove(this, &UIGuildRequest::Refresh);
            event->Add(this, &UIGuildRequest::Refresh);
        }
    });
    SetActive(memberListEmptyObject, response.guildRequests.empty());
}

void UIGuildRequestNotification::Describe(TypeBuilder<UIGuildRequestNotification>& type) {
    type.Base<UINotificationBadge>();
    type.Operation("Refresh", &UIGuildRequestNotification::Refresh);
}

void UIGuildRequestNotification::Refresh() {
    // Without guild handlers there is nobody to ask, so the badge drops to 0 instead of keeping an
    // old count.
    if (!GameInstance::ClientGuildHandlers) {
        SetNotificationCount(0);
        return;
    }
    Requests::Send(&IClientGuildHandlers::RequestGuildRequestNotification,
                   [badge = Ref(this)](const ResponseContext& context, AckResponseCode code,
                                       const ResponseGuildRequestNotificationMessage& response) {
                       ClientGuildActions::ResponseGuildRequestNotification(context, code, response);
                       // The badge may be gone by the time the answer arrives, so it is tested
                       // before use. The shared response handling above runs either way.
                       if (badge)
                           badge->SetNotificationCount(response.notificationCount);
                   });
}

void UIGuildMessageUpdater::Describe(TypeBuilder<UIGuildMessageUpdater>& type) {
    type.Field("inputField", &UIGuildMessageUpdater::inputField);
    type.Operation("UpdateData", &UIGuildMessageUpdater::UpdateData);
}

// Sends the text as it stands, so an empty field sends an empty message; only a missing field
// prevents the request.
void UIGuildMessageUpdater::UpdateData() {
    if (inputField) {
        Requests::Send(&IClientGuildHandlers::RequestChangeGuildMessage, {.message = inputField->GetText()},
                       &ClientGuildActions::ResponseChangeGuildMessage);
    }
}

void UIGuildMessage2Updater::Describe(TypeBuilder<UIGuildMessage2Updater>& type) {
    type.Field("inputField", &UIGuildMessage2Updater::inputField);
    type.Operation("UpdateData", &UIGuildMessage2Updater::UpdateData);
}

// Works as UIGuildMessageUpdater does, but for the guild's second message, which has its own
// request and response.
void UIGuildMessage2Updater::UpdateData() {
    if (inputField) {
        Requests::Send(&IClientGuildHandlers::RequestChangeGuildMessage2, {.message = inputField->GetText()},
                       &ClientGuildActions::ResponseChangeGuildMessage2);
    }
}

void UIGuildAutoAcceptRequestUpdater::Describe(TypeBuilder<UIGuildAutoAcceptRequestUpdater>& type) {
    type.Field("toggle", &UIGuildAutoAcceptRequestUpdater::toggle);
    type.Operation("UpdateData", &UIGuildAutoAcceptRequestUpdater::UpdateData);
}

// Sends the toggle's state as an absolute value, not as a flip, so calling this twice without
// touching the toggle asks for the same setting again.
void UIGuildAutoAcceptRequestUpdater::UpdateData() {
    if (toggle) {
        Requests::Send(&IClientGuildHandlers::RequestChangeGuildAutoAcceptRequests,
                       {.autoAcceptRequests = toggle->IsOn()},
                       &ClientGuildActions::ResponseChangeGuildAutoAcceptRequests);
    }
}

void UIGuildInvitation::Describe(TypeBuilder<UIGuildInvitation>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyName", &UIGuildInvitation::formatKeyName);
    type.Field("formatKeyLevel", &UIGuildInvitation::formatKeyLevel);
    type.Field("formatKeyGuildName", &UIGuildInvitation::formatKeyGuildName);
    type.Field("formatKeyGuildLevel", &UIGuildInvitation::formatKeyGuildLevel);
    type.Field("uiTextName", &UIGuildInvitation::uiTextName);
    type.Field("uiTextLevel", &UIGuildInvitation::uiTextLevel);
    type.Field("uiTextGuildName", &UIGuildInvitation::uiTextGuildName);
    type.Field("uiTextGuildLevel", &UIGuildInvitation::uiTextGuildLevel);
    type.Operation("OnClickAccept", &UIGuildInvitation::OnClickAccept);
    type.Operation("OnClickDecline", &UIGuildInvitation::OnClickDecline);
}

// Both names are escaped like those in the guild list, while the levels are numbers and need only
// formatting.
void UIGuildInvitation::UpdateData() {
    const GuildInvitationData& invitation = Data();
    SetText(uiTextName, formatKeyName.Format(Engine::EscapeMarkup(invitation.inviterName)));
    SetText(uiTextLevel, formatKeyLevel.Format(Text::Number(invitation.inviterLevel, "N0")));
    SetText(uiTextGuildName, formatKeyGuildName.Format(Engine::EscapeMarkup(invitation.guildName)));
    SetText(uiTextGuildLevel, formatKeyGuildLevel.Format(Text::Number(invitation.guildLevel, "N0")));
}

// Hiding is left to the answer handler, so the invitation stays available for another try while no
// agreement has come back.
void UIGuildInvitation::OnClickAccept() {
    Requests::Send(&IClientGuildHandlers::RequestAcceptGuildInvitation,
                   {.guildId = Data().guildId, .inviterId = Data().inviterId},
                   Requests::Answered(this, &ClientGuildActions::ResponseAcceptGuildInvitation, &UIBase::Hide));
}

void UIGuildInvitation::OnClickDecline() {
    Requests::Send(&IClientGuildHandlers::RequestDeclineGuildInvitation,
                   {.guildId = Data().guildId, .inviterId = Data().inviterId},
                   Requests::Answered(this, &ClientGuildActions::ResponseDeclineGuildInvitation, &UIBase::Hide));
    // Closes without waiting for the answer. The handler above may call Hide again later, on an
    // invitation that is already closed.
    Hide();
}

} // namespace Orvane
