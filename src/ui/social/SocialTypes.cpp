/*
 * Hands the classes of the social screens to the engine's type registry, and clears the chat
 * history on reset. The two functions share no state.
 */
#include "ui/social/SocialTypes.h"

#include "gamedata/skills/GuildIcon.h"
#include "ui/social/bank/UIBank.h"
#include "ui/social/chat/UIChatHandler.h"
#include "ui/social/friends/UIFriends.h"
#include "ui/social/guild/UIGuild.h"
#include "ui/social/guild/joining/UIGuildInvitation.h"
#include "ui/social/mail/UIMail.h"
#include "ui/social/party/UIParty.h"
#include "ui/social/party/UIPartyInvitation.h"
#include "ui/social/trade/UIDealing.h"

namespace Orvane {

// The lists are written by hand, so a new social class is registered from here only once its name
// is added to one of them.
void RegisterSocialTypes() {
    namespace Types = Engine::Types;
    Types::Register<UINotificationBadge, UISocialCharacter, UISocialCharacterSelectionManager>();
    Types::Register<UIFriend, UIFriendRequest, UIFindCharacters, UIFriendRequestNotification>();
    Types::Register<UIParty, UIPartyCreate, UIPartySetting, UIPartyInvitation>();
    Types::Register<UIChatHandler, UIChatTab, UIChatMessage, UILatestChatMessage, UIChatBubbleManager,
                    UIChatNotification>();
    // Guild classes fill five calls: the guild with its icon, roles, skills, joining, and the
    // message and auto-accept updaters. The guild's bank stands further down beside the player's.
    Types::Register<UIGuild, UIGuildCharacter, UIGuildCreate, UIGuildIcon, UIGuildIconSelectionManager,
                    UIGuildIconEditing, UIGuildIconUpdater>();
    Types::Register<UIGuildRole, UIGuildRoleSelectionManager, UIGuildRoleSetting, UIGuildMemberRoleSetting>();
    Types::Register<UIGuildSkill, UIGuildSkillSelectionManager>();
    Types::Register<UIGuildList, UIGuildListEntry, UIGuildListSelectionManager, UIGuildRequest,
                    UIGuildRequestNotification, UIGuildInvitation>();
    Types::Register<UIGuildMessageUpdater, UIGuildMessage2Updater, UIGuildAutoAcceptRequestUpdater>();
    Types::Register<UIPlayerBank, UIGuildBank>();
    Types::Register<UIPlayerActivateMenu, UIDealingRequest, UIDealing>();
    Types::Register<UIMailList, UIMailListEntry, UIMailListSelectionManager, UIMail, UISendMail, UIMailNotification>();
}

// The history is reset by its class name and not through a widget, so this needs no chat screen at
// hand.
void ResetSocial() {
    UIChatHistory::Reset();
}

} // namespace Orvane
