/*
 * Shows who invites the player to which guild, and sends the answer with the guild's and the
 * inviter's ids taken from the entry's data.
 */
#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "network/social/Invitations.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// Asks the player whether to join somebody's guild.
class UIGuildInvitation : public UISelectionEntry<GuildInvitationData> {
public:
    UILocaleKeySetting formatKeyName = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    UILocaleKeySetting formatKeyGuildName = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyGuildLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    Ref<TextWrapper> uiTextName;
    Ref<TextWrapper> uiTextLevel;
    Ref<TextWrapper> uiTextGuildName;
    Ref<TextWrapper> uiTextGuildLevel;

    static void Describe(TypeBuilder<UIGuildInvitation>& type);

    /// It stays open until the server agrees.
    void OnClickAccept();
    // Closes at once, without waiting for the server as OnClickAccept does.
    void OnClickDecline();

protected:
    // Names are escaped before display, so markup typed into them appears as plain text.
    void UpdateData() override;
};

} // namespace Orvane
