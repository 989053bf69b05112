#include "StoreTest.h"

#include <fstream>

#include "engine/base/ScopeExit.h"
#include "gamedata/GameInstance.h"
#include "mmo/database/store/MySQLDatabase.h"
#include "mmo/database/store/SQLiteDatabase.h"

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

} // namespace
} // namespace Orvane::MMO::Testing
