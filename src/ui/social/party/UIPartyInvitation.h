#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "network/social/Invitations.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"
#include "ui/social/members/RequestCountdown.h"

namespace Orvane {

/// Asks the player whether to join somebody's party.
class UIPartyInvitation : public UISelectionEntry<PartyInvitationData> {
public:
    UILocaleKeySetting formatKeyName = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyLevel = UIFormatKeys::UI_FORMAT_LEVEL;
    Ref<TextWrapper> uiTextName;
    Ref<TextWrapper> uiTextLevel;
    UILocaleKeySetting formatKeyTimeLeft = UIFormatKeys::UI_FORMAT_REQUEST_TIME_LEFT;
    Ref<TextWrapper> uiTextTimeLeft;
    /// How long the server keeps an invitation.
    float invitationDuration = 10;

    static void Describe(TypeBuilder<UIPartyInvitation>& type);

    /// It stays open until the server agrees.
    void OnClickAccept();
    void OnClickDecline();

protected:
    void UpdateData() override;
    void Update() override;

private:
    void AcceptPartyInvitationCallback() { Hide(); }
    void DeclinePartyInvitationCallback() { Hide(); }

    RequestCountdown _countdown;
};

} // namespace Orvane
