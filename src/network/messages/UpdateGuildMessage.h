/*
 * Carries one guild change, with the type deciding which of the shared fields are transferred.
 * Fields outside the chosen branch are not touched, so a receiver must look at the type before
 * reading them.
 */
#pragma once

#include "engine/net/wire/WireRecord.h"
#include "gamedata/settings/GuildRoleData.h"

namespace Orvane {

/// A change to a guild. Only the fields of its type travel.
struct UpdateGuildMessage : Engine::WireRecord<UpdateGuildMessage> {
    // Numbered by position, from Create as 0 to Member as 15. Inserting or moving an entry
    // renumbers those after it, so both ends must use the same list.
    enum class UpdateType : uint8_t {
        Create,
        ChangeLeader,
        SetGuildMessage,
        SetGuildMessage2,
        SetGuildRole,
        SetGuildMemberRole,
        SetSkillLevel,
        LevelExpSkillPoint,
        Terminate,
        SetGold,
        SetScore,
        SetOptions,
        SetAutoAcceptRequests,
        SetRank,
        UpdateStorage,
        Member,
    };

    UpdateType type = UpdateType::Create;
    int32_t id = 0;
    std::string guildName;
    /// Either of the guild's two messages.
    std::string guildMessage;
    /// The leader, or the member whose role changes.
    std::string characterId;
    uint8_t guildRole = 0;
    GuildRoleData guildRoleData;
    /// The guild's level, or a skill's.
    int32_t level = 0;
    int32_t exp = 0;
    int32_t skillPoint = 0;
    int32_t gold = 0;
    int32_t score = 0;
    std::string options;
    bool autoAcceptRequests = false;
    int32_t rank = 0;
    /// The guild skill.
    int32_t dataId = 0;

    void Transfer(auto& wire) {
        // The type must come first, because when reading, the switch below depends on the value
        // just received.
        wire.Values(type, id);
        switch (type) {
        case UpdateType::Create:
            return wire.Values(guildName, characterId);
        case UpdateType::ChangeLeader:
            return wire.Value(characterId);
        case UpdateType::SetGuildMessage:
        // Both texts use one field; the type alone tells them apart.
        case UpdateType::SetGuildMessage2:
            return wire.Value(guildMessage);
        case UpdateType::SetGuildRole:
            return wire.Values(guildRole, guildRoleData);
        case UpdateType::SetGuildMemberRole:
            return wire.Values(characterId, guildRole);
        case UpdateType::SetSkillLevel:
            return wire.Values(dataId, level);
        case UpdateType::LevelExpSkillPoint:
            return wire.Values(level, exp, skillPoint);
        case UpdateType::SetGold:
            return wire.Value(gold);
        case UpdateType::SetScore:
            return wire.Value(score);
        case UpdateType::SetOptions:
            return wire.Value(options);
        case UpdateType::SetAutoAcceptRequests:
            return wire.Value(autoAcceptRequests);
        case UpdateType::SetRank:
            return wire.Value(rank);
        // Terminate, UpdateStorage and Member end here, with nothing sent beyond the type and id.
        // A new type that needs data must get its own case.
        default:
            return;
        }
    }
};

} // namespace Orvane
