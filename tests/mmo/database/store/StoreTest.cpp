/*
 * Opens the store for each test on the backend given by the test's parameter, and closes it
 * afterwards. On MariaDB the test gets a database with a name of its own, made and dropped through
 * the command-line client; on SQLite the store keeps a file in DataFolder. Options describes that
 * place, so Reopen(Options()) comes back to the same data, and RunSql changes it without going
 * through the store.
 */
#include "StoreTest.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane::MMO::Testing {
namespace {

// Gives the first line without its line break, or an empty string if the file cannot be opened.
std::string ReadLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

/// The text as one word of the shell, whatever quotes it holds.
std::string Quoted(const std::string& text) {
    // A single quote cannot stand inside single quotes, so each one ends the word, adds an escaped
    // quote and starts again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void RunClient(const std::string& statement) {
    const std::string socket = ReadLine(std::filesystem::path(ORVANE_TEST_MARIADB_FOLDER) / "socket");
    const std::string command = "mariadb --no-defaults --default-character-set=utf8mb4 --socket=" + Quoted(socket) +
                                " --user=root --execute=" + Quoted(statement);
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("The test database server refused: " + statement);
}

} // namespace

void StoreTest::SetUp() {
    if (GetParam() == Backend::MariaDB) {
        // The skip returns before _database is set, so TearDown has no database to drop.
        if (!std::filesystem::exists(std::filesystem::path(ORVANE_TEST_MARIADB_FOLDER) / "connection"))
            GTEST_SKIP() << "The test database server is not running: run the tests through ctest";
        // The process id keeps apart test processes running side by side, and the counter keeps
        // apart the tests within one process.
        static std::atomic<int> count = 0;
        _database = "orvane_test_" + std::to_string(getpid()) + "_" + std::to_string(++count);
        RunClient("CREATE DATABASE " + _database + " CHARACTER SET utf8mb4");
    }
    store = DatabaseStore::Open(Options());
}

void StoreTest::TearDown() {
    // The store lets go of its database before that is dropped. _database is empty on SQLite,
    // where nothing is dropped.
    store.reset();
    if (!_database.empty())
        RunClient("DROP DATABASE " + _database);
}

DatabaseStoreOptions StoreTest::Options() const {
    DatabaseStoreOptions options;
    if (GetParam() == Backend::SQLite) {
        options.engine = DatabaseStoreOptions::Engine::SQLite;
        options.sqlitePath = (DataFolder() / "store.sqlite3").string();
    } else {
        options.engine = DatabaseStoreOptions::Engine::MariaDB;
        options.connectionString =
            ReadLine(std::filesystem::path(ORVANE_TEST_MARIADB_FOLDER) / "connection") + " db=" + _database;
        options.poolSize = 3;
        options.logTag = "MySQLDatabase";
    }
    return options;
}

void StoreTest::RunSql(const std::string& statement) const {
    // Each call starts a new client, which has no database chosen yet, so the choice goes in front
    // of the statement.
    if (GetParam() == Backend::MariaDB)
        return RunClient("USE " + _database + "; " + statement);
    const std::string command = "sqlite3 " + Quoted(Options().sqlitePath) + " " + Quoted(statement);
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("The database file refused: " + statement);
}

void StoreTest::Reopen(DatabaseStoreOptions options) {
    // The old store goes before the new one opens, as in a restart, so the new one depends on what
    // was stored.
    store.reset();
    store = DatabaseStore::Open(std::move(options));
}

std::string StoreTest::MakeUser(const std::string& name, const std::string& password) {
    const std::string id = Await(store->CreateUserLogin(name, password, ""));
    if (id.empty())
        throw std::runtime_error("The user was not made");
    return id;
}

PlayerCharacterDataPtr StoreTest::MakeCharacter(const std::string& name, const std::string& userName) {
    // Without a userName each character gets a user named after it, such as user-of-Hero for Hero,
    // whose character id is id-Hero.
    const std::string userId = MakeUser(userName.empty() ? "user-of-" + name : userName);
    auto character = std::make_shared<PlayerCharacterData>();
    character->SetId("id-" + name);
    character->SetCharacterName(name);
    character->SetLevel(5);
    PlayerCharacterDataPtr stored = Await(store->CreateCharacter(userId, character));
    if (!stored)
        throw std::runtime_error("The character was not made");
    return stored;
}

// Makes a separate object, so that a test can set values on it and still compare with the
// character it came from.
PlayerCharacterDataPtr Copy(const PlayerCharacterData& character) {
    auto copy = std::make_shared<PlayerCharacterData>();
    CloneTo(character, *copy);
    return copy;
}

// GoogleTest puts this into the test's name, where it takes letters, digits and underscores.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::SQLite ? "SQLite" : "MariaDB";
}

} // namespace Orvane::MMO::Testing
