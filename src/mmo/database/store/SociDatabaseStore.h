#pragma once

#include <atomic>

#include "engine/base/Handoff.h"
#include "mmo/database/store/DatabaseStore.h"
#include "mmo/database/store/StoreAnswer.h"
#include "mmo/database/store/StoreConnection.h"

namespace Orvane::MMO {

/// What the store owns of a character, whatever a save holds.
struct OwnedFields {
    std::string userId;
    std::string characterName;
    int32_t partyId = 0;
    int32_t guildId = 0;
    uint8_t guildRole = 0;
    int64_t unmuteTime = 0;
    int64_t lastUpdate = 0;
    int32_t userGold = 0;
    int32_t userCash = 0;

    void ApplyTo(PlayerCharacterData& character) const;

    void Transfer(auto& wire) {
        wire.Values(userId, characterName, partyId, guildId, guildRole, unmuteTime, lastUpdate, userGold, userCash);
    }
};

/// The store over SOCI, for both engines.
class SociDatabaseStore final : public DatabaseStore {
public:
    explicit SociDatabaseStore(DatabaseStoreOptions options);
    ~SociDatabaseStore() override;

    int SchemaVersion() const override;
    uint64_t ReplayCount() const override { return _replays->load(); }
    Task<std::string> ValidateUserLogin(std::string username, std::string password) override;
    Task<bool> ValidateAccessToken(std::string userId, std::string accessToken) override;
    Task<uint8_t> GetUserLevel(std::string userId, std::string accessToken) override;
    Task<int32_t> GetGold(std::string userId) override;
    Task<std::optional<int32_t>> ChangeGold(std::string userId, int32_t changeAmount, const OperationId& op,
                                            CharacterSnapshot snapshot) override;
    Task<int32_t> GetCash(std::string userId) override;
    Task<std::optional<int32_t>> ChangeCash(std::string userId, int32_t changeAmount, const OperationId& op,
                                            CharacterSnapshot snapshot) override;
    Task<bool> UpdateAccessToken(std::string userId, std::string accessToken, const OperationId& op) override;
    Task<std::string> CreateUserLogin(std::string username, std::string password, std::string email,
                                      const OperationId& op) override;
    Task<int64_t> FindUsername(std::string username) override;
    Task<int64_t> GetUserUnbanTime(std::string userId) override;
    Task<bool> SetUserUnbanTimeByCharacterName(std::string characterName, int64_t unbanTime,
                                               const OperationId& op) override;
    Task<bool> SetCharacterUnmuteTimeByName(std::string characterName, int64_t unmuteTime,
                                            const OperationId& op) override;
    Task<bool> ValidateEmailVerification(std::string userId) override;
    Task<bool> SetEmailVerified(std::string userId, bool isVerified) override;
    Task<int64_t> FindEmail(std::string email) override;
    Task<> UpdateUserCount(int32_t userCount, const OperationId& op) override;
    Task<int32_t> GetUserCount() override;
    Task<PlayerCharacterDataPtr> CreateCharacter(std::string userId, PlayerCharacterDataPtr character,
                                                 const OperationId& op) override;
    Task<PlayerCharacterDataPtr> ReadCharacter(std::string userId, std::string characterId) override;
    Task<CharacterForPlay> ReadCharacterForPlay(std::string userId, std::string characterId) override;
    Task<CharacterClaim> ClaimCharacter(std::string userId, std::string characterId, std::string accessToken,
                                        bool isCharacterRead) override;
    Task<std::vector<PlayerCharacterDataPtr>> ReadCharacters(std::string userId) override;
    Task<PlayerCharacterDataPtr> UpdateCharacter(PlayerCharacterDataPtr character, const OperationId& op,
                                                 CharacterFence fence) override;
    Task<std::vector<PlayerCharacterDataPtr>> UpdateCharacters(PlayerCharacterDataPtr character,
                                                               PlayerCharacterDataPtr other, const OperationId& op,
                                                               CharacterFence fence,
                                                               CharacterFence otherFence) override;
    Task<PlayerCharacterDataPtr> SaveCharacter(PlayerCharacterDataPtr character,
                                               std::vector<CharacterBuffPtr> summonBuffs, const OperationId& op,
                                               CharacterFence fence) override;
    Task<bool> DeleteCharacter(std::string userId, std::string characterId, const OperationId& op) override;
    Task<int64_t> FindCharacterName(std::string characterName) override;
    Task<std::vector<SocialCharacterData>> FindCharacters(std::string finderId, std::string characterName, int32_t skip,
                                                          int32_t limit) override;
    Task<std::string> GetIdByCharacterName(std::string characterName) override;
    Task<std::string> GetUserIdByCharacterName(std::string characterName) override;
    Task<std::vector<CharacterBuffPtr>> GetSummonBuffs(std::string characterId) override;
    Task<> SetSummonBuffs(std::string characterId, std::vector<CharacterBuffPtr> buffs, const OperationId& op) override;
    Task<> CreateFriend(std::string character1Id, std::string character2Id, uint8_t state,
                        const OperationId& op) override;
    Task<> DeleteFriend(std::string character1Id, std::string character2Id, const OperationId& op) override;
    Task<std::vector<SocialCharacterData>> ReadFriends(std::string characterId, bool readById2, uint8_t state,
                                                       int32_t skip, int32_t limit) override;
    Task<int32_t> GetFriendRequestNotification(std::string characterId) override;
    Task<std::shared_ptr<BuildingSaveData>>
    CreateBuilding(std::string mapName, std::shared_ptr<BuildingSaveData> building, const OperationId& op) override;
    Task<std::shared_ptr<BuildingSaveData>>
    UpdateBuilding(std::string mapName, std::shared_ptr<BuildingSaveData> building, const OperationId& op) override;
    Task<bool> DeleteBuilding(std::string mapName, std::string buildingId, const OperationId& op) override;
    Task<std::vector<std::shared_ptr<BuildingSaveData>>> ReadBuildings(std::string mapName) override;
    Task<PartyDataPtr> CreateParty(bool shareExp, bool shareItem, std::string leaderCharacterId,
                                   const OperationId& op) override;
    Task<PartyDataPtr> UpdateParty(int32_t partyId, bool shareExp, bool shareItem, const OperationId& op) override;
    Task<PartyDataPtr> UpdatePartyLeader(int32_t partyId, std::string leaderCharacterId,
                                         const OperationId& op) override;
    Task<bool> DeleteParty(int32_t partyId, const OperationId& op) override;
    Task<PartyDataPtr> UpdateCharacterParty(std::string characterId, int32_t partyId, const OperationId& op) override;
    Task<bool> ClearCharacterParty(std::string characterId, int32_t partyId, const OperationId& op) override;
    Task<PartyDataPtr> ReadParty(int32_t partyId) override;
    Task<GuildDataPtr> CreateGuild(std::string guildName, std::string leaderCharacterId,
                                   std::vector<GuildRoleData> roles, const OperationId& op,
                                   CharacterSnapshot snapshot) override;
    Task<GuildDataPtr> UpdateGuildLeader(int32_t guildId, std::string leaderCharacterId,
                                         const OperationId& op) override;
    Task<GuildDataPtr> UpdateGuildMessage(int32_t guildId, std::string message, const OperationId& op) override;
    Task<GuildDataPtr> UpdateGuildMessage2(int32_t guildId, std::string message, const OperationId& op) override;
    Task<GuildDataPtr> UpdateGuildRole(int32_t guildId, uint8_t guildRole, GuildRoleData role,
                                       const OperationId& op) override;
    Task<GuildDataPtr> UpdateGuildMemberRole(int32_t guildId, std::string memberCharacterId, uint8_t guildRole,
                                             const OperationId& op) override;
    Task<bool> DeleteGuild(int32_t guildId, const OperationId& op) override;
    Task<GuildDataPtr> UpdateCharacterGuild(std::string characterId, int32_t guildId, uint8_t guildRole,
                                            const OperationId& op) override;
    Task<bool> ClearCharacterGuild(std::string characterId, int32_t guildId, const OperationId& op) override;
    Task<int64_t> FindGuildName(std::string guildName) override;
    Task<GuildDataPtr> ReadGuild(int32_t guildId) override;
    Task<GuildDataPtr> IncreaseGuildExp(int32_t guildId, int32_t exp, std::vector<int32_t> expTree,
                                        const OperationId& op) override;
    Task<GuildDataPtr> AddGuildSkill(int32_t guildId, int32_t skillId, int32_t maxLevel,
                                     const OperationId& op) override;
    Task<int32_t> GetGuildGold(int32_t guildId) override;
    Task<std::optional<int32_t>> ChangeGuildGold(int32_t guildId, int32_t changeAmount, const OperationId& op,
                                                 CharacterSnapshot snapshot) override;
    Task<GuildDataPtr> UpdateGuildScore(int32_t guildId, int32_t score, const OperationId& op) override;
    Task<GuildDataPtr> UpdateGuildOptions(int32_t guildId, std::string options, const OperationId& op) override;
    Task<GuildDataPtr> UpdateGuildAutoAcceptRequests(int32_t guildId, bool autoAcceptRequests,
                                                     const OperationId& op) override;
    Task<GuildDataPtr> UpdateGuildRank(int32_t guildId, int32_t rank, const OperationId& op) override;
    Task<bool> CreateGuildRequest(int32_t guildId, std::string requesterId, const OperationId& op) override;
    Task<GuildDataPtr> AcceptGuildRequest(int32_t guildId, std::string requesterId, const OperationId& op) override;
    Task<bool> DeleteGuildRequest(int32_t guildId, std::string requesterId, const OperationId& op) override;
    Task<std::vector<SocialCharacterData>> ReadGuildRequests(int32_t guildId, int32_t skip, int32_t limit) override;
    Task<int32_t> GetGuildRequestNotification(int32_t guildId) override;
    Task<std::vector<GuildDataPtr>> FindGuilds(std::string finderId, std::string guildName, int32_t skip,
                                               int32_t limit) override;
    Task<StorageReadResult> ReadStorageItems(StorageId storageId, bool readForUpdate, StorageHold hold) override;
    Task<bool> UpdateStorageItems(StorageId storageId, std::vector<CharacterItemPtr> items,
                                  PlayerCharacterDataPtr character, const OperationId& op, CharacterFence fence,
                                  StorageHold hold) override;
    Task<std::vector<MailListEntry>> MailList(std::string userId, bool onlyNewMails) override;
    Task<MailResult> UpdateReadMailState(std::string mailId, std::string userId, const OperationId& op) override;
    Task<MailResult> UpdateClaimMailItemsState(std::string mailId, std::string userId, const OperationId& op,
                                               CharacterSnapshot snapshot) override;
    Task<UITextKeys> UpdateDeleteMailState(std::string mailId, std::string userId, const OperationId& op) override;
    Task<UITextKeys> SendMail(std::string receiverId, Mail mail, const OperationId& op,
                              CharacterSnapshot snapshot) override;
    Task<std::optional<Mail>> GetMail(std::string mailId, std::string userId) override;
    Task<int32_t> GetMailNotification(std::string userId) override;

private:
    /// Runs the job on the worker of the key, after what was asked before with the other key too when there is
    /// one, and answers on the main thread.
    template <class T>
    Task<T> Run(std::string_view key, std::function<T(StoreConnection&)> job, std::string_view otherKey = {}) {
        Engine::Handoff<T> handoff;
        auto run = [handoff, job = std::move(job)](StoreConnection& connection) {
            try {
                if constexpr (std::is_void_v<T>) {
                    job(connection);
                    handoff.Deliver();
                } else {
                    handoff.Deliver(job(connection));
                }
            } catch (const soci::soci_error& error) {
                handoff.Fail(std::make_exception_ptr(StoreFailure(connection, error)));
            } catch (...) {
                handoff.Fail(std::current_exception());
            }
        };
        if (otherKey.empty())
            _workers->Post(key, std::move(run));
        else
            _workers->Post(key, otherKey, std::move(run));
        return handoff.Wait();
    }

    /// Runs a job that only reads as Run does, on the readers' connection unless a job of the key is still under way
    /// on its worker. There its statements share one view of the data, what was committed when the first ran.
    template <class T>
    Task<T> Read(std::string_view key, std::function<T(StoreConnection&)> job) {
        Engine::Handoff<T> handoff;
        _workers->PostRead(key, [handoff, job = std::move(job)](StoreConnection& connection) {
            try {
                std::optional<StoreTransaction> transaction;
                if (connection.isReader)
                    transaction.emplace(connection);
                if constexpr (std::is_void_v<T>) {
                    job(connection);
                    if (transaction)
                        transaction->Commit();
                    handoff.Deliver();
                } else {
                    T result = job(connection);
                    if (transaction)
                        transaction->Commit();
                    handoff.Deliver(std::move(result));
                }
            } catch (const soci::soci_error& error) {
                handoff.Fail(std::make_exception_ptr(StoreFailure(connection, error)));
            } catch (...) {
                handoff.Fail(std::current_exception());
            }
        });
        return handoff.Wait();
    }

    /// Runs a write as Run does, once for its operation id: the answer is kept with the id in the write's own
    /// transaction, and the same id again gets that answer back without the write. Without an id, it runs each time.
    template <class T>
    Task<T> RunOnce(std::string_view key, const OperationId& op, std::function<T(StoreConnection&)> job,
                    std::string_view otherKey = {}) {
        if (op.IsNone())
            return Run<T>(key, std::move(job), otherKey);
        auto once = [id = op.Hex(), job = std::move(job), afterCommit = _options.afterCommit,
                     keepSeconds = _options.appliedOperationSeconds,
                     replays = _replays](StoreConnection& connection) -> T {
            StoreTransaction transaction(connection);
            if (const std::optional<std::string> answer = AppliedAnswer(connection, id)) {
                transaction.Commit();
                ++*replays;
                if constexpr (std::is_void_v<T>)
                    return;
                else
                    return StoreAnswer::Decode<T>(*answer);
            }
            if constexpr (std::is_void_v<T>) {
                job(connection);
                RememberAnswer(connection, id, {});
                transaction.Commit();
                AfterCommit(connection, afterCommit, keepSeconds);
            } else {
                T result = job(connection);
                RememberAnswer(connection, id, StoreAnswer::Encode(result));
                transaction.Commit();
                AfterCommit(connection, afterCommit, keepSeconds);
                return result;
            }
        };
        return Run<T>(key, std::move(once), otherKey);
    }

    /// The account's gold or cash, by the name of its column in the users' table, which the code gives and never a
    /// caller's input.
    Task<int32_t> GetUserAmount(std::string userId, std::string_view column);
    /// Adds the change to the account's gold or cash, refusing a result below 0 or past the int32 range, and stores the
    /// character's snapshot in the same transaction.
    Task<std::optional<int32_t>> ChangeUserAmount(std::string userId, std::string_view column, int32_t changeAmount,
                                                  const OperationId& op, CharacterSnapshot snapshot);

    /// The answer kept for the operation, if it was applied.
    static std::optional<std::string> AppliedAnswer(StoreConnection& connection, const std::string& id);
    static void RememberAnswer(StoreConnection& connection, const std::string& id, const std::string& answer);
    /// Forgets, now and then, the answers older than the options keep them, and calls the options' hook.
    static void AfterCommit(StoreConnection& connection, const std::function<void()>& afterCommit, double keepSeconds);

    /// The database's complaint without the values bound to the statement, which may be passwords or tokens. A
    /// connection that the failure lost is opened again for the next job.
    static std::runtime_error StoreFailure(StoreConnection& connection, const soci::soci_error& error);

    /// Runs the job on the hashing thread, and answers on the main thread.
    template <class T>
    Task<T> Hash(std::function<T()> job) {
        Engine::Handoff<T> handoff;
        _hasher->Post([handoff, job = std::move(job)] {
            try {
                handoff.Deliver(job());
            } catch (...) {
                handoff.Fail(std::current_exception());
            }
        });
        return handoff.Wait();
    }

    // A routine that goes on over several steps holds the store by its address, and checks that it is still open
    // before each step.
    static Task<std::string> ValidateUserLoginRoutine(SociDatabaseStore* store, std::weak_ptr<const bool> alive,
                                                      std::string username, std::string password);
    static Task<std::string> CreateUserLoginRoutine(SociDatabaseStore* store, std::weak_ptr<const bool> alive,
                                                    std::string username, std::string password, std::string email,
                                                    OperationId op);
    static void EnsureOpen(const std::weak_ptr<const bool>& alive);
    static Task<PlayerCharacterDataPtr> AnswerSaved(Task<std::optional<OwnedFields>> save,
                                                    PlayerCharacterDataPtr character);
    bool VerifyStoredPassword(const std::string& password, const std::string& stored) const;

    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
    std::shared_ptr<std::atomic<uint64_t>> _replays = std::make_shared<std::atomic<uint64_t>>(0);
    DatabaseStoreOptions _options;
    int _schemaVersion = 0;
    std::unique_ptr<StoreHasher> _hasher;
    std::unique_ptr<StoreWorkers> _workers;
};

/// A character's searchable columns and its whole-character blob, taken on the caller's thread so that the
/// worker never reads an object that the game may be changing.
struct CharacterRow {
    std::string id;
    std::string characterName;
    int32_t dataId = 0;
    int32_t level = 0;
    int32_t factionId = 0;
    int32_t currentHp = 0;
    int32_t currentMp = 0;
    int32_t iconDataId = 0;
    int32_t frameDataId = 0;
    int32_t titleDataId = 0;
    std::string data;

    static CharacterRow From(const PlayerCharacterData& character);
};

/// The row of a snapshot's character with the snapshot's fence, taken on the caller's thread; no row for an empty
/// snapshot.
struct SnapshotRow {
    std::optional<CharacterRow> row;
    CharacterFence fence;

    static SnapshotRow From(const CharacterSnapshot& snapshot);
    /// The key of the character's turn, or empty.
    std::string Key() const { return row ? row->id : std::string(); }
};

/// Reading and writing the rows that several operations share.
namespace StoreRows {

/// The ids that a prepared statement gives, one row at a time into the id.
std::vector<std::string> FetchIds(soci::statement& statement, std::string& id);
bool CharacterExists(StoreConnection& connection, const std::string& characterId);
/// Only while the character is in that guild.
void SetMemberRole(StoreConnection& connection, const std::string& characterId, int32_t guildId, uint8_t guildRole);

/// Whether the statement failed on a unique index: a name or id that another call took first.
bool IsTaken(const soci::soci_error& error);

/// None when there is no such character; with data, its blob too.
std::optional<OwnedFields> ReadOwnedFields(StoreConnection& connection, const std::string& characterId,
                                           std::string* data);

PlayerCharacterDataPtr ReadCharacter(StoreConnection& connection, const std::string& characterId);
/// Whether a write of the character may go on under the fence, which it then records: always without one, or when
/// there is no such character (the write finds none either). Refused under another epoch than the stored one, or with
/// a number below the last one stored.
bool PassesFence(StoreConnection& connection, const std::string& characterId, const CharacterFence& fence);
SocialCharacterData ReadSocialCharacter(StoreConnection& connection, const std::string& characterId);
PartyDataPtr ReadParty(StoreConnection& connection, int32_t partyId);
GuildDataPtr ReadGuild(StoreConnection& connection, int32_t guildId);
void WriteCharacter(StoreConnection& connection, const CharacterRow& character);
/// Writes the snapshot's character within the caller's transaction, when there is one. False, with nothing written,
/// when its fence is stale, or when a user is named and the character is not that user's.
bool WriteSnapshot(StoreConnection& connection, const SnapshotRow& snapshot, const std::string& userId = {});
/// Gives the party to its earliest other member, or ends it when there is none.
void HandOverParty(StoreConnection& connection, int32_t partyId, const std::string& leavingId);
void HandOverGuild(StoreConnection& connection, int32_t guildId, const std::string& leavingId);
void RemoveParty(StoreConnection& connection, int32_t partyId);
void RemoveGuild(StoreConnection& connection, int32_t guildId);

/// Adds to an amount in the row, refusing a result below 0 or past the int32 range. The new amount, or none.
template <class Key>
std::optional<int32_t> ChangeAmount(StoreConnection& connection, std::string_view table, std::string_view column,
                                    const Key& key, int32_t change) {
    StoreTransaction transaction(connection);
    if (change != 0) {
        soci::statement update =
            (connection.sql.prepare << fmt::format(
                 "UPDATE {0} SET {1} = {1} + :change WHERE id = :id AND {1} + :low >= 0 AND "
                 "{1} + :high <= 2147483647",
                 table, column),
             soci::use(change, "change"), soci::use(key, "id"), soci::use(change, "low"), soci::use(change, "high"));
        update.execute(true);
        if (update.get_affected_rows() == 0)
            return std::nullopt;
    }
    int32_t amount = 0;
    soci::indicator indicator = soci::i_null;
    connection.sql << fmt::format("SELECT {} FROM {} WHERE id = :id", column, table), soci::use(key),
        soci::into(amount, indicator);
    transaction.Commit();
    if (!connection.sql.got_data())
        return std::nullopt;
    return amount;
}

} // namespace StoreRows

} // namespace Orvane::MMO
