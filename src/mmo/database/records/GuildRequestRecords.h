#pragma once

#include "mmo/database/records/DatabaseWire.h"
#include "mmo/database/records/OperationId.h"
#include "network/social/GuildListEntry.h"

// The database records of requests to join a guild and of the guild search. Fields are in wire order, and their names
// are also the JSON keys of the HTTP database API. Integers travel at full width. A guild's requests are answered
// with SocialCharactersResp and an accepted one with GuildResp.

namespace Orvane::MMO {

/// A character asks to join a guild.
struct CreateGuildRequestReq : Engine::WireRecord<CreateGuildRequestReq> {
    int32_t GuildId = 0;
    std::string RequesterId;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        WireText(wire, RequesterId);
        wire.Record(OpId);
    }
};

/// Takes the character who asked into the guild, in its lowest role, and forgets the request: both or neither.
struct AcceptGuildRequestReq : Engine::WireRecord<AcceptGuildRequestReq> {
    int32_t GuildId = 0;
    std::string RequesterId;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        WireText(wire, RequesterId);
        wire.Record(OpId);
    }
};

/// Forgets a request to join: declined, or no longer wanted.
struct DeleteGuildRequestReq : Engine::WireRecord<DeleteGuildRequestReq> {
    int32_t GuildId = 0;
    std::string RequesterId;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        WireText(wire, RequesterId);
        wire.Record(OpId);
    }
};

/// Asks for a page of the characters who wait to join a guild, the oldest request first.
struct ReadGuildRequestsReq : Engine::WireRecord<ReadGuildRequestsReq> {
    int32_t GuildId = 0;
    int32_t Skip = 0;
    int32_t Limit = 0;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        wire.Fixed(Skip);
        wire.Fixed(Limit);
    }
};

/// Asks how many characters wait to join a guild.
struct GetGuildRequestNotificationReq : Engine::WireRecord<GetGuildRequestNotificationReq> {
    int32_t GuildId = 0;

    void Transfer(auto& wire) { wire.Fixed(GuildId); }
};

/// How many wait.
struct GetGuildRequestNotificationResp : Engine::WireRecord<GetGuildRequestNotificationResp> {
    int32_t NotificationCount = 0;

    void Transfer(auto& wire) { wire.Fixed(NotificationCount); }
};

/// Finds guilds whose name holds the text, a page at a time.
struct FindGuildsReq : Engine::WireRecord<FindGuildsReq> {
    std::string GuildName;
    int32_t Skip = 0;
    int32_t Limit = 0;

    void Transfer(auto& wire) {
        WireText(wire, GuildName);
        wire.Fixed(Skip);
        wire.Fixed(Limit);
    }
};

/// The guilds found, each with what the service stores of it; the caller leaves out what its own list does not show.
struct FindGuildsResp : Engine::WireRecord<FindGuildsResp> {
    std::vector<GuildListEntry> List;

    void Transfer(auto& wire) { WireList(wire, List); }
};

} // namespace Orvane::MMO
