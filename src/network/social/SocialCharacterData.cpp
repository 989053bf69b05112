/*
 * Builds the summary of a character that others see. The entity overload takes what the data
 * interface offers from the other overload, then adds the maximums that it reads from the entity
 * itself.
 */
#include "network/social/SocialCharacterData.h"

#include "entities/characters/BasePlayerCharacterEntity.h"

namespace Orvane {

SocialCharacterData SocialCharacterData::Create(const BasePlayerCharacterEntity& character) {
    // The cast selects the interface overload; without it this function would call itself without
    // end.
    SocialCharacterData summary = Create(static_cast<const IPlayerCharacterData&>(character));
    summary.maxHp = character.MaxHp();
    summary.maxMp = character.MaxMp();
    return summary;
}

SocialCharacterData SocialCharacterData::Create(const IPlayerCharacterData& character) {
    return {
        .id = character.Id(),
        .characterName = character.CharacterName(),
        .dataId = character.DataId(),
        .level = character.Level(),
        .factionId = character.FactionId(),
        .partyId = character.PartyId(),
        .guildId = character.GuildId(),
        .guildRole = character.GuildRole(),
        .currentHp = character.CurrentHp(),
        .currentMp = character.CurrentMp(),
        .iconDataId = character.IconDataId(),
        .frameDataId = character.FrameDataId(),
        .titleDataId = character.TitleDataId(),
    };
}

} // namespace Orvane
