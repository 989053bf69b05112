#pragma once

#include "gamedata/settings/GuildRoleData.h"
#include "mmo/database/records/CharacterSnapshot.h"
#include "mmo/database/records/DatabaseWire.h"
#include "mmo/database/records/OperationId.h"
#include "network/social/GuildData.h"
#include "network/social/PartyData.h"
#include "network/social/SocialCharacterData.h"

// The database records of friends and friend requests, character searches, parties and guilds. Fields are in wire
// order, and their names are also the JSON keys of the HTTP database API. Integers travel at full width.

namespace Orvane::MMO {

/// Stores a relation between two characters, in this order, in a state that the service settles.
struct CreateFriendReq : Engine::WireRecord<CreateFriendReq> {
    std::string Character1Id;
    std::string Character2Id;
    uint8_t State = 0;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, Character1Id);
        WireText(wire, Character2Id);
        wire.Byte(State);
        wire.Record(OpId);
    }
};

/// Removes the relation between two characters.
struct DeleteFriendReq : Engine::WireRecord<DeleteFriendReq> {
    std::string Character1Id;
    std::string Character2Id;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, Character1Id);
        WireText(wire, Character2Id);
        wire.Record(OpId);
    }
};

/// Asks for a page of a character's relations in a state, matched as the first character or, with ReadById2, the
/// second.
struct ReadFriendsReq : Engine::WireRecord<ReadFriendsReq> {
    std::string CharacterId;
    bool ReadById2 = false;
    uint8_t State = 0;
    int32_t Skip = 0;
    int32_t Limit = 0;

    void Transfer(auto& wire) {
        WireText(wire, CharacterId);
        wire.Bool(ReadById2);
        wire.Byte(State);
        wire.Fixed(Skip);
        wire.Fixed(Limit);
    }
};

/// Characters as lists show them, hit and mana points included.
struct SocialCharactersResp : Engine::WireRecord<SocialCharactersResp> {
    std::vector<SocialCharacterData> List;

    void Transfer(auto& wire) { WireList(wire, List); }
};

/// Asks how many friend requests wait for a character.
struct GetFriendRequestNotificationReq : Engine::WireRecord<GetFriendRequestNotificationReq> {
    std::string CharacterId;

    void Transfer(auto& wire) { WireText(wire, CharacterId); }
};

/// How many requests wait.
struct GetFriendRequestNotificationResp : Engine::WireRecord<GetFriendRequestNotificationResp> {
    int32_t NotificationCount = 0;

    void Transfer(auto& wire) { wire.Fixed(NotificationCount); }
};

/// Makes a party led by the character. The flags come before the leader.
struct CreatePartyReq : Engine::WireRecord<CreatePartyReq> {
    bool ShareExp = false;
    bool ShareItem = false;
    std::string LeaderCharacterId;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Bool(ShareExp);
        wire.Bool(ShareItem);
        WireText(wire, LeaderCharacterId);
        wire.Record(OpId);
    }
};

/// Changes what a party shares.
struct UpdatePartyReq : Engine::WireRecord<UpdatePartyReq> {
    int32_t PartyId = 0;
    bool ShareExp = false;
    bool ShareItem = false;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(PartyId);
        wire.Bool(ShareExp);
        wire.Bool(ShareItem);
        wire.Record(OpId);
    }
};

/// Hands a party to another member.
struct UpdatePartyLeaderReq : Engine::WireRecord<UpdatePartyLeaderReq> {
    int32_t PartyId = 0;
    std::string LeaderCharacterId;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(PartyId);
        WireText(wire, LeaderCharacterId);
        wire.Record(OpId);
    }
};

/// Dissolves a party.
struct DeletePartyReq : Engine::WireRecord<DeletePartyReq> {
    int32_t PartyId = 0;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(PartyId);
        wire.Record(OpId);
    }
};

/// Puts a character in a party.
struct UpdateCharacterPartyReq : Engine::WireRecord<UpdateCharacterPartyReq> {
    int32_t PartyId = 0;
    Orvane::SocialCharacterData SocialCharacterData;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(PartyId);
        wire.Record(SocialCharacterData);
        wire.Record(OpId);
    }
};

/// Takes a character out of a party.
struct ClearCharacterPartyReq : Engine::WireRecord<ClearCharacterPartyReq> {
    std::string CharacterId;
    int32_t PartyId = 0;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, CharacterId);
        wire.Fixed(PartyId);
        wire.Record(OpId);
    }
};

/// Asks for a party.
struct ReadPartyReq : Engine::WireRecord<ReadPartyReq> {
    int32_t PartyId = 0;

    void Transfer(auto& wire) { wire.Fixed(PartyId); }
};

/// A party, or none.
struct PartyResp : Engine::WireRecord<PartyResp> {
    PartyDataPtr PartyData;

    void Transfer(auto& wire) { WireFlagged(wire, PartyData); }
};

/// Makes a guild led by the character.
struct CreateGuildReq : Engine::WireRecord<CreateGuildReq> {
    std::string GuildName;
    std::string LeaderCharacterId;
    OperationId OpId;
    /// The character as the change leaves it, stored with it; none when it is saved apart.
    CharacterSnapshot Snapshot;

    void Transfer(auto& wire) {
        WireText(wire, GuildName);
        WireText(wire, LeaderCharacterId);
        wire.Record(OpId);
        wire.Record(Snapshot);
    }
};

/// Hands a guild to another member.
struct UpdateGuildLeaderReq : Engine::WireRecord<UpdateGuildLeaderReq> {
    int32_t GuildId = 0;
    std::string LeaderCharacterId;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        WireText(wire, LeaderCharacterId);
        wire.Record(OpId);
    }
};

/// Replaces the first or, under its second request id, the second message of a guild.
struct UpdateGuildMessageReq : Engine::WireRecord<UpdateGuildMessageReq> {
    int32_t GuildId = 0;
    std::string GuildMessage;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        WireText(wire, GuildMessage);
        wire.Record(OpId);
    }
};

/// Redefines one of a guild's roles.
struct UpdateGuildRoleReq : Engine::WireRecord<UpdateGuildRoleReq> {
    int32_t GuildId = 0;
    uint8_t GuildRole = 0;
    Orvane::GuildRoleData GuildRoleData;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        wire.Byte(GuildRole);
        wire.Record(GuildRoleData);
        wire.Record(OpId);
    }
};

/// Gives a member another role.
struct UpdateGuildMemberRoleReq : Engine::WireRecord<UpdateGuildMemberRoleReq> {
    int32_t GuildId = 0;
    uint8_t GuildRole = 0;
    std::string MemberCharacterId;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        wire.Byte(GuildRole);
        WireText(wire, MemberCharacterId);
        wire.Record(OpId);
    }
};

/// Dissolves a guild.
struct DeleteGuildReq : Engine::WireRecord<DeleteGuildReq> {
    int32_t GuildId = 0;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        wire.Record(OpId);
    }
};

/// Puts a character in a guild, in a role.
struct UpdateCharacterGuildReq : Engine::WireRecord<UpdateCharacterGuildReq> {
    int32_t GuildId = 0;
    uint8_t GuildRole = 0;
    Orvane::SocialCharacterData SocialCharacterData;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        wire.Byte(GuildRole);
        wire.Record(SocialCharacterData);
        wire.Record(OpId);
    }
};

/// Takes a character out of a guild.
struct ClearCharacterGuildReq : Engine::WireRecord<ClearCharacterGuildReq> {
    std::string CharacterId;
    int32_t GuildId = 0;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, CharacterId);
        wire.Fixed(GuildId);
        wire.Record(OpId);
    }
};

/// Counts the guilds with a name.
struct FindGuildNameReq : Engine::WireRecord<FindGuildNameReq> {
    std::string GuildName;

    void Transfer(auto& wire) { WireText(wire, GuildName); }
};

/// How many guilds bear the name: 0 when it is free.
struct FindGuildNameResp : Engine::WireRecord<FindGuildNameResp> {
    int64_t FoundAmount = 0;

    void Transfer(auto& wire) { wire.Fixed(FoundAmount); }
};

/// Asks for a guild.
struct ReadGuildReq : Engine::WireRecord<ReadGuildReq> {
    int32_t GuildId = 0;

    void Transfer(auto& wire) { wire.Fixed(GuildId); }
};

/// Adds experience to a guild.
struct IncreaseGuildExpReq : Engine::WireRecord<IncreaseGuildExpReq> {
    int32_t GuildId = 0;
    int32_t Exp = 0;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        wire.Fixed(Exp);
        wire.Record(OpId);
    }
};

/// Raises a guild skill, named by its data id, by a level.
struct AddGuildSkillReq : Engine::WireRecord<AddGuildSkillReq> {
    int32_t GuildId = 0;
    int32_t SkillId = 0;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        wire.Fixed(SkillId);
        wire.Record(OpId);
    }
};

/// Asks for a guild's gold.
struct GetGuildGoldReq : Engine::WireRecord<GetGuildGoldReq> {
    int32_t GuildId = 0;

    void Transfer(auto& wire) { wire.Fixed(GuildId); }
};

/// Adds a signed amount to a guild's gold.
struct ChangeGuildGoldReq : Engine::WireRecord<ChangeGuildGoldReq> {
    int32_t GuildId = 0;
    int32_t ChangeAmount = 0;
    OperationId OpId;
    /// The character as the change leaves it, stored with it; none when it is saved apart.
    CharacterSnapshot Snapshot;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        wire.Fixed(ChangeAmount);
        wire.Record(OpId);
        wire.Record(Snapshot);
    }
};

/// A guild's gold.
struct GuildGoldResp : Engine::WireRecord<GuildGoldResp> {
    int32_t GuildGold = 0;

    void Transfer(auto& wire) { wire.Fixed(GuildGold); }
};

/// Sets a guild's score.
struct UpdateGuildScoreReq : Engine::WireRecord<UpdateGuildScoreReq> {
    int32_t GuildId = 0;
    int32_t Score = 0;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        wire.Fixed(Score);
        wire.Record(OpId);
    }
};

/// Replaces the text of a guild's options.
struct UpdateGuildOptionsReq : Engine::WireRecord<UpdateGuildOptionsReq> {
    int32_t GuildId = 0;
    std::string Options;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        WireText(wire, Options);
        wire.Record(OpId);
    }
};

/// Whether a guild takes in whoever asks to join.
struct UpdateGuildAutoAcceptRequestsReq : Engine::WireRecord<UpdateGuildAutoAcceptRequestsReq> {
    int32_t GuildId = 0;
    bool AutoAcceptRequests = false;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        wire.Bool(AutoAcceptRequests);
        wire.Record(OpId);
    }
};

/// Sets a guild's rank.
struct UpdateGuildRankReq : Engine::WireRecord<UpdateGuildRankReq> {
    int32_t GuildId = 0;
    int32_t Rank = 0;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(GuildId);
        wire.Fixed(Rank);
        wire.Record(OpId);
    }
};

/// A guild, or none.
struct GuildResp : Engine::WireRecord<GuildResp> {
    GuildDataPtr GuildData;

    void Transfer(auto& wire) { WireFlagged(wire, GuildData); }
};

} // namespace Orvane::MMO
