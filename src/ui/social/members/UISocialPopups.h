#pragma once

#include "core/presentation/IPlayerMenu.h"
#include "network/social/Invitations.h"
#include "ui/shell/panels/UIBase.h"

namespace Orvane {

class UIDealing;
class UIDealingRequest;
class UIGuildInvitation;
class UIPartyInvitation;
class UIPlayerActivateMenu;
class PlayerCharacterDealingComponent;

/// Opens what other players ask of this one: invitations, a trade and its request, and the menu of a player whom
/// this one activates.
class UISocialPopups : public Component, public IPlayerMenu {
public:
    Ref<UIPartyInvitation> uiPartyInvitation;
    Ref<UIGuildInvitation> uiGuildInvitation;
    Ref<UIDealingRequest> uiDealingRequest;
    Ref<UIDealing> uiDealing;
    Ref<UIPlayerActivateMenu> uiPlayerActivateMenu;

    static void Describe(TypeBuilder<UISocialPopups>& type);

    void SetActivePlayerCharacter(BasePlayerCharacterEntity* character) override;
    /// Whether the trade window is open and the offer may still be changed.
    bool IsDealingDialogVisibleWithDealingState() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowPartyInvitation(const PartyInvitationData& invitation);
    void ShowGuildInvitation(const GuildInvitationData& invitation);
    void ShowDealingRequest(BasePlayerCharacterEntity* requester);
    void ShowDealing(BasePlayerCharacterEntity* partner);
    void Unsubscribe();

    Ref<PlayerCharacterDealingComponent> _dealing;
};

} // namespace Orvane
