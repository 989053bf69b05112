#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Vocabulary.h"
#include "core/localization/UITextKeys.h"
#include "gamedata/settings/GuildRoleData.h"
#include "mmo/database/records/CharacterSnapshot.h"
#include "mmo/database/records/OperationId.h"
#include "mmo/database/records/StorageHold.h"
#include "network/social/GuildData.h"
#include "network/social/PartyData.h"
#include "network/social/SocialCharacterData.h"
#include "records/PlayerCharacterData.h"
#include "records/entries/CharacterBuff.h"
#include "records/entries/CharacterItem.h"
#include "records/shared/Mail.h"
#include "records/shared/StorageId.h"
#include "world/buildings/BuildingSaveData.h"

namespace Orvane::MMO {

class DefaultDatabaseUserLogin;

/// Where the store keeps its data.
struct DatabaseStoreOptions {
    enum class Engine { SQLite, MariaDB };

    Engine engine = Engine::SQLite;
    /// The database file, which the back-end names; it is made, and brought to the current schema, when it is missing.
    std::string sqlitePath;
    /// For MariaDB: "host=… port=… user=… password=… db=…", with the keys of the client library.
    std::string connectionString;
    /// Connections to MariaDB, each on a worker of its own. SQLite always has one.
    int poolSize = 8;
    /// How long a storage read for update holds the storage for its writer.
    double storageReservationSeconds = 30;
    /// Checks the stored 32-digit form of old accounts with these salts; without it, with the password alone.
    std::shared_ptr<const DefaultDatabaseUserLogin> legacyLogin;
    /// The name under which the store logs.
    std::string logTag = "SQLiteDatabase";
    /// How long the answer of a write that came with an operation id is kept, to be given again to the same id.
    double appliedOperationSeconds = 24 * 60 * 60;
    /// Called on the store's worker right after each such write has committed. Tests throw from it, to stand for a
    /// failure that comes after the commit, as a connection lost before its answer does.
    std::function<void()> afterCommit;
};

/// What a storage read answers.
struct StorageReadResult {
    /// Another read for update holds the storage and its hold has not lapsed; or the reader's own hold over its
    /// character is stale.
    bool isReserved = false;
    /// Who holds it then, as far as that hold names anybody.
    StorageHold holder;
    /// In slot order, empty slots included.
    std::vector<CharacterItemPtr> items;
};

/// A character read for play, with the epoch that its writes come under now.
struct CharacterForPlay {
    PlayerCharacterDataPtr character;
    int64_t epoch = 0;
};

/// What a map server needs to take a character into play, as the store holds it: the epoch raised for it, its account's
/// level and ban, its summons' buffs, and the character itself when it was asked for.
struct CharacterClaim {
    /// False when there is no such character, or a user is named and it is not the owner: nothing was raised.
    bool isClaimed = false;
    /// Null unless it was asked for.
    PlayerCharacterDataPtr character;
    int64_t epoch = 0;
    /// 0 unless the token is the account's.
    uint8_t userLevel = 0;
    int64_t unbanTime = 0;
    std::vector<CharacterBuffPtr> summonBuffs;
};

/// The outcome of a mail operation, with the mail as it is now.
struct MailResult {
    UITextKeys error = UITextKeys::NONE;
    Mail mail;

    void Transfer(auto& wire) {
        auto code = static_cast<int32_t>(error);
        wire.Fixed(code);
        error = static_cast<UITextKeys>(code);
        wire.Record(mail);
    }
};

/// Every persistent datum of the MMO servers: accounts, characters, friends, parties, guilds, buildings, storages,
/// mail and the user count, on SQLite or MariaDB.
///
/// Each operation runs on the store's own workers and answers on the main thread, in the first frame after its commit,
/// so the caller's frame never waits on the database or on password hashing. Operations on one user, character, guild,
/// party or storage run in the order of the calls. An operation that changes several rows does so in one transaction,
/// and answers success only once it is committed. An operation whose key names nothing answers its empty value: 0,
/// false, an empty text or list, or null; a database failure ends the task with an exception. The records given
/// to an operation are read before it returns, so the caller may change them at once.
class DatabaseStore {
public:
    /// The states of a friend relation.
    static constexpr uint8_t FRIEND_STATE_FRIEND = 0;
    static constexpr uint8_t FRIEND_STATE_REQUEST = 1;
    /// The most that one page of a search or a list holds.
    static constexpr int32_t MAX_PAGE = 100;

    /// Opens the database and brings its schema up to date before it returns; throws when it cannot.
    static std::unique_ptr<DatabaseStore> Open(DatabaseStoreOptions options);
    virtual ~DatabaseStore() = default;

    /// The schema version that the database holds now.
    virtual int SchemaVersion() const = 0;
    /// How many writes it has answered from what it kept of their operation ids since it opened. Such an answer is
    /// as old as the write, and what holds a copy of the data may not take it for the data as it is now.
    virtual uint64_t ReplayCount() const = 0;

    // Accounts.

    /// The user's id when the name and the password match, otherwise empty. An account whose password is still in
    /// the old 32-digit form gets the current form at its first good login.
    virtual Task<std::string> ValidateUserLogin(std::string username, std::string password) = 0;
    virtual Task<bool> ValidateAccessToken(std::string userId, std::string accessToken) = 0;
    /// 0 unless the token is the user's.
    virtual Task<uint8_t> GetUserLevel(std::string userId, std::string accessToken) = 0;
    virtual Task<int32_t> GetGold(std::string userId) = 0;
    /// The new amount; none when the user is unknown or the result would be below 0 or past the int32 range.
    ///
    /// A write of money may carry a snapshot of the character that pays or is paid: the character is then stored as
    /// the snapshot has it, in the same transaction as the change, or neither is stored. The change is refused when
    /// the snapshot's fence is stale, or its character is not the user's.
    virtual Task<std::optional<int32_t>> ChangeGold(std::string userId, int32_t changeAmount,
                                                    const OperationId& op = {}, CharacterSnapshot snapshot = {}) = 0;
    virtual Task<int32_t> GetCash(std::string userId) = 0;
    virtual Task<std::optional<int32_t>> ChangeCash(std::string userId, int32_t changeAmount,
                                                    const OperationId& op = {}, CharacterSnapshot snapshot = {}) = 0;
    virtual Task<bool> UpdateAccessToken(std::string userId, std::string accessToken, const OperationId& op = {}) = 0;
    /// The new user's id, or empty when the name, or a non-empty e-mail, is taken already.
    virtual Task<std::string> CreateUserLogin(std::string username, std::string password, std::string email,
                                              const OperationId& op = {}) = 0;
    virtual Task<int64_t> FindUsername(std::string username) = 0;
    virtual Task<int64_t> GetUserUnbanTime(std::string userId) = 0;
    /// False when no character bears the name.
    virtual Task<bool> SetUserUnbanTimeByCharacterName(std::string characterName, int64_t unbanTime,
                                                       const OperationId& op = {}) = 0;
    virtual Task<bool> SetCharacterUnmuteTimeByName(std::string characterName, int64_t unmuteTime,
                                                    const OperationId& op = {}) = 0;
    virtual Task<bool> ValidateEmailVerification(std::string userId) = 0;
    /// Marks the user's e-mail address as verified.
    virtual Task<bool> SetEmailVerified(std::string userId, bool isVerified) = 0;
    virtual Task<int64_t> FindEmail(std::string email) = 0;
    virtual Task<> UpdateUserCount(int32_t userCount, const OperationId& op = {}) = 0;
    virtual Task<int32_t> GetUserCount() = 0;

    // Characters.

    /// The character as stored, or null when its id or name is taken or the user is unknown.
    virtual Task<PlayerCharacterDataPtr> CreateCharacter(std::string userId, PlayerCharacterDataPtr character,
                                                         const OperationId& op = {}) = 0;
    /// Null when there is none, or when a user is named and it is not the owner.
    virtual Task<PlayerCharacterDataPtr> ReadCharacter(std::string userId, std::string characterId) = 0;
    /// Reads the character as ReadCharacter does, for a map server that takes it into play: its epoch is raised, and
    /// the writes of the character under an older one are refused from then on.
    virtual Task<CharacterForPlay> ReadCharacterForPlay(std::string userId, std::string characterId) = 0;
    /// Raises the character's epoch as ReadCharacterForPlay does, and reads in the same transaction its account's level
    /// under the token, its ban and its summons' buffs; the character too, when asked for.
    virtual Task<CharacterClaim> ClaimCharacter(std::string userId, std::string characterId, std::string accessToken,
                                                bool isCharacterRead) = 0;
    virtual Task<std::vector<PlayerCharacterDataPtr>> ReadCharacters(std::string userId) = 0;
    /// Saves what the game changes and stamps the save's time; the name, owner, party, guild, role, unmute time and
    /// the account's gold and cash stay as stored. Answers the character given, with those set to the stored values,
    /// or null when there is none, or when the fence is stale.
    virtual Task<PlayerCharacterDataPtr> UpdateCharacter(PlayerCharacterDataPtr character, const OperationId& op = {},
                                                         CharacterFence fence = {}) = 0;
    /// Saves two characters as UpdateCharacter does, in one transaction: both are stored, or neither when either is
    /// unknown or the store fails. Answers the two given, in their order, or nothing.
    virtual Task<std::vector<PlayerCharacterDataPtr>>
    UpdateCharacters(PlayerCharacterDataPtr character, PlayerCharacterDataPtr other, const OperationId& op = {},
                     CharacterFence fence = {}, CharacterFence otherFence = {}) = 0;
    /// Saves the character as UpdateCharacter does, and its summons' buffs, in one transaction: both, or neither.
    virtual Task<PlayerCharacterDataPtr> SaveCharacter(PlayerCharacterDataPtr character,
                                                       std::vector<CharacterBuffPtr> summonBuffs,
                                                       const OperationId& op = {}, CharacterFence fence = {}) = 0;
    /// Frees the name; a party or a guild that it led goes to its oldest other member, or is dissolved.
    virtual Task<bool> DeleteCharacter(std::string userId, std::string characterId, const OperationId& op = {}) = 0;
    virtual Task<int64_t> FindCharacterName(std::string characterName) = 0;
    /// Characters whose names contain the text, the finder left out, a page of at most 100.
    virtual Task<std::vector<SocialCharacterData>> FindCharacters(std::string finderId, std::string characterName,
                                                                  int32_t skip, int32_t limit) = 0;
    virtual Task<std::string> GetIdByCharacterName(std::string characterName) = 0;
    virtual Task<std::string> GetUserIdByCharacterName(std::string characterName) = 0;
    virtual Task<std::vector<CharacterBuffPtr>> GetSummonBuffs(std::string characterId) = 0;
    virtual Task<> SetSummonBuffs(std::string characterId, std::vector<CharacterBuffPtr> buffs,
                                  const OperationId& op = {}) = 0;

    // Friends. A relation runs from the first character to the second.

    virtual Task<> CreateFriend(std::string character1Id, std::string character2Id, uint8_t state,
                                const OperationId& op = {}) = 0;
    virtual Task<> DeleteFriend(std::string character1Id, std::string character2Id, const OperationId& op = {}) = 0;
    /// The other characters of the relations in which the character is the first, or with readById2 the second.
    virtual Task<std::vector<SocialCharacterData>> ReadFriends(std::string characterId, bool readById2, uint8_t state,
                                                               int32_t skip, int32_t limit) = 0;
    /// How many friend requests wait for the character: relations to it in the request state.
    virtual Task<int32_t> GetFriendRequestNotification(std::string characterId) = 0;

    // Buildings of a map.

    /// The building as stored, or null when its id is taken.
    virtual Task<std::shared_ptr<BuildingSaveData>>
    CreateBuilding(std::string mapName, std::shared_ptr<BuildingSaveData> building, const OperationId& op = {}) = 0;
    virtual Task<std::shared_ptr<BuildingSaveData>>
    UpdateBuilding(std::string mapName, std::shared_ptr<BuildingSaveData> building, const OperationId& op = {}) = 0;
    virtual Task<bool> DeleteBuilding(std::string mapName, std::string buildingId, const OperationId& op = {}) = 0;
    virtual Task<std::vector<std::shared_ptr<BuildingSaveData>>> ReadBuildings(std::string mapName) = 0;

    // Parties. Ids start at 1 and are never given twice.

    virtual Task<PartyDataPtr> CreateParty(bool shareExp, bool shareItem, std::string leaderCharacterId,
                                           const OperationId& op = {}) = 0;
    virtual Task<PartyDataPtr> UpdateParty(int32_t partyId, bool shareExp, bool shareItem,
                                           const OperationId& op = {}) = 0;
    virtual Task<PartyDataPtr> UpdatePartyLeader(int32_t partyId, std::string leaderCharacterId,
                                                 const OperationId& op = {}) = 0;
    /// Its members are left without a party.
    virtual Task<bool> DeleteParty(int32_t partyId, const OperationId& op = {}) = 0;
    virtual Task<PartyDataPtr> UpdateCharacterParty(std::string characterId, int32_t partyId,
                                                    const OperationId& op = {}) = 0;
    /// Only while the character is in that party.
    virtual Task<bool> ClearCharacterParty(std::string characterId, int32_t partyId, const OperationId& op = {}) = 0;
    virtual Task<PartyDataPtr> ReadParty(int32_t partyId) = 0;

    // Guilds. Ids start at 1 and are never given twice; role 0 is the leader's.

    /// Null when the name is taken. The leader joins it at role 0, and is stored as the snapshot has it after paying
    /// the founding price, when it carries one.
    virtual Task<GuildDataPtr> CreateGuild(std::string guildName, std::string leaderCharacterId,
                                           std::vector<GuildRoleData> roles, const OperationId& op = {},
                                           CharacterSnapshot snapshot = {}) = 0;
    virtual Task<GuildDataPtr> UpdateGuildLeader(int32_t guildId, std::string leaderCharacterId,
                                                 const OperationId& op = {}) = 0;
    virtual Task<GuildDataPtr> UpdateGuildMessage(int32_t guildId, std::string message, const OperationId& op = {}) = 0;
    virtual Task<GuildDataPtr> UpdateGuildMessage2(int32_t guildId, std::string message,
                                                   const OperationId& op = {}) = 0;
    virtual Task<GuildDataPtr> UpdateGuildRole(int32_t guildId, uint8_t guildRole, GuildRoleData role,
                                               const OperationId& op = {}) = 0;
    virtual Task<GuildDataPtr> UpdateGuildMemberRole(int32_t guildId, std::string memberCharacterId, uint8_t guildRole,
                                                     const OperationId& op = {}) = 0;
    /// Its members are left without a guild; its storage, skills and join requests go with it.
    virtual Task<bool> DeleteGuild(int32_t guildId, const OperationId& op = {}) = 0;
    virtual Task<GuildDataPtr> UpdateCharacterGuild(std::string characterId, int32_t guildId, uint8_t guildRole,
                                                    const OperationId& op = {}) = 0;
    virtual Task<bool> ClearCharacterGuild(std::string characterId, int32_t guildId, const OperationId& op = {}) = 0;
    virtual Task<int64_t> FindGuildName(std::string guildName) = 0;
    virtual Task<GuildDataPtr> ReadGuild(int32_t guildId) = 0;
    /// Adds the experience, and levels up by the table, each level bringing a skill point.
    virtual Task<GuildDataPtr> IncreaseGuildExp(int32_t guildId, int32_t exp, std::vector<int32_t> expTree,
                                                const OperationId& op = {}) = 0;
    /// Spends a skill point on the skill; null when there is no point or the skill is at the top level that the
    /// game data gives it.
    virtual Task<GuildDataPtr> AddGuildSkill(int32_t guildId, int32_t skillId, int32_t maxLevel,
                                             const OperationId& op = {}) = 0;
    virtual Task<int32_t> GetGuildGold(int32_t guildId) = 0;
    /// The new amount; none when the guild is unknown or the result would be below 0 or past the int32 range.
    /// With a snapshot, the member who moves the gold is stored with the change.
    virtual Task<std::optional<int32_t>> ChangeGuildGold(int32_t guildId, int32_t changeAmount,
                                                         const OperationId& op = {},
                                                         CharacterSnapshot snapshot = {}) = 0;
    virtual Task<GuildDataPtr> UpdateGuildScore(int32_t guildId, int32_t score, const OperationId& op = {}) = 0;
    virtual Task<GuildDataPtr> UpdateGuildOptions(int32_t guildId, std::string options, const OperationId& op = {}) = 0;
    virtual Task<GuildDataPtr> UpdateGuildAutoAcceptRequests(int32_t guildId, bool autoAcceptRequests,
                                                             const OperationId& op = {}) = 0;
    virtual Task<GuildDataPtr> UpdateGuildRank(int32_t guildId, int32_t rank, const OperationId& op = {}) = 0;

    // Requests to join a guild, and finding guilds.

    /// False when the guild or the character is unknown, or it asked already.
    virtual Task<bool> CreateGuildRequest(int32_t guildId, std::string requesterId, const OperationId& op = {}) = 0;
    /// Takes the character who asked into the guild at its lowest role and forgets its requests, both or neither.
    /// Null when there is no such request, or the character is in a guild already.
    virtual Task<GuildDataPtr> AcceptGuildRequest(int32_t guildId, std::string requesterId,
                                                  const OperationId& op = {}) = 0;
    virtual Task<bool> DeleteGuildRequest(int32_t guildId, std::string requesterId, const OperationId& op = {}) = 0;
    /// Those who asked, oldest first.
    virtual Task<std::vector<SocialCharacterData>> ReadGuildRequests(int32_t guildId, int32_t skip, int32_t limit) = 0;
    virtual Task<int32_t> GetGuildRequestNotification(int32_t guildId) = 0;
    /// Guilds whose names contain the text, a page of at most 100. Their list entries need the game data, so the
    /// caller makes them.
    /// The searches of one finder keep their order.
    virtual Task<std::vector<GuildDataPtr>> FindGuilds(std::string finderId, std::string guildName, int32_t skip,
                                                       int32_t limit) = 0;

    // Storages.

    /// With readForUpdate the storage is held for its writer, the hold's holder, and refused while another hold is
    /// fresh. A hold lapses after `storageReservationSeconds`, and at once when it names a character whose epoch a
    /// read for play has raised since. A read for update under an epoch that is already stale is refused too.
    virtual Task<StorageReadResult> ReadStorageItems(StorageId storageId, bool readForUpdate,
                                                     StorageHold hold = {}) = 0;
    /// Stores the items, and the character when there is one, in one transaction, and releases the hold. False,
    /// with nothing stored, when the storage is not held under this very hold or the hold has lapsed, when the
    /// character is not the one that the hold names, or when the character's fence is stale.
    virtual Task<bool> UpdateStorageItems(StorageId storageId, std::vector<CharacterItemPtr> items,
                                          PlayerCharacterDataPtr character, const OperationId& op = {},
                                          CharacterFence fence = {}, StorageHold hold = {}) = 0;

    // Mail. Mail belongs to the receiving user.

    virtual Task<std::vector<MailListEntry>> MailList(std::string userId, bool onlyNewMails) = 0;
    virtual Task<MailResult> UpdateReadMailState(std::string mailId, std::string userId,
                                                 const OperationId& op = {}) = 0;
    /// Claims once: a second claim, or a claim of a mail with nothing attached, is refused. The mail's cash goes to the
    /// account, and with a snapshot the claiming character is stored with what the mail gives it, in the same
    /// transaction; a claim that would take the account's cash past its range is refused whole.
    virtual Task<MailResult> UpdateClaimMailItemsState(std::string mailId, std::string userId,
                                                       const OperationId& op = {}, CharacterSnapshot snapshot = {}) = 0;
    /// Refused while the mail has unclaimed attachments.
    virtual Task<UITextKeys> UpdateDeleteMailState(std::string mailId, std::string userId,
                                                   const OperationId& op = {}) = 0;
    /// Gives the mail its id and time; refused when the receiver is unknown. With a snapshot, the sending character is
    /// stored without what the mail carries, in the same transaction.
    virtual Task<UITextKeys> SendMail(std::string receiverId, Mail mail, const OperationId& op = {},
                                      CharacterSnapshot snapshot = {}) = 0;
    /// None when the mail is not the user's, or deleted.
    virtual Task<std::optional<Mail>> GetMail(std::string mailId, std::string userId) = 0;
    /// Unread mails that are not deleted.
    virtual Task<int32_t> GetMailNotification(std::string userId) = 0;
};

} // namespace Orvane::MMO
