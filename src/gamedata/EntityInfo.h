#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// The values of EntityInfo::type. Every other entity has an empty one.
namespace EntityTypes {

inline constexpr std::string_view Player = "BasePlayerCharacterEntity";
inline constexpr std::string_view Monster = "BaseMonsterCharacterEntity";
inline constexpr std::string_view GuildWarMonster = "GuildWarMonsterCharacterEntity";

} // namespace EntityTypes

/// Who caused a damage or a buff, as they were at that moment. It stays valid when they have gone.
struct EntityInfo {
    /// A constant, such as one of EntityTypes.
    std::string_view type;
    uint32_t objectId = 0;
    /// A player's character id, or a monster's object id as text. Empty for an anonymous source.
    std::string id;
    int32_t dataId = 0;
    int32_t factionId = 0;
    int32_t partyId = 0;
    int32_t guildId = 0;
    bool isInSafeArea = false;

    bool hasSummoner = false;
    std::string_view summonerType;
    uint32_t summonerObjectId = 0;
    std::string summonerId;
    int32_t summonerDataId = 0;
    int32_t summonerFactionId = 0;
    int32_t summonerPartyId = 0;
    int32_t summonerGuildId = 0;
    bool summonerIsInSafeArea = false;

    /// Its keys in the JSON of web APIs, where it is only ever written.
    void JsonMembers(auto& json) {
        json.Computed("Type", type);
        json.Computed("ObjectId", objectId);
        json.Computed("Id", id);
        json.Computed("DataId", dataId);
        json.Computed("FactionId", factionId);
        json.Computed("PartyId", partyId);
        json.Computed("GuildId", guildId);
        json.Computed("IsInSafeArea", isInSafeArea);
        json.Computed("HasSummoner", hasSummoner);
        json.Computed("SummonerType", summonerType);
        json.Computed("SummonerObjectId", summonerObjectId);
        json.Computed("SummonerId", summonerId);
        json.Computed("SummonerDataId", summonerDataId);
        json.Computed("SummonerFactionId", summonerFactionId);
        json.Computed("SummonerPartyId", summonerPartyId);
        json.Computed("SummonerGuildId", summonerGuildId);
        json.Computed("SummonerIsInSafeArea", summonerIsInSafeArea);
    }

    static const EntityInfo Empty;

    /// This snapshot with that of its summoner, if there is one. It reaches one level up, never two.
    EntityInfo WithSummoner(BaseCharacterEntity* summonerEntity) const;
    EntityInfo Summoner() const;

    /// The spawned entity with this object id, if it is a T; else null.
    template <class T = BaseGameEntity>
    T* TryGetEntity() const {
        return Cast<T>(FindEntity());
    }

private:
    Engine::Object* FindEntity() const;
};

inline const EntityInfo EntityInfo::Empty;

} // namespace Orvane
