#pragma once

#include "entities/characters/MonsterCharacterEntity.h"

namespace Orvane::MMO {

/// A monster that guards a castle for the guild that holds it. Only members of other guilds, and their summons, can
/// hurt it, and only while the war runs.
class GuildWarMonsterCharacterEntity : public MonsterCharacterEntity {
public:
    static void Describe(TypeBuilder<GuildWarMonsterCharacterEntity>& type) { type.Base<MonsterCharacterEntity>(); }

    /// The guild on whose behalf an entity fights: a player's own, a player's summon its summoner's, else 0.
    static int32_t GetGuildId(const EntityInfo& entityInfo);

    EntityInfo GetInfo() const override;
    bool CanReceiveDamageFrom(const EntityInfo& instigator) const override;
};

/// The castle monster whose death hands the castle to the guild of whoever killed it.
class GuildWarCastleHeart : public GuildWarMonsterCharacterEntity {
public:
    static void Describe(TypeBuilder<GuildWarCastleHeart>& type) { type.Base<GuildWarMonsterCharacterEntity>(); }

    void Killed(const EntityInfo& lastAttacker) override;
};

} // namespace Orvane::MMO
