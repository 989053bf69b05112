#pragma once

#include "engine/net/wire/WireRecord.h"

namespace Orvane {

class BasePlayerCharacterEntity;
class IPlayerCharacterData;

/// What others know of a character: a member of a party or guild, a friend, the result of a search. Its fields, as
/// declared, are its keys in the JSON of web APIs.
struct SocialCharacterData : Engine::WireRecord<SocialCharacterData> {
    std::string id;
    std::string userId;
    std::string characterName;
    int32_t dataId = 0;
    int32_t level = 0;
    int32_t factionId = 0;
    int32_t partyId = 0;
    int32_t guildId = 0;
    uint8_t guildRole = 0;
    int32_t currentHp = 0;
    int32_t maxHp = 0;
    int32_t currentMp = 0;
    int32_t maxMp = 0;
    int32_t iconDataId = 0;
    int32_t frameDataId = 0;
    int32_t titleDataId = 0;

    /// Neither fills in the user id, and only an entity has maximums.
    static SocialCharacterData Create(const BasePlayerCharacterEntity& character);
    static SocialCharacterData Create(const IPlayerCharacterData& character);

    bool operator==(const SocialCharacterData&) const = default;

    void SerializeWithoutHpMp(Engine::WireWriter& writer) const {
        const_cast<SocialCharacterData*>(this)->TransferWithoutHpMp(writer);
    }
    void DeserializeWithoutHpMp(Engine::WireReader& reader) { TransferWithoutHpMp(reader); }

    void TransferWithoutHpMp(auto& wire) {
        wire.Values(id, userId, characterName, dataId, level, factionId, partyId, guildId, guildRole);
        wire.Values(iconDataId, frameDataId, titleDataId);
    }

    void Transfer(auto& wire) {
        TransferWithoutHpMp(wire);
        wire.Values(currentHp, maxHp, currentMp, maxMp);
    }
};

} // namespace Orvane
