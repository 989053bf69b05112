/*
 * Copies a summoner's snapshot into the flat summoner fields of another, reads it back out, and
 * finds the live entity behind an object id.
 */
#include "gamedata/EntityInfo.h"

#include "entities/characters/BaseCharacterEntity.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

EntityInfo EntityInfo::WithSummoner(BaseCharacterEntity* summonerEntity) const {
    EntityInfo info = *this;
    // Without a summoner the copy goes back unchanged, with any summoner fields it already had.
    if (!summonerEntity)
        return info;
    const EntityInfo summoner = summonerEntity->GetInfo();
    info.hasSummoner = true;
    info.summonerType = summoner.type;
    info.summonerObjectId = summoner.objectId;
    info.summonerId = summoner.id;
    info.summonerDataId = summoner.dataId;
    info.summonerFactionId = summoner.factionId;
    info.summonerPartyId = summoner.partyId;
    info.summonerGuildId = summoner.guildId;
    info.summonerIsInSafeArea = summoner.isInSafeArea;
    return info;
}

EntityInfo EntityInfo::Summoner() const {
    // Filled by position, so the order must match the first eight members of EntityInfo. The rest
    // keep their defaults, which leaves hasSummoner false.
    return {summonerType,      summonerObjectId, summonerId,      summonerDataId,
            summonerFactionId, summonerPartyId,  summonerGuildId, summonerIsInSafeArea};
}

Engine::Object* EntityInfo::FindEntity() const {
    BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    return manager ? manager->Objects().Find<BaseGameEntity>(objectId) : nullptr;
}

} // namespace Orvane
