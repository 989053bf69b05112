/*
 * Checks a player's choice of entity, class and faction against what is on offer, and builds new
 * characters by copying the chosen template. CanCreateCharacter is the one place that looks at the
 * faction list; the creating methods write the faction they are given, so the check belongs before
 * them.
 */
#include "records/shared/CharacterCreationData.h"

#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {

bool CharacterCreationData::CanCreateCharacter(int32_t dataId, int32_t entityId, int32_t factionId) const {
    // Null for an entity id that is not offered, which ends the test below before the class is
    // looked up.
    const auto* classes = Find(availableCharacters, entityId);
    return classes && classes->contains(dataId) && Contains(availableFactionIds, factionId);
}

PlayerCharacterDataPtr CharacterCreationData::GetCreateCharacterData(std::string id, std::string userId,
                                                                     std::string characterName, int32_t dataId,
                                                                     int32_t entityId, int32_t factionId) const {
    auto data = std::make_shared<PlayerCharacterData>();
    SetCreateCharacterData(*data, std::move(id), std::move(userId), std::move(characterName), dataId, entityId,
                           factionId);
    return data;
}

void CharacterCreationData::SetCreateCharacterData(PlayerCharacterData& data, std::string id, std::string userId,
                                                   std::string characterName, int32_t dataId, int32_t entityId,
                                                   int32_t factionId) const {
    // The copy comes first because it brings the template's ids along, which the setters below
    // then replace. An unknown entity or class throws here, before `data` is touched.
    CloneTo(*availableCharacters.at(entityId).at(dataId), data);
    data.SetUserId(std::move(userId));
    data.SetId(std::move(id));
    data.SetCharacterName(std::move(characterName));
    data.SetFactionId(factionId);
}

} // namespace Orvane
