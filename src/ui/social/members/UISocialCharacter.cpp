/*
 * Fills a member row from its record and from what the client knows of the member's presence.
 * UpdateData writes what follows from the record and the group's rules: name, level, leader and
 * kick objects, class. UpdateUI reads the online handlers, reports the result to the owning group,
 * draws status, gauges, cosmetics and buffs, and ends by asking for the member's online state. The
 * group's record of who is online is fed by its rows, so OnDisable takes the row's member out of
 * it.
 */
#include "ui/social/members/UISocialCharacter.h"

#include "core/GenericUtils.h"
#include "engine/widgets/text/Markup.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "network/handlers/IClientCharacterHandlers.h"
#include "network/handlers/IClientOnlineCharacterHandlers.h"
#include "ui/social/members/UISocialGroup.h"

namespace Orvane {

// The strings are the registered names and stand apart from the C++ names, so renaming a member
// leaves its entry as it was. A new field or click handler needs its own line here to be
// registered.
void UISocialCharacter::Describe(TypeBuilder<UISocialCharacter>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyName", &UISocialCharacter::formatKeyName);
    type.Field("formatKeyLevel", &UISocialCharacter::formatKeyLevel);
    type.Field("uiSocialGroup", &UISocialCharacter::uiSocialGroup);
    type.Field("uiTextName", &UISocialCharacter::uiTextName);
    type.Field("uiTextLevel", &UISocialCharacter::uiTextLevel);
    type.Field("uiGageHp", &UISocialCharacter::uiGageHp);
    type.Field("uiGageMp", &UISocialCharacter::uiGageMp);
    type.Field("uiPlayerIcon", &UISocialCharacter::uiPlayerIcon);
    type.Field("uiPlayerFrame", &UISocialCharacter::uiPlayerFrame);
    type.Field("uiPlayerTitle", &UISocialCharacter::uiPlayerTitle);
    type.Field("uiTextOnlineStatus", &UISocialCharacter::uiTextOnlineStatus);
    type.Field("uiCharacterBuffs", &UISocialCharacter::uiCharacterBuffs);
    type.Field("memberIsOnlineObjects", &UISocialCharacter::memberIsOnlineObjects);
    type.Field("memberIsNotOnlineObjects", &UISocialCharacter::memberIsNotOnlineObjects);
    type.Field("memberIsLeaderObjects", &UISocialCharacter::memberIsLeaderObjects);
    type.Field("memberIsNotLeaderObjects", &UISocialCharacter::memberIsNotLeaderObjects);
    type.Field("owningCharacterIsLeaderObjects", &UISocialCharacter::owningCharacterIsLeaderObjects);
    type.Field("owningCharacterIsNotLeaderObjects", &UISocialCharacter::owningCharacterIsNotLeaderObjects);
    type.Field("owningCharacterCanKickObjects", &UISocialCharacter::owningCharacterCanKickObjects);
    type.Field("owningCharacterCannotKickObjects", &UISocialCharacter::owningCharacterCannotKickObjects);
    type.Field("uiCharacterClass", &UISocialCharacter::uiCharacterClass);
    // Registers the eleven success events, which the row has in common with the list.
    SocialActions::DescribeEvents(type);
    type.Operation("OnClickAddFriend", &UISocialCharacter::OnClickAddFriend);
    type.Operation("OnClickRemoveFriend", &UISocialCharacter::OnClickRemoveFriend);
    type.Operation("OnClickSendFriendRequest", &UISocialCharacter::OnClickSendFriendRequest);
    type.Operation("OnClickAcceptFriendRequest", &UISocialCharacter::OnClickAcceptFriendRequest);
    type.Operation("OnClickDeclineFriendRequest", &UISocialCharacter::OnClickDeclineFriendRequest);
    type.Operation("OnClickAcceptGuildRequest", &UISocialCharacter::OnClickAcceptGuildRequest);
    type.Operation("OnClickDeclineGuildRequest", &UISocialCharacter::OnClickDeclineGuildRequest);
    type.Operation("OnClickSendPartyInvitation", &UISocialCharacter::OnClickSendPartyInvitation);
    type.Operation("OnClickSendGuildInvitation", &UISocialCharacter::OnClickSendGuildInvitation);
    type.Operation("OnClickKickFromParty", &UISocialCharacter::OnClickKickFromParty);
    type.Operation("OnClickKickFromGuild", &UISocialCharacter::OnClickKickFromGuild);
}

// A disabled row reports its member as offline, so the group stops counting that member until an
// UpdateUI finds them online again.
void UISocialCharacter::OnDisable() {
    BaseUISelectionEntry::OnDisable();
    if (uiSocialGroup)
        uiSocialGroup->UpdateOnlineMember(Data().id, false);
}

void UISocialCharacter::UpdateData() {
    const SocialCharacterData& member = Data();
    // An empty name gives way to the language's unknown title. A real name is escaped first,
    // because characters in it could otherwise be read as text markup.
    SetText(uiTextName,
            formatKeyName.Format(member.characterName.empty() ? LanguageManager::GetUnknowTitle()
                                                              : Engine::EscapeMarkup(member.characterName)));
    SetText(uiTextLevel, formatKeyLevel.Format(Text::Number(member.level, "N0")));
    // Without a group there is nobody to ask about leaders and kicks, so these objects keep the
    // state they have.
    if (uiSocialGroup) {
        // A record without an id never counts as the leader, and the group is not asked about it.
        const bool hasId = !member.id.empty();
        const bool isLeader = hasId && uiSocialGroup->IsLeader(member.id);
        SetActive(memberIsLeaderObjects, isLeader);
        SetActive(memberIsNotLeaderObjects, !hasId || !isLeader);
        // From here the flags describe the playing character, not the member of this row, so they
        // come out the same for all rows of one group.
        const bool owningIsLeader = uiSocialGroup->OwningCharacterIsLeader();
        SetActive(owningCharacterIsLeaderObjects, owningIsLeader);
        SetActive(owningCharacterIsNotLeaderObjects, !owningIsLeader);
        const bool owningCanKick = uiSocialGroup->OwningCharacterCanKick();
        SetActive(owningCharacterCanKickObjects, owningCanKick);
        SetActive(owningCharacterCannotKickObjects, !owningCanKick);
    }
    if (uiCharacterClass) {
        PlayerCharacter* playerClass = Engine::ValueOr(GameInstance::PlayerCharacters, member.dataId);
        uiCharacterClass->SetData(static_cast<BaseCharacter*>(playerClass));
    }
}

void UISocialCharacter::UpdateUI() {
    const SocialCharacterData& member = Data();
    IClientOnlineCharacterHandlers* onlineCharacters = GameInstance::ClientOnlineCharacterHandlers;
    const bool isOnline = onlineCharacters && onlineCharacters->IsCharacterOnline(member.id);
    // Without a handler the member counts as offline, with the largest int32_t as offset, and that
    // value goes on to GetPrettyDate.
    const int32_t offlineOffsets = onlineCharacters ? onlineCharacters->GetCharacterOfflineOffsets(member.id)
                                                    : std::numeric_limits<int32_t>::max();
    // Repeated reports do no harm: the group keeps ids in a set, so a member found online twice is
    // still counted once.
    if (uiSocialGroup)
        uiSocialGroup->UpdateOnlineMember(member.id, isOnline);
    SetText(uiTextOnlineStatus, GetOnlineStatusText(isOnline, offlineOffsets));
    SetActive(memberIsOnlineObjects, isOnline);
    SetActive(memberIsNotOnlineObjects, !isOnline);
    // An offline member's gauge is set to 0 of 0 and its text hidden, whatever the record holds:
    // 80 of 100 is drawn as such online and as 0 of 0 offline. An online member whose maximum is 0
    // loses the text too.
    const auto gauge = [isOnline](UIGageValue& gage, int32_t current, int32_t max) {
        gage.Update(isOnline ? current : 0, isOnline ? max : 0);
        if (gage.textValue)
            gage.textValue->SetGameObjectActive((isOnline ? max : 0) > 0);
    };
    gauge(uiGageHp, member.currentHp, member.maxHp);
    gauge(uiGageMp, member.currentMp, member.maxMp);
    if (uiPlayerIcon)
        uiPlayerIcon->SetDataByDataId(member.iconDataId);
    if (uiPlayerFrame)
        uiPlayerFrame->SetDataByDataId(member.frameDataId);
    if (uiPlayerTitle)
        uiPlayerTitle->SetDataByDataId(member.titleDataId);
    // Must come before the buffs, which are drawn from the entity this call looks up.
    UpdateCharacterEntity(member.id);
    if (uiCharacterBuffs && _characterEntity) {
        uiCharacterBuffs->UpdateData(_characterEntity.Get());
        uiCharacterBuffs->Show();
    } else if (uiCharacterBuffs) {
        uiCharacterBuffs->Hide();
    }
    // Asked last, so this pass has drawn what the handlers already knew. A record without an id
    // sends no request.
    if (onlineCharacters && !member.id.empty())
        onlineCharacters->RequestOnlineCharacter(member.id);
}

// Looks the entity up when the id differs from the last one, which spares a search on each
// refresh. The remembered id starts out unset rather than empty, so the first call does the lookup
// even for an empty id.
void UISocialCharacter::UpdateCharacterEntity(const std::string& characterId) {
    if (_dirtyCharacterId == characterId)
        return;
    _dirtyCharacterId = characterId;
    IClientCharacterHandlers* characters = GameInstance::ClientCharacterHandlers;
    _characterEntity = characters ? characters->TryGetSubscribedPlayerCharacterById(characterId) : nullptr;
}

// The offset matters for offline members alone; an online one gets the fixed word.
std::string UISocialCharacter::GetOnlineStatusText(bool isOnline, int32_t offlineOffsets) const {
    return isOnline ? "Online" : GenericUtils::GetPrettyDate(offlineOffsets);
}

} // namespace Orvane
