/*
 * Keeps a list of characters that belong together: rows, selection, detail dialog, member counts
 * and the playing character's standing in the group. A derived list supplies the group's id, limit
 * and rules, and hands its records to Rebuild, which fills the rows. Update polls the id and
 * redraws the counts, while the rows report who is online through UpdateOnlineMember. Selecting a
 * row opens the dialog and closing the dialog clears the selection, so the two handlers must not
 * set each other off. Click handlers act on the selected member and raise the list's own events.
 */
#pragma once

#include "ui/social/members/UISocialCharacter.h"

#include <set>

namespace Orvane {

/// A list of characters that belong together: friends, a party, a guild. It knows the group's rules.
class UISocialGroup : public UIBase {
public:
    /// Below 1 when the playing character is in no such group.
    virtual int32_t GetSocialId() const = 0;
    /// Below 1 when there is no limit.
    virtual int32_t GetMaxMemberAmount() const = 0;
    // Rows ask this with the id of the member they show, and skip the question when that id is
    // empty.
    virtual bool IsLeader(const std::string& characterId) const = 0;
    virtual bool CanKick(const std::string& characterId) const = 0;
    // Takes no id, since it is about the playing character; so is OwningCharacterCanKick.
    virtual bool OwningCharacterIsLeader() const = 0;
    virtual bool OwningCharacterCanKick() const = 0;
    // Rows call this from each UpdateUI with the state they found and from OnDisable with false,
    // so an implementation has to bear repeated reports of the same state.
    virtual void UpdateOnlineMember(const std::string& id, bool isOnline) = 0;
};

/// The rows, counts, selection and detail dialog of a list of characters, shown as rows of type T.
template <class T>
class UISocialGroupOf : public UISocialGroup {
public:
    UILocaleKeySetting formatKeySocialId = UIFormatKeys::UI_FORMAT_SIMPLE;
    // Gets the member count first and the limit second; the format without a limit gets the count
    // alone.
    UILocaleKeySetting formatKeyMemberAmount = UIFormatKeys::UI_FORMAT_SOCIAL_MEMBER_AMOUNT;
    UILocaleKeySetting formatKeyMemberAmountNoLimit = UIFormatKeys::UI_FORMAT_SOCIAL_MEMBER_AMOUNT_NO_LIMIT;
    // Shares its default with the member amount, but its numbers are the members online and then
    // all members, not the limit.
    UILocaleKeySetting formatKeyOnlineMemberAmount = UIFormatKeys::UI_FORMAT_SOCIAL_MEMBER_AMOUNT;
    Ref<SceneObject> memberListEmptyObject;
    // A single row used as the detail view. It may be left unset, and selecting then opens
    // nothing.
    Ref<T> uiMemberDialog;
    Ref<T> uiMemberPrefab;
    Ref<SceneObject> uiMemberContainer;
    Ref<TextWrapper> textSocialId;
    Ref<TextWrapper> textMemberAmount;
    Ref<TextWrapper> textOnlineMemberAmount;
    // The lists from here on come in opposite pairs, which UpdateUIs switches together.
    std::vector<Ref<SceneObject>> owningCharacterIsInGroupObjects;
    std::vector<Ref<SceneObject>> owningCharacterIsNotInGroupObjects;
    std::vector<Ref<SceneObject>> owningCharacterIsLeaderObjects;
    std::vector<Ref<SceneObject>> owningCharacterIsNotLeaderObjects;
    std::vector<Ref<SceneObject>> owningCharacterCanKickObjects;
    std::vector<Ref<SceneObject>> owningCharacterCannotKickObjects;
    // Named as in the row, because the SocialActions templates find the events by these names.
    // They are raised for actions started from the list, not from a row.
    Event<> onFriendAdded;
    Event<> onFriendRemoved;
    Event<> onFriendRequested;
    Event<> onFriendRequestAccepted;
    Event<> onFriendRequestDeclined;
    Event<> onGuildRequestAccepted;
    Event<> onGuildRequestDeclined;
    Event<> onPartyInvitationSent;
    Event<> onGuildInvitationSent;
    Event<> onPartyMemberKicked;
    Event<> onGuildMemberKicked;

    // Set by Rebuild and read by Update, so the count shown is that of the last rebuild.
    int32_t memberAmount = 0;
    // Ids of the members reported online. A set, so that a member reported again and again counts
    // once.
    std::set<std::string> onlineMembers;

    // The base call is written with the template keyword because the builder's type depends on T,
    // and the compiler would otherwise read the angle bracket as a comparison.
    static void Describe(TypeBuilder<UISocialGroupOf>& type) {
        type.template Base<UIBase>();
        type.Field("formatKeySocialId", &UISocialGroupOf::formatKeySocialId);
        type.Field("formatKeyMemberAmount", &UISocialGroupOf::formatKeyMemberAmount);
        type.Field("formatKeyMemberAmountNoLimit", &UISocialGroupOf::formatKeyMemberAmountNoLimit);
        type.Field("formatKeyOnlineMemberAmount", &UISocialGroupOf::formatKeyOnlineMemberAmount);
        type.Field("memberListEmptyObject", &UISocialGroupOf::memberListEmptyObject);
        type.Field("uiMemberDialog", &UISocialGroupOf::uiMemberDialog);
        type.Field("uiMemberPrefab", &UISocialGroupOf::uiMemberPrefab);
        type.Field("uiMemberContainer", &UISocialGroupOf::uiMemberContainer);
        type.Field("textSocialId", &UISocialGroupOf::textSocialId);
        type.Field("textMemberAmount", &UISocialGroupOf::textMemberAmount);
        type.Field("textOnlineMemberAmount", &UISocialGroupOf::textOnlineMemberAmount);
        type.Field("owningCharacterIsInGroupObjects", &UISocialGroupOf::owningCharacterIsInGroupObjects);
        type.Field("owningCharacterIsNotInGroupObjects", &UISocialGroupOf::owningCharacterIsNotInGroupObjects);
        type.Field("owningCharacterIsLeaderObjects", &UISocialGroupOf::owningCharacterIsLeaderObjects);
        type.Field("owningCharacterIsNotLeaderObjects", &UISocialGroupOf::owningCharacterIsNotLeaderObjects);
        type.Field("owningCharacterCanKickObjects", &UISocialGroupOf::owningCharacterCanKickObjects);
        type.Field("owningCharacterCannotKickObjects", &UISocialGroupOf::owningCharacterCannotKickObjects);
        SocialActions::DescribeEvents(type);
        type.Operation("OnClickAddFriend", &UISocialGroupOf::OnClickAddFriend);
        type.Operation("OnClickRemoveFriend", &UISocialGroupOf::OnClickRemoveFriend);
        type.Operation("OnClickSendFriendRequest", &UISocialGroupOf::OnClickSendFriendRequest);
        type.Operation("OnClickAcceptFriendRequest", &UISocialGroupOf::OnClickAcceptFriendRequest);
        type.Operation("OnClickDeclineFriendRequest", &UISocialGroupOf::OnClickDeclineFriendRequest);
        type.Operation("OnClickAcceptGuildRequest", &UISocialGroupOf::OnClickAcceptGuildRequest);
        type.Operation("OnClickDeclineGuildRequest", &UISocialGroupOf::OnClickDeclineGuildRequest);
        type.Operation("OnClickSendPartyInvitation", &UISocialGroupOf::OnClickSendPartyInvitation);
        type.Operation("OnClickSendGuildInvitation", &UISocialGroupOf::OnClickSendGuildInvitation);
        type.Operation("OnClickKickFromParty", &UISocialGroupOf::OnClickKickFromParty);
        type.Operation("OnClickKickFromGuild", &UISocialGroupOf::OnClickKickFromGuild);
    }

    void UpdateOnlineMember(const std::string& id, bool isOnline) override {
        if (isOnline)
            onlineMembers.insert(id);
        else
            onlineMembers.erase(id);
    }

    // Creates the list component on first use. Prefab and container are copied at that moment
    // only, so changing either field later does not reach a list that already exists.
    UIList& MemberList() {
        if (!_memberList) {
            _memberList = Owner().template AddComponent<UIList>();
            _memberList->uiPrefab = uiMemberPrefab ? &uiMemberPrefab->Owner() : nullptr;
            _memberList->uiContainer = uiMemberContainer;
        }
        return *_memberList;
    }

    // Prefers a manager that already sits on the object and adds one if there is none. The mode is
    // set again on each call, so single selection holds even if a found manager was set up
    // otherwise.
    UISocialCharacterSelectionManager& MemberSelectionManager() {
        if (!_memberSelectionManager) {
            _memberSelectionManager = GetComponent<UISocialCharacterSelectionManager>();
            if (!_memberSelectionManager)
                _memberSelectionManager = Owner().template AddComponent<UISocialCharacterSelectionManager>();
        }
        _memberSelectionManager->selectionMode = UISelectionMode::SelectSingle;
        return *_memberSelectionManager;
    }

    // As in the row, these handlers only name the action; Act supplies the member.
    void OnClickAddFriend() { Act(SocialAction::AddFriend); }
    void OnClickRemoveFriend() { Act(SocialAction::RemoveFriend); }
    void OnClickSendFriendRequest() { Act(SocialAction::SendFriendRequest); }
    void OnClickAcceptFriendRequest() { Act(SocialAction::AcceptFriendRequest); }
    void OnClickDeclineFriendRequest() { Act(SocialAction::DeclineFriendRequest); }
    void OnClickAcceptGuildRequest() { Act(SocialAction::AcceptGuildRequest); }
    void OnClickDeclineGuildRequest() { Act(SocialAction::DeclineGuildRequest); }
    void OnClickSendPartyInvitation() { Act(SocialAction::SendPartyInvitation); }
    void OnClickSendGuildInvitation() { Act(SocialAction::SendGuildInvitation); }
    void OnClickKickFromParty() { Act(SocialAction::KickFromParty); }
    void OnClickKickFromGuild() { Act(SocialAction::KickFromGuild); }

protected:
    // The id that Update saw last. It starts at 0, which counts as being in no group, so the first
    // Update with a real id is taken as a change.
    int32_t currentSocialId = 0;

    // Watches for a change of group by comparing ids. Going from 7 to 0, for example, stores 0,
    // switches the group objects, hides the rows and returns; later calls with 0 stop at the
    // second check and leave the texts alone.
    void Update() override {
        if (GetSocialId() != currentSocialId) {
            // Stored before UpdateUIs, which judges membership by this field and not by
            // GetSocialId.
            currentSocialId = GetSocialId();
            UpdateUIs();
            if (currentSocialId < 1) {
                MemberList().HideAll();
                return;
            }
        }
        if (currentSocialId < 1)
            return;
        SetText(textSocialId, formatKeySocialId.Format(Text::Number(GetSocialId(), "N0")));
        // A limit of 0 picks the format with the count alone; with 12 members and a limit of 50,
        // both numbers are passed.
        if (GetMaxMemberAmount() < 1) {
            SetText(textMemberAmount, formatKeyMemberAmountNoLimit.Format(Text::Number(memberAmount, "N0")));
        } else {
            SetText(textMemberAmount, formatKeyMemberAmount.Format(Text::Number(memberAmount, "N0"),
                                                                   Text::Number(GetMaxMemberAmount(), "N0")));
        }
        SetText(textOnlineMemberAmount,
                formatKeyOnlineMemberAmount.Format(Text::Number(static_cast<int32_t>(onlineMembers.size()), "N0"),
                                                   Text::Number(memberAmount, "N0")));
    }

    // Switches the objects that depend on the playing character's standing. It runs on enabling,
    // on a change of id and on each rebuild, since the leader or the right to kick can change
    // while the id stays the same.
    virtual void UpdateUIs() {
        SetActive(owningCharacterIsInGroupObjects, currentSocialId > 0);
        SetActive(owningCharacterIsNotInGroupObjects, currentSocialId < 1);
        SetActive(owningCharacterIsLeaderObjects, OwningCharacterIsLeader());
        SetActive(owningCharacterIsNotLeaderObjects, !OwningCharacterIsLeader());
        SetActive(owningCharacterCanKickObjects, OwningCharacterCanKick());
        SetActive(owningCharacterCannotKickObjects, !OwningCharacterCanKick());
    }

    // Each handler is removed before it is added, so enabling the list again does not subscribe it
    // twice. OnDisable leaves the two selection handlers in place, which makes this order
    // necessary.
    void OnEnable() override {
        UISocialCharacterSelectionManager& manager = MemberSelectionManager();
        manager.eventOnSelect.Remove(this, &UISocialGroupOf::OnSelectMember);
        manager.eventOnSelect.Add(this, &UISocialGroupOf::OnSelectMember);
        manager.eventOnDeselect.Remove(this, &UISocialGroupOf::OnDeselectMember);
        manager.eventOnDeselect.Add(this, &UISocialGroupOf::OnDeselectMember);
        if (uiMemberDialog) {
            uiMemberDialog->onHide.Remove(this, &UISocialGroupOf::OnMemberDialogHide);
            uiMemberDialog->onHide.Add(this, &UISocialGroupOf::OnMemberDialogHide);
        }
        UpdateUIs();
    }

    // The dialog's handler goes first, then the selection is cleared. OnDeselectMember puts that
    // handler back when it runs, and the removal in OnEnable keeps it from doubling.
    void OnDisable() override {
        if (uiMemberDialog)
            uiMemberDialog->onHide.Remove(this, &UISocialGroupOf::OnMemberDialogHide);
        MemberSelectionManager().DeselectSelectedUI();
    }

    /// Refills the rows from the records, and selects again the member who was selected. `hook` gives each row
    /// its events.
    void Rebuild(std::span<const SocialCharacterData> members, const std::function<void(T&)>& hook = {}) {
        memberAmount = Engine::Count(members);
        // Somebody who has left has no row to report them offline.
        std::erase_if(onlineMembers, [&](const std::string& id) {
            // With members A and B and the online ids A and C, C matches no record and is erased,
            // which leaves A. Ids that stay keep their state until their row reports again.
            return std::ranges::none_of(members, [&](const SocialCharacterData& member) { return member.id == id; });
        });
        // Fresh records can come with a new leader or new rights, so the group's objects are
        // switched again too.
        UpdateUIs();
        MemberSelectionManager().Rebuild(
            MemberList(), members,
            [&](int, const SocialCharacterData& member, UISocialCharacter& row) {
                // Set ahead of the data, because the row's update methods leave out the leader and
                // kick objects and the online report while it has no group.
                row.uiSocialGroup = this;
                row.SetData(member);
                // Runs after the row has its data, so a hook can read it. The cast relies on the
                // rows being made from uiMemberPrefab, which is a T.
                if (hook)
                    hook(static_cast<T&>(row));
            },
            [](const SocialCharacterData& member) { return member.id; });
    }

    /// The selected member, or null.
    T* SelectedMember() { return Cast<T>(MemberSelectionManager().SelectedUI()); }

private:
    // Does nothing when no member is selected. Passing the list as owner makes success raise the
    // list's event, not that of the selected row.
    void Act(SocialAction action) {
        if (T* selected = SelectedMember())
            SocialActions::Perform(action, selected->Data(), *this);
    }

    // Gives the dialog the manager and the member's data before showing it, so that it opens with
    // the right member.
    void OnSelectMember(UISocialCharacter* row) {
        if (!uiMemberDialog)
            return;
        uiMemberDialog->selectionManager = &MemberSelectionManager();
        uiMemberDialog->SetData(row->Data());
        uiMemberDialog->Show();
    }

    // The hide handler is taken off while the dialog is hidden from here; otherwise hiding would
    // call OnMemberDialogHide and ask for a deselection in the middle of one. It is put back
    // afterwards, so that a dialog closed by the player still clears the selection.
    void OnDeselectMember(UISocialCharacter*) {
        if (!uiMemberDialog)
            return;
        uiMemberDialog->onHide.Remove(this, &UISocialGroupOf::OnMemberDialogHide);
        uiMemberDialog->Hide();
        uiMemberDialog->onHide.Add(this, &UISocialGroupOf::OnMemberDialogHide);
    }

    // The way back from dialog to list: a closed dialog leaves no row selected.
    void OnMemberDialogHide() { MemberSelectionManager().DeselectSelectedUI(); }

    // Both stay empty until MemberList and MemberSelectionManager fill them, so go through those
    // methods rather than the fields.
    Ref<UIList> _memberList;
    Ref<UISocialCharacterSelectionManager> _memberSelectionManager;
};

/// A list of characters that is no group of its own, such as friends: always there, without a limit, leader or kicks.
class UIUnrankedSocialGroup : public UISocialGroupOf<UISocialCharacter> {
public:
    // A fixed id above 0 counts as being in a group, so Update sees one change, from 0 to 1, and
    // does not hide the rows.
    int32_t GetSocialId() const override { return 1; }
    // Below 1, so Update shows the member count without a limit.
    int32_t GetMaxMemberAmount() const override { return 0; }
    bool IsLeader(const std::string&) const override { return false; }
    bool CanKick(const std::string&) const override { return false; }
    // False here and for kicks makes UpdateUIs show the objects for a character who neither leads
    // nor kicks.
    bool OwningCharacterIsLeader() const override { return false; }
    bool OwningCharacterCanKick() const override { return false; }
};

} // namespace Orvane
