/*
 * Declares the row that shows one character and offers the social actions on it. Data reaches the
 * row as a SocialCharacterData and is drawn by the UpdateData and UpdateUI overrides. A click goes
 * through Act to SocialActions::Perform, and success comes back as the row's event for that
 * action. The list that owns the row supplies the leader and kick rules and is told in return
 * whether the member is online.
 */
#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "network/social/SocialCharacterData.h"
#include "records/IPlayerCharacterData.h"
#include "ui/character/buffs/UICharacterBuffs.h"
#include "ui/character/cosmetics/UIPlayerCosmetics.h"
#include "ui/character/sheet/UICharacterClass.h"
#include "ui/shell/hud/UIGageValue.h"
#include "ui/shell/lists/UISelectionManager.h"
#include "ui/shell/wrappers/TextWrapper.h"
#include "ui/social/members/SocialActions.h"

namespace Orvane {

// Declared only, because the group's header includes this one and an include here would make a
// circle.
class UISocialGroup;

/// One character in a list of friends, party or guild members or join requests, with what can be done to them.
class UISocialCharacter : public UISelectionEntry<SocialCharacterData> {
public:
    // Receives the name after escaping, or the unknown title.
    UILocaleKeySetting formatKeyName = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    /// The list that owns the row; a row that stands alone gets it from its layout.
    Ref<UISocialGroup> uiSocialGroup;
    Ref<TextWrapper> uiTextName;
    Ref<TextWrapper> uiTextLevel;
    UIGageValue uiGageHp;
    UIGageValue uiGageMp;
    Ref<UIPlayerIcon> uiPlayerIcon;
    Ref<UIPlayerFrame> uiPlayerFrame;
    Ref<UIPlayerTitle> uiPlayerTitle;
    Ref<TextWrapper> uiTextOnlineStatus;
    /// The member's buffs, while this client sees the member.
    Ref<UICharacterBuffs> uiCharacterBuffs;
    // This and the next three pairs are opposites: an update that sets one list of a pair active
    // sets the other inactive.
    std::vector<Ref<SceneObject>> memberIsOnlineObjects;
    std::vector<Ref<SceneObject>> memberIsNotOnlineObjects;
    std::vector<Ref<SceneObject>> memberIsLeaderObjects;
    std::vector<Ref<SceneObject>> memberIsNotLeaderObjects;
    // This pair and the next one tell about the playing character, not about the member shown.
    std::vector<Ref<SceneObject>> owningCharacterIsLeaderObjects;
    std::vector<Ref<SceneObject>> owningCharacterIsNotLeaderObjects;
    std::vector<Ref<SceneObject>> owningCharacterCanKickObjects;
    std::vector<Ref<SceneObject>> owningCharacterCannotKickObjects;
    Ref<UICharacterClass> uiCharacterClass;
    // SocialActions::EventOf and DescribeEvents reach these events by name, so a renamed or
    // missing one breaks the build of those templates.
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

    static void Describe(TypeBuilder<UISocialCharacter>& type);

    // The click handlers take no arguments, so that Describe can register them as operations; each
    // one just fixes the action.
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
    void OnDisable() override;
    void UpdateData() override;
    void UpdateUI() override;

    // Virtual, so that a derived row can word the status in its own way.
    virtual std::string GetOnlineStatusText(bool isOnline, int32_t offlineOffsets) const;

private:
    // Passing the row itself picks the overload that raises the row's own event on success, not
    // the list's.
    void Act(SocialAction action) { SocialActions::Perform(action, Data(), *this); }
    void UpdateCharacterEntity(const std::string& characterId);

    /// The member whose entity was last looked for, and what was found.
    std::optional<std::string> _dirtyCharacterId;
    Ref<IPlayerCharacterData> _characterEntity;
};

/// Keeps the selection of a list of characters.
class UISocialCharacterSelectionManager : public UISelectionManagerOf<SocialCharacterData, UISocialCharacter> {};

using SocialCharacterEvent = Event<const SocialCharacterData&>;
using UISocialCharacterEvent = Event<UISocialCharacter*>;

} // namespace Orvane
