#pragma once

#include "mmo/database/records/CharacterSnapshot.h"
#include "mmo/database/records/DatabaseWire.h"
#include "mmo/database/records/OperationId.h"
#include "records/PlayerCharacterData.h"
#include "records/entries/CharacterBuff.h"

// The database records of user accounts, access tokens, gold and cash, characters and their names, bans and mutes,
// summons' buffs, e-mail checks and the user count. Fields are in wire order, and their names are also the JSON keys
// of the HTTP database API. Integers travel at full width unless a field says packed.

namespace Orvane::MMO {

/// Checks a user name and password.
struct ValidateUserLoginReq : Engine::WireRecord<ValidateUserLoginReq> {
    std::string Username;
    std::string Password;

    void Transfer(auto& wire) {
        WireText(wire, Username);
        WireText(wire, Password);
    }
};

/// The account that the login names; empty when it does not pass.
struct ValidateUserLoginResp : Engine::WireRecord<ValidateUserLoginResp> {
    std::string UserId;

    void Transfer(auto& wire) { WireText(wire, UserId); }
};

/// Checks the token handed out at login.
struct ValidateAccessTokenReq : Engine::WireRecord<ValidateAccessTokenReq> {
    std::string UserId;
    std::string AccessToken;

    void Transfer(auto& wire) {
        WireText(wire, UserId);
        WireText(wire, AccessToken);
    }
};

/// Whether the token passes.
struct ValidateAccessTokenResp : Engine::WireRecord<ValidateAccessTokenResp> {
    bool IsPass = false;

    void Transfer(auto& wire) { wire.Bool(IsPass); }
};

/// Asks for an account's level.
struct GetUserLevelReq : Engine::WireRecord<GetUserLevelReq> {
    std::string UserId;
    std::string AccessToken;

    void Transfer(auto& wire) {
        WireText(wire, UserId);
        WireText(wire, AccessToken);
    }
};

/// An account's level.
struct GetUserLevelResp : Engine::WireRecord<GetUserLevelResp> {
    uint8_t UserLevel = 0;

    void Transfer(auto& wire) { wire.Byte(UserLevel); }
};

/// Asks for an account's gold.
struct GetGoldReq : Engine::WireRecord<GetGoldReq> {
    std::string UserId;

    void Transfer(auto& wire) { WireText(wire, UserId); }
};

/// Adds a signed amount to an account's gold.
struct ChangeGoldReq : Engine::WireRecord<ChangeGoldReq> {
    std::string UserId;
    int32_t ChangeAmount = 0;
    OperationId OpId;
    /// The character as the change leaves it, stored with it; none when it is saved apart.
    CharacterSnapshot Snapshot;

    void Transfer(auto& wire) {
        WireText(wire, UserId);
        wire.Fixed(ChangeAmount);
        wire.Record(OpId);
        wire.Record(Snapshot);
    }
};

/// An account's gold.
struct GoldResp : Engine::WireRecord<GoldResp> {
    int32_t Gold = 0;

    void Transfer(auto& wire) { wire.Fixed(Gold); }
};

/// Asks for an account's cash.
struct GetCashReq : Engine::WireRecord<GetCashReq> {
    std::string UserId;

    void Transfer(auto& wire) { WireText(wire, UserId); }
};

/// Adds a signed amount to an account's cash.
struct ChangeCashReq : Engine::WireRecord<ChangeCashReq> {
    std::string UserId;
    int32_t ChangeAmount = 0;
    OperationId OpId;
    /// The character as the change leaves it, stored with it; none when it is saved apart.
    CharacterSnapshot Snapshot;

    void Transfer(auto& wire) {
        WireText(wire, UserId);
        wire.Fixed(ChangeAmount);
        wire.Record(OpId);
        wire.Record(Snapshot);
    }
};

/// An account's cash.
struct CashResp : Engine::WireRecord<CashResp> {
    int32_t Cash = 0;

    void Transfer(auto& wire) { wire.Fixed(Cash); }
};

/// Stores the token handed out at login.
struct UpdateAccessTokenReq : Engine::WireRecord<UpdateAccessTokenReq> {
    std::string UserId;
    std::string AccessToken;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, UserId);
        WireText(wire, AccessToken);
        wire.Record(OpId);
    }
};

/// Makes an account. The password is hashed before it is stored.
struct CreateUserLoginReq : Engine::WireRecord<CreateUserLoginReq> {
    std::string Username;
    std::string Password;
    std::string Email;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, Username);
        WireText(wire, Password);
        WireText(wire, Email);
        wire.Record(OpId);
    }
};

/// Counts the accounts with a user name.
struct FindUsernameReq : Engine::WireRecord<FindUsernameReq> {
    std::string Username;

    void Transfer(auto& wire) { WireText(wire, Username); }
};

/// How many stored entries bear the name asked for: 0 when it is free.
struct FindUsernameResp : Engine::WireRecord<FindUsernameResp> {
    int64_t FoundAmount = 0;

    void Transfer(auto& wire) { wire.Fixed(FoundAmount); }
};

/// Stores a new character of an account.
struct CreateCharacterReq : Engine::WireRecord<CreateCharacterReq> {
    std::string UserId;
    PlayerCharacterDataPtr CharacterData;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, UserId);
        WireRequired(wire, CharacterData);
        wire.Record(OpId);
    }
};

/// Asks for one character of an account.
struct ReadCharacterReq : Engine::WireRecord<ReadCharacterReq> {
    std::string UserId;
    std::string CharacterId;
    /// Read to be played: the store raises the character's epoch and answers it, and never the cache.
    PlayClaim ForPlay;

    void Transfer(auto& wire) {
        WireText(wire, UserId);
        WireText(wire, CharacterId);
        wire.Record(ForPlay);
    }
};

/// Asks for every character of an account.
struct ReadCharactersReq : Engine::WireRecord<ReadCharactersReq> {
    std::string UserId;

    void Transfer(auto& wire) { WireText(wire, UserId); }
};

/// Saves a whole character.
struct UpdateCharacterReq : Engine::WireRecord<UpdateCharacterReq> {
    PlayerCharacterDataPtr CharacterData;
    CharacterFence Fence;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireRequired(wire, CharacterData);
        wire.Record(Fence);
        wire.Record(OpId);
    }
};

/// Saves two whole characters together, as a trade between them left them: both are stored, or neither.
struct UpdateCharactersReq : Engine::WireRecord<UpdateCharactersReq> {
    PlayerCharacterDataPtr CharacterData;
    PlayerCharacterDataPtr OtherCharacterData;
    CharacterFence Fence;
    CharacterFence OtherFence;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireRequired(wire, CharacterData);
        WireRequired(wire, OtherCharacterData);
        wire.Record(Fence);
        wire.Record(OtherFence);
        wire.Record(OpId);
    }
};

/// Deletes a character of an account.
struct DeleteCharacterReq : Engine::WireRecord<DeleteCharacterReq> {
    std::string UserId;
    std::string CharacterId;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, UserId);
        WireText(wire, CharacterId);
        wire.Record(OpId);
    }
};

/// A whole character. It must be there even in an answer that reports a failure: give it a new one then.
struct CharacterResp : Engine::WireRecord<CharacterResp> {
    PlayerCharacterDataPtr CharacterData;
    /// For a read for play, the hold that its writes come under; none otherwise.
    CharacterFence Fence;

    void Transfer(auto& wire) {
        WireRequired(wire, CharacterData);
        wire.Record(Fence);
    }
};

/// Whole characters.
struct CharactersResp : Engine::WireRecord<CharactersResp> {
    std::vector<PlayerCharacterDataPtr> List;

    void Transfer(auto& wire) { WireList(wire, List); }
};

/// Counts the characters with a name, or finds them a page at a time for the one who searches.
struct FindCharacterNameReq : Engine::WireRecord<FindCharacterNameReq> {
    std::string FinderId;
    std::string CharacterName;
    int32_t Skip = 0;
    int32_t Limit = 0;

    void Transfer(auto& wire) {
        WireText(wire, FinderId);
        WireText(wire, CharacterName);
        wire.Fixed(Skip);
        wire.Fixed(Limit);
    }
};

/// How many characters bear the name: 0 when it is free.
struct FindCharacterNameResp : Engine::WireRecord<FindCharacterNameResp> {
    int64_t FoundAmount = 0;

    void Transfer(auto& wire) { wire.Fixed(FoundAmount); }
};

/// Asks for the id of the character that bears a name.
struct GetIdByCharacterNameReq : Engine::WireRecord<GetIdByCharacterNameReq> {
    std::string CharacterName;

    void Transfer(auto& wire) { WireText(wire, CharacterName); }
};

/// The id of the character that bears the name.
struct GetIdByCharacterNameResp : Engine::WireRecord<GetIdByCharacterNameResp> {
    std::string Id;

    void Transfer(auto& wire) { WireText(wire, Id); }
};

/// Asks for the account that owns the character with a name.
struct GetUserIdByCharacterNameReq : Engine::WireRecord<GetUserIdByCharacterNameReq> {
    std::string CharacterName;

    void Transfer(auto& wire) { WireText(wire, CharacterName); }
};

/// The account that owns the character.
struct GetUserIdByCharacterNameResp : Engine::WireRecord<GetUserIdByCharacterNameResp> {
    std::string UserId;

    void Transfer(auto& wire) { WireText(wire, UserId); }
};

/// Asks until when an account is banned.
struct GetUserUnbanTimeReq : Engine::WireRecord<GetUserUnbanTimeReq> {
    std::string UserId;

    void Transfer(auto& wire) { WireText(wire, UserId); }
};

/// Until when the account is banned, in Unix seconds; 0 when it is not.
struct GetUserUnbanTimeResp : Engine::WireRecord<GetUserUnbanTimeResp> {
    int64_t UnbanTime = 0;

    void Transfer(auto& wire) { wire.Packed(UnbanTime); }
};

/// Bans the account that owns the named character, until the given moment.
struct SetUserUnbanTimeByCharacterNameReq : Engine::WireRecord<SetUserUnbanTimeByCharacterNameReq> {
    std::string CharacterName;
    int64_t UnbanTime = 0;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, CharacterName);
        wire.Packed(UnbanTime);
        wire.Record(OpId);
    }
};

/// Mutes the named character until the given moment, in Unix seconds; 0 lifts the mute.
struct SetCharacterUnmuteTimeByNameReq : Engine::WireRecord<SetCharacterUnmuteTimeByNameReq> {
    std::string CharacterName;
    int64_t UnmuteTime = 0;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, CharacterName);
        wire.Packed(UnmuteTime);
        wire.Record(OpId);
    }
};

/// Asks for the buffs of a character's summons.
struct GetSummonBuffsReq : Engine::WireRecord<GetSummonBuffsReq> {
    std::string CharacterId;

    void Transfer(auto& wire) { WireText(wire, CharacterId); }
};

/// The buffs of a character's summons, kept apart from the character.
struct GetSummonBuffsResp : Engine::WireRecord<GetSummonBuffsResp> {
    std::vector<CharacterBuffPtr> SummonBuffs;

    void Transfer(auto& wire) { WireList(wire, SummonBuffs); }
};

/// Replaces the buffs of a character's summons.
struct SetSummonBuffsReq : Engine::WireRecord<SetSummonBuffsReq> {
    std::string CharacterId;
    std::vector<CharacterBuffPtr> SummonBuffs;
    OperationId OpId;

    void Transfer(auto& wire) {
        WireText(wire, CharacterId);
        WireList(wire, SummonBuffs);
        wire.Record(OpId);
    }
};

/// Asks whether an account's e-mail address is verified.
struct ValidateEmailVerificationReq : Engine::WireRecord<ValidateEmailVerificationReq> {
    std::string UserId;

    void Transfer(auto& wire) { WireText(wire, UserId); }
};

/// Whether the account's e-mail address is verified.
struct ValidateEmailVerificationResp : Engine::WireRecord<ValidateEmailVerificationResp> {
    bool IsPass = false;

    void Transfer(auto& wire) { wire.Bool(IsPass); }
};

/// Counts the accounts with an e-mail address.
struct FindEmailReq : Engine::WireRecord<FindEmailReq> {
    std::string Email;

    void Transfer(auto& wire) { WireText(wire, Email); }
};

/// How many accounts bear the address: 0 when it is free.
struct FindEmailResp : Engine::WireRecord<FindEmailResp> {
    int64_t FoundAmount = 0;

    void Transfer(auto& wire) { wire.Fixed(FoundAmount); }
};

/// The number of users that the sender reports.
struct UpdateUserCountReq : Engine::WireRecord<UpdateUserCountReq> {
    int32_t UserCount = 0;
    OperationId OpId;

    void Transfer(auto& wire) {
        wire.Fixed(UserCount);
        wire.Record(OpId);
    }
};

} // namespace Orvane::MMO
