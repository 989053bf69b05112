/*
 * Drives the party windows: founding a party, changing what it shares, listing its members and
 * answering an invitation. UIParty reads the joined party from GameInstance and, while enabled,
 * rebuilds its rows when onNotifyPartyUpdated brings a party. Clicks do not edit that party here;
 * they send requests through IClientPartyHandlers, and the answers go to ClientPartyActions. Where
 * a dialog passes itself to Requests::Answered, its own callback hides it. Changing the leader and
 * leaving ask for confirmation first.
 */
#include "ui/social/party/UIParty.h"

#include "engine/widgets/text/Markup.h"
#include "gamedata/GameInstance.h"
#include "network/actions/ClientPartyActions.h"
#include "network/handlers/IClientPartyHandlers.h"
#include "records/IPlayerCharacterData.h"
#include "ui/social/Requests.h"
#include "ui/social/party/UIPartyInvitation.h"

namespace Orvane {
namespace {

// A toggle that is not set reads as off, so a request then carries false for it.
bool IsOn(const Engine::Toggle* toggle) {
    return toggle && toggle->IsOn();
}

void SetOn(Engine::Toggle* toggle, bool isOn) {
    if (toggle)
        toggle->SetIsOn(isOn);
}

ResponseCallback<ResponseChangePartyLeaderMessage> ChangePartyLeaderCallback() {
    return Requests::Answered(&ClientPartyActions::ResponseChangePartyLeader);
}

ResponseCallback<ResponseLeavePartyMessage> LeavePartyCallback() {
    return Requests::Answered(&ClientPartyActions::ResponseLeaveParty);
}

std::string PlayingCharacterId() {
    const IPlayerCharacterData* character = GameInstance::PlayingCharacter();
    return character ? character->Id() : "";
}

} // namespace

void UIPartyCreate::Describe(TypeBuilder<UIPartyCreate>& type) {
    type.Base<UIBase>();
    type.Field("toggleShareExp", &UIPartyCreate::toggleShareExp);
    type.Field("toggleShareItem", &UIPartyCreate::toggleShareItem);
    type.Operation("OnClickCreate", &UIPartyCreate::OnClickCreate);
}

// Each opening sets both toggles from the arguments, so choices left from an earlier opening do
// not carry over.
void UIPartyCreate::Show(bool shareExp, bool shareItem) {
    UIBase::Show();
    SetOn(toggleShareExp, shareExp);
    SetOn(toggleShareItem, shareItem);
}

// The flags are read at the moment of the click. Hiding is left to CreatePartyCallback, so the
// choices stay on screen until then.
void UIPartyCreate::OnClickCreate() {
    Requests::Send(
        &IClientPartyHandlers::RequestCreateParty,
        {.shareExp = IsOn(toggleShareExp), .shareItem = IsOn(toggleShareItem)},
        Requests::Answered(this, &ClientPartyActions::ResponseCreateParty, &UIPartyCreate::CreatePartyCallback));
}

void UIPartySetting::Describe(TypeBuilder<UIPartySetting>& type) {
    type.Base<UIBase>();
    type.Field("toggleShareExp", &UIPartySetting::toggleShareExp);
    type.Field("toggleShareItem", &UIPartySetting::toggleShareItem);
    type.Operation("OnClickSetting", &UIPartySetting::OnClickSetting);
}

// UIParty passes the party's current flags, so the leader starts from what is in force.
void UIPartySetting::Show(bool shareExp, bool shareItem) {
    UIBase::Show();
    SetOn(toggleShareExp, shareExp);
    SetOn(toggleShareItem, shareItem);
}

void UIPartySetting::OnClickSetting() {
    Requests::Send(&IClientPartyHandlers::RequestChangePartySetting,
                   {.shareExp = IsOn(toggleShareExp), .shareItem = IsOn(toggleShareItem)},
                   Requests::Answered(this, &ClientPartyActions::ResponseChangePartySetting,
                                      &UIPartySetting::ChangePartySettingCallback));
}

void UIParty::Describe(TypeBuilder<UIParty>& type) {
    type.Base<UISocialGroupOf<UISocialCharacter>>();
    type.Field("toggleShareExp", &UIParty::toggleShareExp);
    type.Field("toggleShareItem", &UIParty::toggleShareItem);
    type.Field("uiPartyCreate", &UIParty::uiPartyCreate);
    type.Field("uiPartySetting", &UIParty::uiPartySetting);
    type.Operation("OnClickCreateParty", &UIParty::OnClickCreateParty);
    type.Operation("OnClickChangeLeader", &UIParty::OnClickChangeLeader);
    type.Operation("OnClickSettingParty", &UIParty::OnClickSettingParty);
    type.Operation("OnClickLeaveParty", &UIParty::OnClickLeaveParty);
}

// A raw pointer into JoinedParty, which keeps the ownership. The methods here fetch it again
// instead of storing it, since JoinedParty may be replaced.
PartyData* UIParty::Party() {
    return GameInstance::JoinedParty.get();
}

// Read from the character's record and not from JoinedParty; without a character it is 0.
int32_t UIParty::GetSocialId() const {
    const IPlayerCharacterData* character = GameInstance::PlayingCharacter();
    return character ? character->PartyId() : 0;
}

int32_t UIParty::GetMaxMemberAmount() const {
    return Party() ? Party()->MaxMember() : 0;
}

// False without a party, so a true result also tells the caller that Party() is not null.
// OnClickSettingParty relies on this when it reads the flags.
bool UIParty::IsLeader(const std::string& characterId) const {
    return Party() && Party()->IsLeader(characterId);
}

bool UIParty::CanKick(const std::string& characterId) const {
    return Party() && Party()->CanKick(characterId);
}

bool UIParty::OwningCharacterIsLeader() const {
    return IsLeader(PlayingCharacterId());
}

bool UIParty::OwningCharacterCanKick() const {
    return CanKick(PlayingCharacterId());
}

void UIParty::UpdateUIs() {
    // The toggles are locked on each refresh, because changes go through uiPartySetting. Without a
    // party both show as off.
    for (Engine::Toggle* toggle : {toggleShareExp.Get(), toggleShareItem.Get()}) {
        if (toggle)
            toggle->SetInteractable(false);
    }
    SetOn(toggleShareExp, Party() && Party()->shareExp);
    SetOn(toggleShareItem, Party() && Party()->shareItem);
    UISocialGroupOf::UpdateUIs();
}

// The kind of update is ignored: whatever changed, the rows are rebuilt from the sorted members. A
// null party leaves the rows as they are.
void UIParty::UpdatePartyUIs(UpdatePartyMessage::UpdateType, PartyDataPtr party) {
    if (!party)
        return;
    Rebuild(party->GetSortedMembers());
}

void UIParty::OnEnable() {
    UISocialGroupOf::OnEnable();
    // Draws the party as it stands now, since updates sent while the window was disabled did not
    // reach it.
    UpdatePartyUIs(UpdatePartyMessage::UpdateType::Create, GameInstance::JoinedParty);
    // Removing before adding keeps a single registration even if OnEnable runs twice in a row;
    // otherwise one update could rebuild the rows twice.
    ClientPartyActions::onNotifyPartyUpdated.Remove(this, &UIParty::UpdatePartyUIs);
    ClientPartyActions::onNotifyPartyUpdated.Add(this, &UIParty::UpdatePartyUIs);
}

void UIParty::OnDisable() {
    UISocialGroupOf::OnDisable();
    if (uiPartyCreate)
        uiPartyCreate->Hide();
    if (uiPartySetting)
        uiPartySetting->Hide();
    ClientPartyActions::onNotifyPartyUpdated.Remove(this, &UIParty::UpdatePartyUIs);
}

void UIParty::OnClickCreateParty() {
    // Only a group id below 1 lets the dialog open, so 0 passes and 1 does not. Both flags start
    // off.
    if (currentSocialId < 1 && uiPartyCreate)
        uiPartyCreate->Show(false, false);
}

void UIParty::OnClickChangeLeader() {
    const UISocialCharacter* selected = SelectedMember();
    if (!OwningCharacterIsLeader() || !selected)
        return;
    // The id is copied into the lambda, because the confirmation comes later and the rows may have
    // been rebuilt or the selection moved by then.
    Requests::Confirm(UITextKeys::UI_PARTY_CHANGE_LEADER, UITextKeys::UI_PARTY_CHANGE_LEADER_DESCRIPTION,
                      selected->Data().characterName, [memberId = selected->Data().id] {
                          Requests::Send(&IClientPartyHandlers::RequestChangePartyLeader, {.memberId = memberId},
                                         ChangePartyLeaderCallback());
                      });
}

void UIParty::OnClickSettingParty() {
    if (OwningCharacterIsLeader() && uiPartySetting)
        uiPartySetting->Show(Party()->shareExp, Party()->shareItem);
}

void UIParty::OnClickLeaveParty() {
    // The lambda captures nothing, so the request does not depend on this window when the player
    // confirms.
    Requests::Confirm(UITextKeys::UI_PARTY_LEAVE, UITextKeys::UI_PARTY_LEAVE_DESCRIPTION, "",
                      [] { Requests::Send(&IClientPartyHandlers::RequestLeaveParty, LeavePartyCallback()); });
}

void UIPartyInvitation::Describe(TypeBuilder<UIPartyInvitation>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyName", &UIPartyInvitation::formatKeyName);
    type.Field("formatKeyLevel", &UIPartyInvitation::formatKeyLevel);
    type.Field("uiTextName", &UIPartyInvitation::uiTextName);
    type.Field("uiTextLevel", &UIPartyInvitation::uiTextLevel);
    type.Field("formatKeyTimeLeft", &UIPartyInvitation::formatKeyTimeLeft);
    type.Field("uiTextTimeLeft", &UIPartyInvitation::uiTextTimeLeft);
    type.Field("invitationDuration", &UIPartyInvitation::invitationDuration);
    type.Operation("OnClickAccept", &UIPartyInvitation::OnClickAccept);
    type.Operation("OnClickDecline", &UIPartyInvitation::OnClickDecline);
}

void UIPartyInvitation::UpdateData() {
    // The name belongs to another player; escaping keeps markup in it from being taken as
    // formatting.
    SetText(uiTextName, formatKeyName.Format(Engine::EscapeMarkup(Data().inviterName)));
    SetText(uiTextLevel, formatKeyLevel.Format(Text::Number(Data().inviterLevel, "N0")));
    // New data restarts the full duration. The text is drawn here as well, so it does not show an
    // old time until the next Update.
    _countdown.Start(invitationDuration);
    _countdown.Show(uiTextTimeLeft, formatKeyTimeLeft);
}

void UIPartyInvitation::Update() {
    // The countdown's Show both draws the time and reports whether the invitation still stands; on
    // false the window closes. A hidden window is skipped.
    if (IsVisible() && !_countdown.Show(uiTextTimeLeft, formatKeyTimeLeft))
        Hide();
}

void UIPartyInvitation::OnClickAccept() {
    Requests::Send(&IClientPartyHandlers::RequestAcceptPartyInvitation,
                   {.partyId = Data().partyId, .inviterId = Data().inviterId},
                   Requests::Answered(this, &ClientPartyActions::ResponseAcceptPartyInvitation,
                                      &UIPartyInvitation::AcceptPartyInvitationCallback));
}

void UIPartyInvitation::OnClickDecline() {
    Requests::Send(&IClientPartyHandlers::RequestDeclinePartyInvitation,
                   {.partyId = Data().partyId, .inviterId = Data().inviterId},
                   Requests::Answered(this, &ClientPartyActions::ResponseDeclinePartyInvitation,
                                      &UIPartyInvitation::DeclinePartyInvitationCallback));
    // Declining closes the window without waiting for the answer, while accepting leaves that to
    // its callback.
    Hide();
}

} // namespace Orvane
