#include "StoreTest.h"

#include <soci/soci.h>

#include <fstream>

#include "engine/base/ScopeExit.h"
#include "gamedata/GameInstance.h"
#include "mmo/database/store/MySQLDatabase.h"
#include "mmo/database/store/SQLiteDatabase.h"

// The engine's own entry point, without the headers of its client library.
extern "C" const soci::backend_factory* factory_sqlite3();

namespace Orvane::MMO::Testing {
namespace {

using Backends = Orvane::Testing::EngineTest;

TEST_F(Backends, TheFileBackEndMakesItsFileAtFirstUse) {
    auto* database = World::Create()->AddComponent<SQLiteDatabase>();
    EXPECT_EQ(database->dbPath, "./calderyn.sqlite3");
    database->Apply(SQLiteConfig{.sqliteDbPath = (DataFolder() / "server.sqlite3").string()});
    EXPECT_GE(database->Store().SchemaVersion(), 1);
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "server.sqlite3"));
}

TEST_F(Backends, TheFileBackEndRunFromTheAuthoringToolUsesItsOwnPath) {
    auto* database = World::Create()->AddComponent<SQLiteDatabase>();
    EXPECT_EQ(database->editorDbPath, "./calderyn.sqlite3");
    database->dbPath = (DataFolder() / "program.sqlite3").string();
    database->editorDbPath = (DataFolder() / "authoring.sqlite3").string();
    GameInstance::IsInEditor = true;
    const ScopeExit leave([] { GameInstance::IsInEditor = false; });
    EXPECT_GE(database->Store().SchemaVersion(), 1);
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "authoring.sqlite3"));
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "program.sqlite3"));
}

TEST_F(Backends, TheServerBackEndTakesAnyPassword) {
    const std::filesystem::path folder = ORVANE_TEST_MARIADB_FOLDER;
    if (!std::filesystem::exists(folder / "socket"))
        GTEST_SKIP() << "The test database server is not running: run the tests through ctest";
    std::ifstream socketFile(folder / "socket");
    std::string socket;
    std::getline(socketFile, socket);
    std::ifstream connectionFile(folder / "connection");
    std::string connection;
    std::getline(connectionFile, connection);
    const std::string port = connection.substr(
        connection.find("port=") + 5, connection.find(' ', connection.find("port=")) - connection.find("port=") - 5);

    // A password with a space, both quotes and a backslash, which a connection string must carry whole.
    const std::string statements = "DROP USER IF EXISTS quoted; CREATE USER quoted IDENTIFIED BY \"a b'c\\\\\\\"d\"; "
                                   "CREATE DATABASE IF NOT EXISTS quoted_db; GRANT ALL ON quoted_db.* TO quoted;";
    std::ofstream(DataFolder() / "grant.sql") << statements;
    const std::string command =
        "mariadb --no-defaults --socket='" + socket + "' --user=root < '" + (DataFolder() / "grant.sql").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    auto* database = World::Create()->AddComponent<MySQLDatabase>();
    EXPECT_EQ(database->address, "127.0.0.1");
    EXPECT_EQ(database->port, 3306);
    EXPECT_EQ(database->dbName, "calderyn");
    database->Apply(MySQLConfig{.mySqlPort = std::stoi(port),
                                .mySqlUsername = "quoted",
                                .mySqlPassword = "a b'c\\\"d",
                                .mySqlDbName = "quoted_db"});
    EXPECT_GE(database->Store().SchemaVersion(), 1);
    const std::string drop = "mariadb --no-defaults --socket='" + socket +
                             "' --user=root --execute='DROP DATABASE quoted_db; DROP USER quoted'";
    EXPECT_EQ(std::system(drop.c_str()), 0);
}

using FileStore = StoreTest;

/// What the database file's own client program prints for the query, run as a program of its own.
std::string QueriedByAnotherProgram(const std::filesystem::path& file, const std::string& query) {
    const std::string command = "sqlite3 '" + file.string() + "' '" + query + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("Cannot run " + command);
    std::string output;
    char buffer[256];
    while (const size_t read = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, read);
    if (pclose(pipe) != 0)
        throw std::runtime_error("The database file refused: " + query);
    return output;
}

TEST_P(FileStore, WritesOutliveAnotherProgramThatReadsTheFileWhileTheStoreRuns) {
    const std::filesystem::path file = Options().sqlitePath;
    MakeUser("before");
    // An operator's look, or a backup, opens the file, reads it and closes it while the service runs. Had the service
    // lost its locks on the file, the other program would take itself for the last one open, and delete the log that
    // the service still writes to: what the service wrote after that would be seen by no other program, and gone
    // with a crash.
    EXPECT_EQ(QueriedByAnotherProgram(file, "SELECT COUNT(*) FROM users"), "1\n");
    MakeUser("after");
    const std::string query = "SELECT username FROM users ORDER BY username";
    EXPECT_EQ(QueriedByAnotherProgram(file, query), "after\nbefore\n") << "while the store runs";
    store.reset();
    EXPECT_EQ(QueriedByAnotherProgram(file, query), "after\nbefore\n") << "once the store has closed";
}

TEST_P(FileStore, AWriteThatReadsFirstWaitsWhileAnotherConnectionHoldsTheWriteLockForAMoment) {
    const std::string user = MakeUser("Waiting");
    Mail mail;
    mail.id = "read";
    ASSERT_EQ(Await(store->SendMail(user, mail)), UITextKeys::NONE);
    // Each reads what it will change before it writes, the first of them as a write sent again under its id would.
    struct Write {
        std::string what;
        std::function<Task<bool>()> run;
    };
    const std::vector<Write> writes{
        {"a mail's deletion under its id",
         [&]() -> Task<bool> {
             co_return co_await store->UpdateDeleteMailState("read", user, OperationId::Make()) == UITextKeys::NONE;
         }},
        {"a change of gold under its id",
         [&]() -> Task<bool> { co_return (co_await store->ChangeGold(user, 5, OperationId::Make())).has_value(); }},
        {"a user's mark without an id", [&] { return store->SetEmailVerified(user, true); }},
    };
    soci::session holder(*factory_sqlite3(), Options().sqlitePath);
    for (const Write& write : writes) {
        SCOPED_TRACE(write.what);
        // Another connection takes the lock that every write needs, as the store's own reader may for a moment.
        holder << "BEGIN IMMEDIATE";
        Task<bool> task = write.run();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (task.IsRunning() && std::chrono::steady_clock::now() < until) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(task.IsRunning()) << "it did not wait for the lock";
        holder.commit();
        EXPECT_TRUE(Await(std::move(task)));
    }
    EXPECT_FALSE(Await(store->GetMail("read", user)).has_value()) << "a deleted mail is found no more";
    EXPECT_EQ(Await(store->GetGold(user)), 5);
}

INSTANTIATE_TEST_SUITE_P(Store, FileStore, ::testing::Values(Backend::SQLite), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
