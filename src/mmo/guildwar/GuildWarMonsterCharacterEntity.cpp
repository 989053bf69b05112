/*
 * Limits who can hurt castle monsters and reports the fall of the castle heart. Both rely on
 * GetGuildId to trace an attacker to a guild, where 0 means none.
 */
#include "mmo/guildwar/GuildWarMonsterCharacterEntity.h"

#include "mmo/guildwar/GuildWarNetworkManagerComponent.h"

namespace Orvane::MMO {

int32_t GuildWarMonsterCharacterEntity::GetGuildId(const EntityInfo& entityInfo) {
    if (entityInfo.id.empty()) {
        return 0;
    }
    if (entityInfo.type == EntityTypes::Player) {
        return entityInfo.guildId;
    }
    // A player's summoned monster counts for that player's guild, so its hits and its final blow
    // on the heart are credited there.
    if (entityInfo.type == EntityTypes::Monster && entityInfo.hasSummoner &&
        entityInfo.summonerType == EntityTypes::Player) {
        return entityInfo.summonerGuildId;
    }
    return 0;
}

EntityInfo GuildWarMonsterCharacterEntity::GetInfo() const {
    EntityInfo info = MonsterCharacterEntity::GetInfo();
    // The map's ally and enemy rules recognise castle monsters by this type.
    info.type = EntityTypes::GuildWarMonster;
    return info;
}

bool GuildWarMonsterCharacterEntity::CanReceiveDamageFrom(const EntityInfo& instigator) const {
    if (!MonsterCharacterEntity::CanReceiveDamageFrom(instigator)) {
        return false;
    }
    const GuildWarNetworkManagerComponent* war = GuildWarNetworkManagerComponent::Current();
    if (!war || !war->GuildWarRunning()) {
        return false;
    }
    const int32_t guildId = GetGuildId(instigator);
    // With guild 5 defending, guild 7 can do damage, while 5 and 0 cannot.
    return guildId >= 1 && guildId != war->DefenderGuildId();
}

void GuildWarCastleHeart::Killed(const EntityInfo& lastAttacker) {
    GuildWarMonsterCharacterEntity::Killed(lastAttacker);
    if (GuildWarNetworkManagerComponent* war = GuildWarNetworkManagerComponent::Current()) {
        war->CastleOccupied(GetGuildId(lastAttacker));
    }
}

} // namespace Orvane::MMO
