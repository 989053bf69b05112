/*
 * Turns requests from other players into windows. Party and guild invitations arrive through
 * static events joined on enabling, while trade requests and trades arrive through the dealing
 * component of the playing character, which Update compares with the one it follows. Each handler
 * hands its window the data before showing it, and drops the request when that window is not set.
 * Enabling also makes this object IPlayerMenu::Current, the entry point for opening the menu of
 * another player.
 */
#include "ui/social/members/UISocialPopups.h"

#include "gamedata/GameInstance.h"
#include "network/actions/ClientGuildActions.h"
#include "network/actions/ClientPartyActions.h"
#include "ui/social/guild/joining/UIGuildInvitation.h"
#include "ui/social/party/UIPartyInvitation.h"
#include "ui/social/trade/UIDealing.h"

namespace Orvane {

void UISocialPopups::Describe(TypeBuilder<UISocialPopups>& type) {
    type.Field("uiPartyInvitation", &UISocialPopups::uiPartyInvitation);
    type.Field("uiGuildInvitation", &UISocialPopups::uiGuildInvitation);
    type.Field("uiDealingRequest", &UISocialPopups::uiDealingRequest);
    type.Field("uiDealing", &UISocialPopups::uiDealing);
    type.Field("uiPlayerActivateMenu", &UISocialPopups::uiPlayerActivateMenu);
}

void UISocialPopups::OnEnable() {
    // Removing first keeps a single subscription even if one is already there; two would show the
    // same invitation twice.
    ClientPartyActions::onNotifyPartyInvitation.Remove(this, &UISocialPopups::ShowPartyInvitation);
    ClientPartyActions::onNotifyPartyInvitation.Add(this, &UISocialPopups::ShowPartyInvitation);
    ClientGuildActions::onNotifyGuildInvitation.Remove(this, &UISocialPopups::ShowGuildInvitation);
    ClientGuildActions::onNotifyGuildInvitation.Add(this, &UISocialPopups::ShowGuildInvitation);
    IPlayerMenu::Current = this;
}

void UISocialPopups::OnDisable() {
    ClientPartyActions::onNotifyPartyInvitation.Remove(this, &UISocialPopups::ShowPartyInvitation);
    ClientGuildActions::onNotifyGuildInvitation.Remove(this, &UISocialPopups::ShowGuildInvitation);
    // A second instance may have been enabled since and taken the place. If A is enabled, then B,
    // disabling A must leave Current pointing at B.
    if (IPlayerMenu::Current.Get() == this)
        IPlayerMenu::Current = nullptr;
    Unsubscribe();
}

void UISocialPopups::Update() {
    // The playing character's entity changes with each map; its trade is followed wherever it is.
    BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity();
    PlayerCharacterDealingComponent* dealing = player ? player->Dealing() : nullptr;
    // Usual case on every frame, including when there is neither a character nor a followed
    // component: both sides are null and nothing is done.
    if (dealing == _dealing.Get())
        return;
    // Leaves the old component before _dealing is overwritten, since Unsubscribe finds it through
    // that field.
    Unsubscribe();
    _dealing = dealing;
    if (dealing) {
        dealing->onShowDealingRequestDialog.Add(this, &UISocialPopups::ShowDealingRequest);
        dealing->onShowDealingDialog.Add(this, &UISocialPopups::ShowDealing);
    }
}

void UISocialPopups::Unsubscribe() {
    if (PlayerCharacterDealingComponent* dealing = _dealing) {
        dealing->onShowDealingRequestDialog.RemoveAll(this);
        dealing->onShowDealingDialog.RemoveAll(this);
    }
    // Forgetting the component makes the next Update after a disable see a difference and
    // subscribe again.
    _dealing = nullptr;
}

void UISocialPopups::SetActivePlayerCharacter(BasePlayerCharacterEntity* character) {
    if (!uiPlayerActivateMenu)
        return;
    uiPlayerActivateMenu->SetData(Ref<BasePlayerCharacterEntity>(character));
    uiPlayerActivateMenu->Show();
}

bool UISocialPopups::IsDealingDialogVisibleWithDealingState() const {
    // The checks run left to right, so an unset window is never asked for its state. A visible
    // window in any state other than Dealing gives false.
    return uiDealing && uiDealing->IsVisible() && uiDealing->GetDealingState() == DealingState::Dealing;
}

void UISocialPopups::ShowPartyInvitation(const PartyInvitationData& invitation) {
    if (!uiPartyInvitation)
        return;
    uiPartyInvitation->SetData(invitation);
    uiPartyInvitation->Show();
}

void UISocialPopups::ShowGuildInvitation(const GuildInvitationData& invitation) {
    if (!uiGuildInvitation)
        return;
    uiGuildInvitation->SetData(invitation);
    uiGuildInvitation->Show();
}

void UISocialPopups::ShowDealingRequest(BasePlayerCharacterEntity* requester) {
    if (!uiDealingRequest)
        return;
    uiDealingRequest->SetData(Ref<BasePlayerCharacterEntity>(requester));
    uiDealingRequest->Show();
}

void UISocialPopups::ShowDealing(BasePlayerCharacterEntity* partner) {
    if (!uiDealing)
        return;
    uiDealing->SetData(Ref<BasePlayerCharacterEntity>(partner));
    uiDealing->Show();
}

} // namespace Orvane
