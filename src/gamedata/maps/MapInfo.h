#pragma once

#include "gamedata/maps/BaseMapInfo.h"
#include "gamedata/maps/WarpPointByCondition.h"

namespace Orvane {

/// The ordinary kind of map. Wild monsters are every player's enemies, and a summon takes its summoner's side.
class MapInfo : public BaseMapInfo {
public:
    /// Which players are allies: all, or those of one party, faction or guild. The others are enemies.
    enum class PvpMode { None, Pvp, FactionPvp, GuildPvp };

    bool canReturnToSavePoint = false;
    PvpMode pvpMode = PvpMode::None;
    /// These take the place of a character's own respawn point.
    std::vector<WarpPointByCondition> respawnPointsByCondition;

    static void Describe(TypeBuilder<MapInfo>& type);

    RespawnPoint GetRespawnPoint(const IPlayerCharacterData& character) const override;

protected:
    bool IsPlayerAlly(const BasePlayerCharacterEntity& player, const EntityInfo& target) const override;
    bool IsMonsterAlly(const BaseMonsterCharacterEntity& monster, const EntityInfo& target) const override;
    bool IsPlayerEnemy(const BasePlayerCharacterEntity& player, const EntityInfo& target) const override;
    bool IsMonsterEnemy(const BaseMonsterCharacterEntity& monster, const EntityInfo& target) const override;

private:
    bool AreOnOneSide(const BasePlayerCharacterEntity& player, const EntityInfo& otherPlayer) const;
};

} // namespace Orvane
