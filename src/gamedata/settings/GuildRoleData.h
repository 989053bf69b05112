#pragma once

#include "core/Vocabulary.h"
#include "engine/net/wire/WireRecord.h"

namespace Orvane {

/// A rank in a guild, and its rights. Its fields, as declared, are its keys in the JSON of web APIs.
struct GuildRoleData : Engine::WireRecord<GuildRoleData> {
    std::string roleName;
    bool canInvite = false;
    bool canKick = false;
    bool canUseStorage = false;
    /// How much of a member's experience goes to the guild.
    uint8_t shareExpPercentage = 0;

    static void Describe(TypeBuilder<GuildRoleData>& type);
    void Transfer(auto& wire) { wire.Values(roleName, canInvite, canKick, canUseStorage, shareExpPercentage); }
    bool operator==(const GuildRoleData&) const = default;
};

} // namespace Orvane
