/*
 * Turns a character record into a spawned, registered entity, and carries the buffs of its summons
 * through a save. CollectSummonBuffs writes the index of the summon into each buff's id, and
 * RestoreSummons reads it back to find the owner, so both rely on the summons keeping their order
 * in between.
 */
#include "host/PlayerSpawning.h"

#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {
namespace {

void RestoreSummons(BasePlayerCharacterEntity& entity, std::span<const CharacterBuffPtr> summonBuffs) {
    for (int index = 0; index < entity.Summons().Count(); ++index) {
        const CharacterSummonPtr summon = entity.Summons()[index];
        summon->Summon(entity, summon->level, summon->summonRemainsDuration, summon->exp, summon->currentHp,
                       summon->currentMp);
        // The entity exists only after Summon, so the buffs come second. The underscore is part of
        // the match: "1_" takes "1_0" but not "10_0", which belongs to the eleventh summon.
        for (const CharacterBuffPtr& buff : summonBuffs) {
            if (summon->CacheEntity() && buff->id.starts_with(fmt::format("{}_", index))) {
                summon->CacheEntity()->Buffs().Add(buff);
            }
        }
        entity.Summons().Set(index, summon);
    }
}

} // namespace

std::vector<CharacterBuffPtr> CollectSummonBuffs(std::span<const CharacterSummonPtr> summons) {
    std::vector<CharacterBuffPtr> summonBuffs;
    for (int summonIndex = 0; summonIndex < Count(summons); ++summonIndex) {
        // A missing summon or one without an entity adds nothing but still uses up its index. If
        // summon 0 has no entity and summon 1 has two buffs, the ids are "1_0" and "1_1".
        const BaseMonsterCharacterEntity* entity = summons[summonIndex] ? summons[summonIndex]->CacheEntity() : nullptr;
        for (int buffIndex = 0; entity && buffIndex < entity->Buffs().Count(); ++buffIndex) {
            const CharacterBuff& buff = *entity->Buffs()[buffIndex];
            // A new buff is made so that the live one keeps its own id.
            const CharacterBuffPtr saved = CharacterBuff::Create(buff.type, buff.dataId, buff.level);
            saved->id = fmt::format("{}_{}", summonIndex, buffIndex);
            saved->buffRemainsDuration = buff.buffRemainsDuration;
            summonBuffs.push_back(saved);
        }
    }
    return summonBuffs;
}

void SetMemberships(PlayerCharacterData& character, const PartyData* party, const GuildData* guild) {
    // Zero stands for no party. The ids in the record are overwritten either way, so memberships
    // from another server do not linger.
    character.SetPartyId(party ? party->id : 0);
    if (guild) {
        character.SetGuildId(guild->id);
        character.SetGuildRole(guild->GetMemberRole(character.Id()));
    } else {
        ClearGuild(character);
    }
}

BasePlayerCharacterEntity& SpawnJoinedPlayerCharacter(BaseGameNetworkManager& manager,
                                                      Engine::ConnectionId connectionId,
                                                      const PlayerCharacterData& character,
                                                      const JoiningCharacter& joining) {
    const Quaternion rotation = Math::Euler(character.CurrentRotation());
    BasePlayerCharacterEntity& entity = *manager.Objects().Take(
        *GameInstance::PlayerCharacterEntities.at(character.EntityId()), character.CurrentPosition(), rotation);
    // The record is copied in before Spawn, so the entity does not enter the world with the state
    // of its template or last use.
    CloneTo(character, entity);
    entity.SetUserLevel(joining.userLevel);
    manager.Objects().Spawn(entity, connectionId);
    entity.ForceMakeCaches();
    FillEmptySlots(entity);

    // A dead character comes back dead, without mount or summons.
    if (entity.IsDead()) {
        entity.CallAllOnDead();
    } else {
        entity.CallAllOnRespawn();
        entity.Mount(ValueOr(GameInstance::VehicleEntities, character.MountDataId()));
        RestoreSummons(entity, joining.summonBuffs);
    }
    manager.RegisterPlayerCharacter(connectionId, &entity);
    // Sent only to the joining connection; a null party or guild sends nothing.
    if (joining.party) {
        SendSetFullPartyData(*manager.ServerGameMessageHandlers(), connectionId, *joining.party);
    }
    if (joining.guild) {
        SendSetFullGuildData(*manager.ServerGameMessageHandlers(), connectionId, *joining.guild);
    }
    return entity;
}

} // namespace Orvane
