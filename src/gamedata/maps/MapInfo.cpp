/*
 * Decides who is friend or foe on a map by its PvP mode, and where the dead return by faction.
 * Players are compared by party, faction or guild, and a summoned monster is judged by its
 * summoner, by calling IsAlly or IsEnemy again. Those calls bring the identity test of the base
 * class with them.
 */
#include "gamedata/maps/MapInfo.h"

#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Faction.h"
#include "gamedata/characters/MonsterCharacter.h"

namespace Orvane {

void MapInfo::Describe(TypeBuilder<MapInfo>& type) {
    type.Base<BaseMapInfo>();
    type.Field("canReturnToSavePoint", &MapInfo::canReturnToSavePoint);
    type.Field("pvpMode", &MapInfo::pvpMode);
    type.Field("respawnPointsByCondition", &MapInfo::respawnPointsByCondition);
}

RespawnPoint MapInfo::GetRespawnPoint(const IPlayerCharacterData& character) const {
    const WarpPointByCondition* point = PickPointForFaction(respawnPointsByCondition, character.FactionId());
    // With no point for the faction, the character's own saved respawn point applies.
    if (!point)
        return BaseMapInfo::GetRespawnPoint(character);
    return {point->warpPortalType, point->warpToMapInfo ? point->warpToMapInfo->Id() : "", point->warpToPosition,
            point->warpOverrideRotation, point->warpToRotation};
}

bool MapInfo::AreOnOneSide(const BasePlayerCharacterEntity& player, const EntityInfo& otherPlayer) const {
    // Group id 0 means no group, so two players with party 0 are not on one side, while 7 and 7
    // are.
    const auto share = [](int32_t groupId, int32_t otherGroupId) { return groupId != 0 && groupId == otherGroupId; };
    switch (pvpMode) {
    case PvpMode::Pvp:
        return share(player.PartyId(), otherPlayer.partyId);
    case PvpMode::FactionPvp:
        return share(player.FactionId(), otherPlayer.factionId);
    case PvpMode::GuildPvp:
        return share(player.GuildId(), otherPlayer.guildId);
    case PvpMode::None:
        break;
    }
    // Without a PvP mode all players are on one side, hence allies and never enemies.
    return true;
}

bool MapInfo::IsPlayerAlly(const BasePlayerCharacterEntity& player, const EntityInfo& target) const {
    if (target.id.empty())
        return false;
    if (target.type == EntityTypes::Player)
        return AreOnOneSide(player, target);
    // A player's own summon is an ally in every mode, since its summoner's id equals the player's.
    // A monster without a summoner is no ally.
    return target.type == EntityTypes::Monster && target.hasSummoner && IsAlly(&player, target.Summoner());
}

bool MapInfo::IsPlayerEnemy(const BasePlayerCharacterEntity& player, const EntityInfo& target) const {
    if (target.id.empty())
        return false;
    if (target.type == EntityTypes::Player)
        return !AreOnOneSide(player, target);
    // Monsters without a summoner are enemies of every player; a summoned one is an enemy only if
    // its summoner is.
    return target.type == EntityTypes::Monster && (!target.hasSummoner || IsEnemy(&player, target.Summoner()));
}

bool MapInfo::IsMonsterAlly(const BaseMonsterCharacterEntity& monster, const EntityInfo& target) const {
    if (target.id.empty())
        return false;
    // A summoned monster takes its summoner's view of the target, before any rule for wild
    // monsters applies.
    if (const BaseCharacterEntity* summoner = monster.Summoner())
        return IsAlly(summoner, target);
    if (target.type != EntityTypes::Monster)
        return false;
    if (target.hasSummoner)
        return IsAlly(&monster, target.Summoner());
    // Two wild monsters are allies when their definitions share an allyId. If either definition is
    // not registered, they are not.
    const MonsterCharacter* own = ValueOr(GameInstance::MonsterCharacters, monster.DataId());
    const MonsterCharacter* other = ValueOr(GameInstance::MonsterCharacters, target.dataId);
    return own && other && own->allyId == other->allyId;
}

bool MapInfo::IsMonsterEnemy(const BaseMonsterCharacterEntity& monster, const EntityInfo& target) const {
    if (target.id.empty())
        return false;
    if (const BaseCharacterEntity* summoner = monster.Summoner())
        return IsEnemy(summoner, target);
    if (target.type == EntityTypes::Player)
        return true;
    // Wild monsters are not enemies of each other, even when their allyId differs.
    if (target.type != EntityTypes::Monster || !target.hasSummoner)
        return false;
    const EntityInfo targetsSummoner = target.Summoner();
    // The summoner must still resolve to a character entity. A wild monster then treats a player's
    // summon as it treats the player, as an enemy.
    return targetsSummoner.TryGetEntity<BaseCharacterEntity>() && IsEnemy(&monster, targetsSummoner);
}

} // namespace Orvane
