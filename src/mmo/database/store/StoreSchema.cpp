#include "mmo/database/store/StoreSchema.h"

#include <fmt/format.h>

#include <map>

#include "engine/base/Log.h"

namespace Orvane::MMO::StoreSchema {
namespace {

using soci::into;
using soci::use;

/// What SQL alone cannot do in a step, run after its statements, with the tag of the store's log.
using Routine = void (*)(StoreConnection&, std::string_view);

struct Step {
    Step(std::initializer_list<std::string_view> statements, Routine routine = nullptr)
        : statements(statements), routine(routine) {}

    std::vector<std::string_view> statements;
    Routine routine;
};

bool IsMariaDB(const StoreConnection& connection) {
    return connection.dialect == &SqlDialect::MariaDB();
}

bool HasColumn(StoreConnection& connection, const std::string& table, const std::string& column) {
    int count = 0;
    if (IsMariaDB(connection))
        connection.sql << "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE() AND "
                          "table_name = :table AND column_name = :column",
            use(table, "table"), use(column, "column"), into(count);
    else
        connection.sql << "SELECT COUNT(*) FROM pragma_table_info(:table) WHERE name = :column", use(table, "table"),
            use(column, "column"), into(count);
    return count > 0;
}

void DropIndex(StoreConnection& connection, const std::string& table, const std::string& index) {
    if (IsMariaDB(connection))
        connection.sql << fmt::format("DROP INDEX IF EXISTS {} ON {}", index, table);
    else
        connection.sql << fmt::format("DROP INDEX IF EXISTS {}", index);
}

/// A name that a table holds, with the column of its folded key and the unique index that the old column had.
struct NamedColumn {
    std::string table;
    std::string column;
    std::string key;
    std::string oldIndex;
    std::string order;
};

/// Gives every stored name its folded key, by which names are compared from now on, and a unique index on it. Where
/// two stored names fold to one key, the older row keeps it; the younger is logged and keeps no key, so that nobody
/// finds it by that name or logs in by it until an operator renames it. So is a name too long for its key.
void FoldStoredNames(StoreConnection& connection, std::string_view logTag) {
    const NamedColumn columns[] = {
        {"users", "username", "username_key", "users_username", "created_at, id"},
        {"users", "email", "email_key", "users_email", "created_at, id"},
        {"characters", "character_name", "character_name_key", "characters_name", "created_at, id"},
        {"guilds", "guild_name", "guild_name_key", "guilds_name", "id"},
    };
    for (const NamedColumn& named : columns) {
        if (!HasColumn(connection, named.table, named.key))
            connection.sql << connection.dialect->Expand(
                fmt::format("ALTER TABLE {} ADD COLUMN {} {{key}} NULL", named.table, named.key));
        // Dropped first: the old index compared by another rule, and may hold two names that are one now.
        DropIndex(connection, named.table, named.oldIndex);
        connection.sql << fmt::format("UPDATE {} SET {} = NULL", named.table, named.key);
        std::string id, name;
        soci::indicator nameIndicator = soci::i_ok;
        soci::statement select =
            (connection.sql.prepare << fmt::format("SELECT CAST(id AS CHAR), {} FROM {} WHERE {} IS NOT NULL AND {} "
                                                   "<> '' ORDER BY {}",
                                                   named.column, named.table, named.column, named.column, named.order),
             into(id), into(name, nameIndicator));
        select.execute();
        std::vector<std::pair<std::string, std::string>> rows;
        while (select.fetch())
            rows.emplace_back(id, name);
        std::map<std::string, std::string> owners;
        for (const auto& [rowId, rowName] : rows) {
            const std::string key = StoreData::NameKey(rowName);
            if (key.empty()) {
                Log::Warning(logTag,
                             "The {} \"{}\" of {} {} is too long once folded: it keeps no {} until it is renamed",
                             named.column, rowName, named.table, rowId, named.column);
                continue;
            }
            const auto [owner, isNew] = owners.try_emplace(key, rowId);
            if (!isNew) {
                Log::Warning(logTag,
                             "The {} \"{}\" of {} {} is the same name as that of {} {}, which is older: it keeps no "
                             "{} until it is renamed",
                             named.column, rowName, named.table, rowId, named.table, owner->second, named.column);
                continue;
            }
            connection.sql << fmt::format("UPDATE {} SET {} = :key WHERE id = :id", named.table, named.key),
                use(key, "key"), use(rowId, "id");
        }
        connection.sql << fmt::format("CREATE UNIQUE INDEX IF NOT EXISTS {0}_{1} ON {0} ({1})", named.table, named.key);
    }
}

// Each step holds the statements that take the schema from the version before it to its own. A released step never
// changes: a new column or table is a new step. Every statement, and a step's routine, must be safe to run twice.
const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {
            R"(CREATE TABLE IF NOT EXISTS users (
                id {key} NOT NULL PRIMARY KEY,
                username {name} NOT NULL,
                password {text} NOT NULL,
                email {name} NULL,
                is_email_verified INT NOT NULL DEFAULT 0,
                gold INT NOT NULL DEFAULT 0,
                cash INT NOT NULL DEFAULT 0,
                user_level INT NOT NULL DEFAULT 0,
                access_token {key} NOT NULL DEFAULT '',
                unban_time BIGINT NOT NULL DEFAULT 0,
                created_at BIGINT NOT NULL DEFAULT 0){table})",
            "CREATE UNIQUE INDEX IF NOT EXISTS users_username ON users (username)",
            // An empty address is kept as NULL, which a unique index lets many rows share.
            "CREATE UNIQUE INDEX IF NOT EXISTS users_email ON users (email)",
            R"(CREATE TABLE IF NOT EXISTS characters (
                id {key} NOT NULL PRIMARY KEY,
                user_id {key} NOT NULL,
                character_name {name} NOT NULL,
                data_id INT NOT NULL DEFAULT 0,
                level INT NOT NULL DEFAULT 0,
                faction_id INT NOT NULL DEFAULT 0,
                party_id INT NOT NULL DEFAULT 0,
                party_joined_at BIGINT NOT NULL DEFAULT 0,
                guild_id INT NOT NULL DEFAULT 0,
                guild_role INT NOT NULL DEFAULT 0,
                guild_joined_at BIGINT NOT NULL DEFAULT 0,
                current_hp INT NOT NULL DEFAULT 0,
                current_mp INT NOT NULL DEFAULT 0,
                icon_data_id INT NOT NULL DEFAULT 0,
                frame_data_id INT NOT NULL DEFAULT 0,
                title_data_id INT NOT NULL DEFAULT 0,
                unmute_time BIGINT NOT NULL DEFAULT 0,
                created_at BIGINT NOT NULL DEFAULT 0,
                last_update BIGINT NOT NULL DEFAULT 0,
                data_version INT NOT NULL,
                data {text} NOT NULL){table})",
            "CREATE UNIQUE INDEX IF NOT EXISTS characters_name ON characters (character_name)",
            "CREATE INDEX IF NOT EXISTS characters_user ON characters (user_id)",
            "CREATE INDEX IF NOT EXISTS characters_party ON characters (party_id)",
            "CREATE INDEX IF NOT EXISTS characters_guild ON characters (guild_id)",
            R"(CREATE TABLE IF NOT EXISTS summon_buffs (
                character_id {key} NOT NULL PRIMARY KEY,
                data {text} NOT NULL){table})",
            R"(CREATE TABLE IF NOT EXISTS friends (
                character_id1 {key} NOT NULL,
                character_id2 {key} NOT NULL,
                state INT NOT NULL,
                PRIMARY KEY (character_id1, character_id2)){table})",
            "CREATE INDEX IF NOT EXISTS friends_second ON friends (character_id2, state)",
            R"(CREATE TABLE IF NOT EXISTS parties (
                id {serial},
                share_exp INT NOT NULL,
                share_item INT NOT NULL,
                leader_id {key} NOT NULL){table})",
            R"(CREATE TABLE IF NOT EXISTS guilds (
                id {serial},
                guild_name {name} NOT NULL,
                leader_id {key} NOT NULL,
                level INT NOT NULL DEFAULT 1,
                exp INT NOT NULL DEFAULT 0,
                skill_point INT NOT NULL DEFAULT 0,
                guild_message {text} NOT NULL,
                guild_message2 {text} NOT NULL,
                gold INT NOT NULL DEFAULT 0,
                score INT NOT NULL DEFAULT 0,
                options {text} NOT NULL,
                auto_accept_requests INT NOT NULL DEFAULT 0,
                guild_rank INT NOT NULL DEFAULT 0){table})",
            "CREATE UNIQUE INDEX IF NOT EXISTS guilds_name ON guilds (guild_name)",
            R"(CREATE TABLE IF NOT EXISTS guild_roles (
                guild_id INT NOT NULL,
                guild_role INT NOT NULL,
                role_name {text} NOT NULL,
                can_invite INT NOT NULL,
                can_kick INT NOT NULL,
                can_use_storage INT NOT NULL,
                share_exp_percentage INT NOT NULL,
                PRIMARY KEY (guild_id, guild_role)){table})",
            R"(CREATE TABLE IF NOT EXISTS guild_skills (
                guild_id INT NOT NULL,
                data_id INT NOT NULL,
                level INT NOT NULL,
                PRIMARY KEY (guild_id, data_id)){table})",
            R"(CREATE TABLE IF NOT EXISTS guild_requests (
                guild_id INT NOT NULL,
                requester_id {key} NOT NULL,
                requested_at BIGINT NOT NULL,
                PRIMARY KEY (guild_id, requester_id)){table})",
            R"(CREATE TABLE IF NOT EXISTS buildings (
                map_name {key} NOT NULL,
                id {key} NOT NULL,
                data {text} NOT NULL,
                PRIMARY KEY (map_name, id)){table})",
            R"(CREATE TABLE IF NOT EXISTS storage_items (
                storage_type INT NOT NULL,
                owner_id {key} NOT NULL,
                slot INT NOT NULL,
                data {text} NOT NULL,
                PRIMARY KEY (storage_type, owner_id, slot)){table})",
            R"(CREATE TABLE IF NOT EXISTS storage_reservations (
                storage_type INT NOT NULL,
                owner_id {key} NOT NULL,
                reserved_until BIGINT NOT NULL,
                PRIMARY KEY (storage_type, owner_id)){table})",
            R"(CREATE TABLE IF NOT EXISTS mail (
                id {key} NOT NULL PRIMARY KEY,
                event_id {key} NOT NULL,
                sender_id {key} NOT NULL,
                sender_name {text} NOT NULL,
                receiver_id {key} NOT NULL,
                title {text} NOT NULL,
                content {text} NOT NULL,
                gold INT NOT NULL,
                cash INT NOT NULL,
                currencies {text} NOT NULL,
                items {text} NOT NULL,
                is_read INT NOT NULL DEFAULT 0,
                read_timestamp BIGINT NOT NULL DEFAULT 0,
                is_claim INT NOT NULL DEFAULT 0,
                claim_timestamp BIGINT NOT NULL DEFAULT 0,
                is_delete INT NOT NULL DEFAULT 0,
                delete_timestamp BIGINT NOT NULL DEFAULT 0,
                sent_timestamp BIGINT NOT NULL){table})",
            "CREATE INDEX IF NOT EXISTS mail_receiver ON mail (receiver_id, is_delete)",
            R"(CREATE TABLE IF NOT EXISTS user_count (
                id INT NOT NULL PRIMARY KEY,
                user_count INT NOT NULL,
                updated_at BIGINT NOT NULL){table})",
        },
        // Sessions' tokens are kept as their digests, of 64 characters. Those kept before as they are end: their
        // players log in again.
        {
            "UPDATE users SET access_token = '' WHERE LENGTH(access_token) <> 64",
        },
        // Names are compared by one rule everywhere: by their folded keys, byte for byte.
        Step({}, &FoldStoredNames),
        // The answers of writes that came with an operation id, kept for a while so that the same write sent again
        // is answered as before and not done twice.
        {
            R"(CREATE TABLE IF NOT EXISTS applied_ops (
                op_id {key} NOT NULL PRIMARY KEY,
                answer {text} NOT NULL,
                created_at BIGINT NOT NULL){table})",
            "CREATE INDEX IF NOT EXISTS applied_ops_created ON applied_ops (created_at)",
            // The epoch of a character's hold by a map server, which each read for play raises, and the number of
            // the last write under it.
            "ALTER TABLE characters {addColumn} owner_epoch BIGINT NOT NULL DEFAULT 0",
            "ALTER TABLE characters {addColumn} save_seq BIGINT NOT NULL DEFAULT 0",
        },
        // A storage's hold names its holder: the hold's own id, the map server, and the character with the epoch of
        // that server's hold over it. A hold kept before names nobody, and lapses as it did.
        {
            "ALTER TABLE storage_reservations {addColumn} hold_id {key} NOT NULL DEFAULT ''",
            "ALTER TABLE storage_reservations {addColumn} holder_server {key} NOT NULL DEFAULT ''",
            "ALTER TABLE storage_reservations {addColumn} holder_character {key} NOT NULL DEFAULT ''",
            "ALTER TABLE storage_reservations {addColumn} holder_epoch BIGINT NOT NULL DEFAULT 0",
        },
    };
    return steps;
}

/// Whether the statement adds a column that the table has already, as a step that ran before may have left it: no
/// engine adds a column only when it is missing in the same words. The statement reads
/// "ALTER TABLE <table> {addColumn} <column> …".
bool AddsAColumnThatIsThere(StoreConnection& connection, std::string_view statement) {
    constexpr std::string_view ALTER = "ALTER TABLE ";
    constexpr std::string_view ADD = " {addColumn} ";
    const size_t add = statement.find(ADD);
    if (!statement.starts_with(ALTER) || add == std::string_view::npos)
        return false;
    const std::string table(statement.substr(ALTER.size(), add - ALTER.size()));
    const std::string_view rest = statement.substr(add + ADD.size());
    const std::string column(rest.substr(0, rest.find(' ')));
    int count = 0;
    connection.sql << connection.dialect->columnCount, soci::use(table, "tableName"), soci::use(column, "columnName"),
        soci::into(count);
    return count > 0;
}

} // namespace

int LatestVersion() {
    return static_cast<int>(Steps().size());
}

int CurrentVersion(StoreConnection& connection) {
    connection.sql << connection.dialect->Expand(
        "CREATE TABLE IF NOT EXISTS schema_version (version INT NOT NULL){table}");
    int version = 0;
    soci::indicator indicator = soci::i_null;
    connection.sql << "SELECT MAX(version) FROM schema_version", soci::into(version, indicator);
    return indicator == soci::i_ok ? version : 0;
}

int Migrate(StoreConnection& connection, std::string_view logTag) {
    int version = CurrentVersion(connection);
    if (version > LatestVersion())
        throw std::runtime_error(
            fmt::format("The database has schema version {}, newer than this server's {}", version, LatestVersion()));
    for (; version < LatestVersion(); ++version) {
        // MariaDB commits each table as it makes it, so a step may stop half-way there; every statement of a step
        // can therefore run again over what it made before. SQLite undoes the whole step.
        soci::transaction transaction(connection.sql);
        const Step& step = Steps()[static_cast<size_t>(version)];
        for (const std::string_view statement : step.statements) {
            if (!AddsAColumnThatIsThere(connection, statement))
                connection.sql << connection.dialect->Expand(statement);
        }
        if (step.routine)
            step.routine(connection, logTag);
        const int next = version + 1;
        connection.sql << "INSERT INTO schema_version (version) VALUES (:version)", soci::use(next);
        transaction.commit();
    }
    return version;
}

} // namespace Orvane::MMO::StoreSchema
