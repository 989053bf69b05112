/*
 * Keeps accounts, sessions, balances, bans and character claims in SQLite or MariaDB through SOCI.
 * The constructor opens and migrates the database and hands its connections to the workers; after
 * that, a query is a lambda passed with a key to Read, Run or RunOnce, which supply the
 * connection. Password hashing goes through Hash instead, so login and account creation are
 * coroutines that alternate between hashing and database jobs. Writers of several steps open a
 * StoreTransaction and commit just before they report success, so a refusal returns with nothing
 * committed. The table applied_ops holds the answers of operations by their id, and AfterCommit
 * prunes it.
 */
#include "mmo/database/store/SociDatabaseStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <soci/mysql/soci-mysql.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include "core/GenericUtils.h"
#include "mmo/database/store/DefaultDatabaseUserLogin.h"
#include "mmo/database/store/PasswordHashing.h"
#include "mmo/database/store/StoreSchema.h"

namespace Orvane::MMO {
namespace {

using soci::into;
using soci::use;

/// Access tokens and password hashes are inside: the file is its owner's alone, an older file of looser mode too, and
/// its journals take its mode when they are made.
void KeepToOwner(const std::string& path) {
    // These paths name no plain file: SQLite takes an empty path as a temporary database and
    // ":memory:" as one in memory, and a "file:" URI is not a path that open() could use.
    // CanHaveReader tests for the same three forms.
    if (path.empty() || path == ":memory:" || path.starts_with("file:"))
        return;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string file = path + suffix;
        // Only the database itself is created here, so that it never exists with a looser mode.
        // The two journals are opened just when they are already there; a missing one fails to
        // open and is passed over.
        const int descriptor = open(file.c_str(), O_RDWR | O_CLOEXEC | (*suffix ? 0 : O_CREAT), 0600);
        if (descriptor >= 0) {
            // The mode given to open() counts only for a file being created, so one that already
            // existed needs this call to be narrowed.
            fchmod(descriptor, 0600);
            close(descriptor);
        }
    }
}

// Opens one connection and sets up its session for the engine, as a writer or as the reader.
// SOCI's errors pass through to the constructor, which rewords them.
std::unique_ptr<StoreConnection> Connect(const DatabaseStoreOptions& options, bool isReader = false) {
    auto connection = std::make_unique<StoreConnection>();
    connection->isReader = isReader;
    if (options.engine == DatabaseStoreOptions::Engine::SQLite) {
        connection->dialect = &SqlDialect::SQLite();
        connection->sql.open(soci::sqlite3, options.sqlitePath);
        // The log keeps a commit whole across a crash of the process, and lets readers go on while one writes.
        std::string mode;
        connection->sql << "PRAGMA journal_mode=WAL", into(mode);
        // With the write-ahead log, NORMAL syncs at checkpoints rather than at each commit: a
        // power cut may lose the latest commits but does not corrupt the database.
        connection->sql << "PRAGMA synchronous=NORMAL";
        // In milliseconds: a statement that meets another connection's lock waits up to five
        // seconds before it fails as busy.
        connection->sql << "PRAGMA busy_timeout=5000";
        // A job routed here by mistake fails at once rather than writing around the writers' order.
        if (isReader)
            connection->sql << "PRAGMA query_only=1";
    } else {
        connection->dialect = &SqlDialect::MariaDB();
        connection->sql.open(soci::mysql, options.connectionString);
        // The reader's transactions each see the data as it was at their first read, whole.
        if (isReader)
            connection->sql << "SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY";
        else
            connection->sql << "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED";
    }
    return connection;
}

/// A second connection to an SQLite database in memory would open another, empty one.
bool CanHaveReader(const DatabaseStoreOptions& options) {
    if (options.engine != DatabaseStoreOptions::Engine::SQLite)
        return true;
    return !options.sqlitePath.empty() && options.sqlitePath != ":memory:" && !options.sqlitePath.starts_with("file:");
}

// One account as the login reads it; stored is the password column, either in the MD5 form or in
// the form that PasswordHashing makes.
struct LoginRow {
    std::string id;
    std::string stored;
};

/// What the users table keeps of a session's token, so that a copy of the database opens no session. A token is long
/// and random, so a fast digest serves where a password needs a slow one.
std::string AccessTokenDigest(std::string_view accessToken) {
    // The digest has no salt, so equal tokens give equal digests and a check needs only to digest
    // the token it was given. UpdateAccessToken writes this form and the token checks compare
    // against it; changing it ends each session already stored.
    return GenericUtils::GetSHA256(accessToken);
}

// An UPDATE that matches no row is no error in SQL, so writers ask here first to tell an unknown
// user from a success. They ask inside their own transaction.
bool UserExists(StoreConnection& connection, const std::string& userId) {
    int count = 0;
    connection.sql << "SELECT COUNT(*) FROM users WHERE id = :id", use(userId), into(count);
    return count > 0;
}

} // namespace

// Tells a row refused by a constraint from other database failures, so that a caller can answer
// "taken" instead of throwing. The exception's dynamic type shows which engine raised it.
bool StoreRows::IsTaken(const soci::soci_error& error) {
    constexpr int SQLITE_CONSTRAINT_CODE = 19;
    constexpr unsigned MARIADB_DUPLICATE_ENTRY = 1062;
    if (const auto* sqlite = dynamic_cast<const soci::sqlite3_soci_error*>(&error))
        return (sqlite->result() & 0xff) == SQLITE_CONSTRAINT_CODE;
    if (const auto* mariadb = dynamic_cast<const soci::mysql_soci_error*>(&error))
        return mariadb->err_num_ == MARIADB_DUPLICATE_ENTRY;
    return false;
}

std::unique_ptr<DatabaseStore> DatabaseStore::Open(DatabaseStoreOptions options) {
    return std::make_unique<SociDatabaseStore>(std::move(options));
}

// The order matters: file modes first, then one connection, the migration over it, the remaining
// connections, and the workers last. If a step throws, the local pointers close whatever was
// already open.
SociDatabaseStore::SociDatabaseStore(DatabaseStoreOptions options) : _options(std::move(options)) {
    std::vector<std::unique_ptr<StoreConnection>> connections;
    std::unique_ptr<StoreConnection> reader;
    // Before any connection opens: closing a descriptor of the file drops every lock that the process holds on it,
    // and another program would then take the open log for its own and delete it.
    if (_options.engine == DatabaseStoreOptions::Engine::SQLite)
        KeepToOwner(_options.sqlitePath);
    try {
        connections.push_back(Connect(_options));
        // Runs while this is the only connection of the store, so the others open on a schema that
        // is already current.
        _schemaVersion = StoreSchema::Migrate(*connections.front(), _options.logTag);
        // SQLite lets one connection write at a time, so more writers would only wait for each
        // other's locks. For MariaDB a pool size of zero or less still gives one connection; with
        // 4, the loop adds three to the one already open.
        const int count = _options.engine == DatabaseStoreOptions::Engine::SQLite ? 1 : std::max(1, _options.poolSize);
        while (static_cast<int>(connections.size()) < count)
            connections.push_back(Connect(_options));
        // For a database without a possible second connection the reader stays null, and the
        // workers are given that null.
        if (CanHaveReader(_options))
            reader = Connect(_options, true);
    } catch (const soci::soci_error& error) {
        // Without the connection string, which holds the password.
        throw std::runtime_error("The database cannot be opened: " + error.get_error_message());
    }
    Log::Info(_options.logTag, "The database is open at schema version {}", _schemaVersion);
    _hasher = std::make_unique<StoreHasher>();
    _workers = std::make_unique<StoreWorkers>(std::move(connections), std::move(reader));
}

SociDatabaseStore::~SociDatabaseStore() = default;

// Turns a failed job's error into the exception to report, and returns it rather than throwing it.
// A lost connection is reopened on the way, for the sake of later jobs; the failed one is not
// repeated here.
std::runtime_error SociDatabaseStore::StoreFailure(StoreConnection& connection, const soci::soci_error& error) {
    if (!connection.sql.is_connected()) {
        try {
            connection.sql.reconnect();
        } catch (const soci::soci_error&) {
            // The next job tries again.
        }
    }
    return std::runtime_error(error.get_error_message());
}

int SociDatabaseStore::SchemaVersion() const {
    return _schemaVersion;
}

// For the coroutines, which can outlive the store while they wait. They hold a weak pointer to its
// _alive flag and must call this after a co_await before they touch the store pointer again.
void SociDatabaseStore::EnsureOpen(const std::weak_ptr<const bool>& alive) {
    if (alive.expired())
        throw std::runtime_error("The database was closed");
}

// Picks the check by the form of the stored hash. An MD5 form goes to the legacy login when one is
// configured, and is otherwise compared with the plain MD5 of the password; any other form goes to
// PasswordVerify. It runs inside a Hash job, since the check may be slow by design.
bool SociDatabaseStore::VerifyStoredPassword(const std::string& password, const std::string& stored) const {
    if (PasswordHashing::IsMd5Form(stored)) {
        if (_options.legacyLogin)
            return _options.legacyLogin->VerifyPassword(password, stored);
        return GenericUtils::GetMD5(password) == stored;
    }
    return PasswordHashing::PasswordVerify(password, stored);
}

// No value means that the operation has no row; an empty string means that it has one, with an
// empty or NULL answer. Callers must keep the two apart, or an operation that was applied without
// an answer would look new.
std::optional<std::string> SociDatabaseStore::AppliedAnswer(StoreConnection& connection, const std::string& id) {
    std::string answer;
    // SOCI throws when it fetches a NULL without an indicator to report it in.
    soci::indicator indicator = soci::i_null;
    connection.sql << "SELECT answer FROM applied_ops WHERE op_id = :id", use(id), into(answer, indicator);
    if (!connection.sql.got_data())
        return std::nullopt;
    return indicator == soci::i_ok ? answer : std::string();
}

// The time stored here is the one that AfterCommit prunes by.
void SociDatabaseStore::RememberAnswer(StoreConnection& connection, const std::string& id, const std::string& answer) {
    const int64_t now = StoreData::NowSeconds();
    connection.sql << "INSERT INTO applied_ops (op_id, answer, created_at) VALUES (:id, :answer, :now)", use(id, "id"),
        use(answer, "answer"), use(now, "now");
}

// Does the follow-up work of a write that has already committed: the pruning when it is due, then
// the caller's callback, if there is one.
void SociDatabaseStore::AfterCommit(StoreConnection& connection, const std::function<void()>& afterCommit,
                                    double keepSeconds) {
    // Each worker forgets what has been kept long enough about once a minute: a sender resends for seconds or
    // minutes, and never after a day.
    thread_local int64_t lastPruned = 0;
    const int64_t now = StoreData::NowSeconds();
    if (now - lastPruned >= 60) {
        // Set before the delete, so that a failing one is tried again after a minute and not after
        // each write. As the value starts at zero, a thread's first call prunes at once.
        lastPruned = now;
        // With keepSeconds at 3600 and now at 10000, rows from before 6400 go and one made at 6400
        // exactly stays.
        const int64_t before = now - static_cast<int64_t>(keepSeconds);
        try {
            connection.sql << "DELETE FROM applied_ops WHERE created_at < :before", use(before);
        } catch (const soci::soci_error&) {
            // The write has committed; its answer must not turn into a failure for this. The next minute tries again.
        }
    }
    if (afterCommit)
        afterCommit();
}

// Hands the coroutine a weak pointer to _alive, and the strings by value so that its frame owns
// them across the waits.
Task<std::string> SociDatabaseStore::ValidateUserLogin(std::string username, std::string password) {
    return ValidateUserLoginRoutine(this, _alive, std::move(username), std::move(password));
}

// Reads the account, checks the password in a hash job and returns the user id. An unknown name
// and a wrong password give the same empty answer. A correct password that is still stored as MD5
// is rehashed before the id is returned.
Task<std::string> SociDatabaseStore::ValidateUserLoginRoutine(SociDatabaseStore* store, std::weak_ptr<const bool> alive,
                                                              std::string username, std::string password) {
    const std::string key = StoreData::NameKey(username);
    const auto account = co_await store->Read<std::optional<LoginRow>>(
        key, [key](StoreConnection& connection) -> std::optional<LoginRow> {
            LoginRow row;
            connection.sql << "SELECT id, password FROM users WHERE username_key = :key", use(key), into(row.id),
                into(row.stored);
            if (!connection.sql.got_data())
                return std::nullopt;
            return row;
        });
    if (!account || key.empty())
        co_return "";
    EnsureOpen(alive);
    const bool isMatch = co_await store->Hash<bool>(
        [store, password, stored = account->stored] { return store->VerifyStoredPassword(password, stored); });
    if (!isMatch)
        co_return "";
    // The plain password is at hand only during a login, so this is when an old hash can be
    // replaced.
    if (PasswordHashing::IsMd5Form(account->stored)) {
        EnsureOpen(alive);
        std::string upgraded =
            co_await store->Hash<std::string>([password] { return PasswordHashing::PasswordHash(password); });
        // Without a slower hash installed there is nothing better to move to.
        if (!PasswordHashing::IsMd5Form(upgraded)) {
            EnsureOpen(alive);
            co_await store->Run<void>(
                account->id, [id = account->id, old = account->stored, upgraded](StoreConnection& connection) {
                    // Matching the old hash keeps a password that was changed since the read: the
                    // update then finds no row and the newer value stays.
                    connection.sql << "UPDATE users SET password = :upgraded WHERE id = :id AND password = :old",
                        use(upgraded, "upgraded"), use(id, "id"), use(old, "old");
                });
        }
    }
    co_return account->id;
}

// True only when the user exists and the token's digest equals the stored one. An empty token is
// refused before the query, because an empty column stands for no session.
Task<bool> SociDatabaseStore::ValidateAccessToken(std::string userId, std::string accessToken) {
    return Read<bool>(userId, [userId, accessToken](StoreConnection& connection) {
        if (accessToken.empty())
            return false;
        std::string stored;
        connection.sql << "SELECT access_token FROM users WHERE id = :id", use(userId), into(stored);
        return connection.sql.got_data() && GenericUtils::IsSameSecret(stored, AccessTokenDigest(accessToken));
    });
}

// Zero answers for an unknown user, an empty token and a wrong token alike, as well as for an
// account whose level is zero.
Task<uint8_t> SociDatabaseStore::GetUserLevel(std::string userId, std::string accessToken) {
    return Read<uint8_t>(userId, [userId, accessToken](StoreConnection& connection) -> uint8_t {
        if (accessToken.empty())
            return 0;
        int level = 0;
        std::string stored;
        connection.sql << "SELECT user_level, access_token FROM users WHERE id = :id", use(userId), into(level),
            into(stored);
        if (!connection.sql.got_data() || !GenericUtils::IsSameSecret(stored, AccessTokenDigest(accessToken)))
            return 0;
        // Clamped before the cast, which would wrap: 300 becomes 255 here, where the cast alone
        // would give 44.
        return static_cast<uint8_t>(std::clamp(level, 0, 255));
    });
}

// Takes the character over for a new holder and gathers what that holder needs, all in one
// transaction. Each claim raises owner_epoch by one, so the number given to an earlier holder no
// longer equals the one in the row. A refusal returns a default claim, uncommitted.
Task<CharacterClaim> SociDatabaseStore::ClaimCharacter(std::string userId, std::string characterId,
                                                       std::string accessToken, bool isCharacterRead) {
    return Run<CharacterClaim>(
        characterId,
        [userId, characterId, accessToken, isCharacterRead](StoreConnection& connection) -> CharacterClaim {
            StoreTransaction transaction(connection);
            std::string ownerId;
            connection.sql << "SELECT user_id FROM characters WHERE id = :id", use(characterId), into(ownerId);
            // An empty userId claims the character whoever owns it; otherwise the owner must
            // match.
            if (!connection.sql.got_data() || (!userId.empty() && ownerId != userId))
                return {};
            CharacterClaim claim{.isClaimed = true};
            if (isCharacterRead) {
                // Read before the epoch is raised, so a character that cannot be read returns here
                // with its earlier holder undisturbed.
                claim.character = StoreRows::ReadCharacter(connection, characterId);
                if (!claim.character)
                    return {};
            }
            // The save sequence starts over with each epoch.
            connection.sql << "UPDATE characters SET owner_epoch = owner_epoch + 1, save_seq = 0 WHERE id = :id",
                use(characterId);
            // Reading back after the update, in the same transaction, gives this claim's own
            // number: an epoch of 4 comes back as 5, and no other claim can change the row before
            // the commit.
            connection.sql << "SELECT owner_epoch FROM characters WHERE id = :id", use(characterId), into(claim.epoch);
            int level = 0;
            int64_t unbanTime = 0;
            std::string token;
            // Looked up by ownerId from the row, as userId may be empty. The unban time is passed
            // on whatever the token, while the level needs a matching one.
            connection.sql << "SELECT user_level, unban_time, access_token FROM users WHERE id = :id", use(ownerId),
                into(level), into(unbanTime), into(token);
            if (connection.sql.got_data()) {
                claim.unbanTime = unbanTime;
                if (!accessToken.empty() && GenericUtils::IsSameSecret(token, AccessTokenDigest(accessToken)))
                    claim.userLevel = static_cast<uint8_t>(std::clamp(level, 0, 255));
            }
            std::string buffs;
            connection.sql << "SELECT data FROM summon_buffs WHERE character_id = :id", use(characterId), into(buffs);
            // A character without a row here keeps the claim's default buffs.
            if (connection.sql.got_data()) {
                const std::vector<uint8_t> bytes = StoreData::Decode(buffs);
                Engine::WireReader reader(bytes);
                reader.Value(claim.summonBuffs);
            }
            transaction.Commit();
            return claim;
        });
}

// The column name cannot be a bound parameter, so it becomes part of the SQL text: pass only fixed
// names, as GetGold and GetCash do. An unknown user reads as zero.
Task<int32_t> SociDatabaseStore::GetUserAmount(std::string userId, std::string_view column) {
    // A read that the cache missed waits behind no save: only behind a job of the same user still under way.
    return Read<int32_t>(userId, [userId, sql = fmt::format("SELECT {} FROM users WHERE id = :id", column)](
                                     StoreConnection& connection) {
        int32_t amount = 0;
        connection.sql << sql, use(userId), into(amount);
        return connection.sql.got_data() ? amount : 0;
    });
}

// Changes a balance and writes the character's snapshot in one transaction, so that neither is
// kept without the other. No value means that one of the two was refused.
Task<std::optional<int32_t>> SociDatabaseStore::ChangeUserAmount(std::string userId, std::string_view column,
                                                                 int32_t changeAmount, const OperationId& op,
                                                                 CharacterSnapshot snapshot) {
    const SnapshotRow character = SnapshotRow::From(snapshot);
    // The job may run after this call has returned, so the column is copied out of its
    // string_view. The character's key goes along because the job writes that character as well as
    // the user.
    return RunOnce<std::optional<int32_t>>(
        userId, op,
        [userId, column = std::string(column), changeAmount,
         character](StoreConnection& connection) -> std::optional<int32_t> {
            StoreTransaction transaction(connection);
            const std::optional<int32_t> amount =
                StoreRows::ChangeAmount(connection, "users", column, userId, changeAmount);
            // The amount may already have changed when the snapshot is refused; returning without
            // a commit keeps that change from lasting.
            if (!amount || !StoreRows::WriteSnapshot(connection, character, userId))
                return std::nullopt;
            transaction.Commit();
            return amount;
        },
        character.Key());
}

Task<int32_t> SociDatabaseStore::GetGold(std::string userId) {
    return GetUserAmount(std::move(userId), "gold");
}

Task<std::optional<int32_t>> SociDatabaseStore::ChangeGold(std::string userId, int32_t changeAmount,
                                                           const OperationId& op, CharacterSnapshot snapshot) {
    return ChangeUserAmount(std::move(userId), "gold", changeAmount, op, std::move(snapshot));
}

Task<int32_t> SociDatabaseStore::GetCash(std::string userId) {
    return GetUserAmount(std::move(userId), "cash");
}

Task<std::optional<int32_t>> SociDatabaseStore::ChangeCash(std::string userId, int32_t changeAmount,
                                                           const OperationId& op, CharacterSnapshot snapshot) {
    return ChangeUserAmount(std::move(userId), "cash", changeAmount, op, std::move(snapshot));
}

// Replaces the user's token, so the previous one stops matching. Returns false for an unknown
// user.
Task<bool> SociDatabaseStore::UpdateAccessToken(std::string userId, std::string accessToken, const OperationId& op) {
    return RunOnce<bool>(userId, op, [userId, accessToken](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        if (!UserExists(connection, userId))
            return false;
        // An empty token is stored as an empty string, not as the digest of one, and so ends the
        // session.
        const std::string digest = accessToken.empty() ? std::string() : AccessTokenDigest(accessToken);
        connection.sql << "UPDATE users SET access_token = :token WHERE id = :id", use(digest, "token"),
            use(userId, "id");
        transaction.Commit();
        return true;
    });
}

Task<std::string> SociDatabaseStore::CreateUserLogin(std::string username, std::string password, std::string email,
                                                     const OperationId& op) {
    return CreateUserLoginRoutine(this, _alive, std::move(username), std::move(password), std::move(email), op);
}

// Returns the new user's id, or an empty string when the name has no usable key, the e-mail
// address has none, or either is taken. The write goes through RunOnce because a resend that ran
// again would find its own name taken and report a failure.
Task<std::string> SociDatabaseStore::CreateUserLoginRoutine(SociDatabaseStore* store, std::weak_ptr<const bool> alive,
                                                            std::string username, std::string password,
                                                            std::string email, OperationId op) {
    const std::string key = StoreData::NameKey(username);
    if (key.empty())
        co_return "";
    // Hashed ahead of the database job, so that no connection or transaction is held during the
    // slow part.
    std::string hashed =
        co_await store->Hash<std::string>([password] { return PasswordHashing::PasswordHash(password); });
    EnsureOpen(alive);
    co_return co_await store->RunOnce<std::string>(
        key, op, [key, username, hashed, email](StoreConnection& connection) {
            StoreTransaction transaction(connection);
            int taken = 0;
            const std::string emailKey = StoreData::NameKey(email);
            // Without an address both e-mail columns become NULL. In SQL a comparison with NULL is
            // never true, so accounts without an address do not count as duplicates of each other.
            soci::indicator emailIndicator = email.empty() ? soci::i_null : soci::i_ok;
            // An address was given but leaves no key to compare by, so the account is refused
            // rather than stored without a check.
            if (!email.empty() && emailKey.empty())
                return std::string();
            // Catches the usual duplicate without an error; the insert below still has to handle
            // one that arrives between the two statements.
            connection.sql << "SELECT COUNT(*) FROM users WHERE username_key = :key OR email_key = :emailKey",
                use(key, "key"), use(emailKey, emailIndicator, "emailKey"), into(taken);
            if (taken > 0)
                return std::string();
            const std::string id =
                GenericUtils::GetUniqueId(DefaultDatabaseUserLogin::ID_LENGTH, DefaultDatabaseUserLogin::ID_ALPHABET);
            const int64_t now = StoreData::NowSeconds();
            try {
                connection.sql
                    << "INSERT INTO users (id, username, username_key, password, email, email_key, created_at) "
                       "VALUES (:id, :username, :key, :password, :email, :emailKey, :now)",
                    use(id, "id"), use(username, "username"), use(key, "key"), use(hashed, "password"),
                    use(email, emailIndicator, "email"), use(emailKey, emailIndicator, "emailKey"), use(now, "now");
            } catch (const soci::soci_error& error) {
                // Another connection took the name or the e-mail address first.
                if (StoreRows::IsTaken(error))
                    return std::string();
                // Other failures are no verdict on the name and must not be reported as "taken".
                throw;
            }
            transaction.Commit();
            return id;
        });
}

// Counts by the same key that account creation stores, so spellings that share a key count as one
// name.
Task<int64_t> SociDatabaseStore::FindUsername(std::string username) {
    const std::string key = StoreData::NameKey(username);
    return Read<int64_t>(key, [key](StoreConnection& connection) {
        int64_t count = 0;
        connection.sql << "SELECT COUNT(*) FROM users WHERE username_key = :key", use(key), into(count);
        return count;
    });
}

// An unknown user reads as zero, the same as one whose stored time is zero.
Task<int64_t> SociDatabaseStore::GetUserUnbanTime(std::string userId) {
    return Read<int64_t>(userId, [userId](StoreConnection& connection) {
        int64_t time = 0;
        connection.sql << "SELECT unban_time FROM users WHERE id = :id", use(userId), into(time);
        return connection.sql.got_data() ? time : 0;
    });
}

// The ban is set on the user who owns the named character, so it covers all characters of that
// account. Returns false when no character has the name.
Task<bool> SociDatabaseStore::SetUserUnbanTimeByCharacterName(std::string characterName, int64_t unbanTime,
                                                              const OperationId& op) {
    const std::string key = StoreData::NameKey(characterName);
    return RunOnce<bool>(key, op, [key, unbanTime](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        std::string userId;
        connection.sql << "SELECT user_id FROM characters WHERE character_name_key = :key", use(key), into(userId);
        if (!connection.sql.got_data())
            return false;
        connection.sql << "UPDATE users SET unban_time = :time WHERE id = :id", use(unbanTime, "time"),
            use(userId, "id");
        transaction.Commit();
        return true;
    });
}

// Unlike the ban, this is set on the one character and leaves the owner's others alone.
Task<bool> SociDatabaseStore::SetCharacterUnmuteTimeByName(std::string characterName, int64_t unmuteTime,
                                                           const OperationId& op) {
    const std::string key = StoreData::NameKey(characterName);
    return RunOnce<bool>(key, op, [key, unmuteTime](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        std::string id;
        connection.sql << "SELECT id FROM characters WHERE character_name_key = :key", use(key), into(id);
        if (!connection.sql.got_data())
            return false;
        connection.sql << "UPDATE characters SET unmute_time = :time WHERE id = :id", use(unmuteTime, "time"),
            use(id, "id");
        transaction.Commit();
        return true;
    });
}

Task<bool> SociDatabaseStore::ValidateEmailVerification(std::string userId) {
    return Read<bool>(userId, [userId](StoreConnection& connection) {
        int isVerified = 0;
        connection.sql << "SELECT is_email_verified FROM users WHERE id = :id", use(userId), into(isVerified);
        return connection.sql.got_data() && isVerified != 0;
    });
}

// Takes no operation id: setting the same value a second time leaves the same result, so repeating
// it does no harm.
Task<bool> SociDatabaseStore::SetEmailVerified(std::string userId, bool isVerified) {
    return Run<bool>(userId, [userId, isVerified](StoreConnection& connection) {
        StoreTransaction transaction(connection);
        if (!UserExists(connection, userId))
            return false;
        const int value = isVerified ? 1 : 0;
        connection.sql << "UPDATE users SET is_email_verified = :value WHERE id = :id", use(value, "value"),
            use(userId, "id");
        transaction.Commit();
        return true;
    });
}

Task<int64_t> SociDatabaseStore::FindEmail(std::string email) {
    const std::string key = StoreData::NameKey(email);
    return Read<int64_t>(key, [key](StoreConnection& connection) {
        int64_t count = 0;
        // An address without a key matches nobody, so the count stays zero and no query is sent.
        if (!key.empty())
            connection.sql << "SELECT COUNT(*) FROM users WHERE email_key = :key", use(key), into(count);
        return count;
    });
}

// The count lives in a single row with id 1. Deleting and inserting works whether or not the row
// is there, with the same SQL on both engines, and the transaction keeps readers from seeing the
// moment without a row.
Task<> SociDatabaseStore::UpdateUserCount(int32_t userCount, const OperationId& op) {
    return RunOnce<void>("user_count", op, [userCount](StoreConnection& connection) {
        const int64_t now = StoreData::NowSeconds();
        StoreTransaction transaction(connection);
        connection.sql << "DELETE FROM user_count WHERE id = 1";
        connection.sql << "INSERT INTO user_count (id, user_count, updated_at) VALUES (1, :count, :now)",
            use(userCount, "count"), use(now, "now");
        transaction.Commit();
    });
}

// Zero until the first update has stored a row.
Task<int32_t> SociDatabaseStore::GetUserCount() {
    return Read<int32_t>("user_count", [](StoreConnection& connection) {
        int32_t count = 0;
        connection.sql << "SELECT user_count FROM user_count WHERE id = 1", into(count);
        return connection.sql.got_data() ? count : 0;
    });
}

} // namespace Orvane::MMO
