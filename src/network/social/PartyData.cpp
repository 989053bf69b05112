/*
 * Adds sharing flags and party rules to the member list of SocialGroupData. The member limit and
 * the rights of ordinary members are read from the system setting on each call, while the leader
 * may always invite and kick.
 */
#include "network/social/PartyData.h"

#include "gamedata/settings/SocialSystemSetting.h"

namespace Orvane {

PartyData::PartyData(int32_t id, bool shareExp, bool shareItem, const std::string& leaderId)
    : SocialGroupData(id, leaderId), shareExp(shareExp), shareItem(shareItem) {}

PartyData::PartyData(int32_t id, bool shareExp, bool shareItem, const SocialCharacterData& leader)
    : PartyData(id, shareExp, shareItem, leader.id) {
    // The base's constructor has already entered the leader by id, so this fills in the name, data
    // id and level.
    SocialGroupData::AddMember(leader);
}

void PartyData::Setting(bool sharesExp, bool sharesItem) {
    shareExp = sharesExp;
    shareItem = sharesItem;
}

int PartyData::MaxMember() const {
    return SystemSetting().MaxPartyMember();
}

bool PartyData::CanInvite(const std::string& characterId) const {
    return IsLeader(characterId) || SystemSetting().PartyMemberCanInvite();
}

bool PartyData::CanKick(const std::string& characterId) const {
    return IsLeader(characterId) || SystemSetting().PartyMemberCanKick();
}

} // namespace Orvane
