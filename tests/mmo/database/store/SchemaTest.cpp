#include "StoreTest.h"

namespace Orvane::MMO::Testing {
namespace {

using Schema = StoreTest;

TEST_P(Schema, AnEmptyDatabaseIsMadeAndAnExistingOneKeptAcrossARestart) {
    const int version = store->SchemaVersion();
    EXPECT_GE(version, 1);
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero");
    Reopen(Options());
    EXPECT_EQ(store->SchemaVersion(), version);
    EXPECT_EQ(Await(store->ReadCharacter("", hero->Id()))->CharacterName(), "Hero");
}

TEST_P(Schema, AStepThatStoppedHalfWayIsCompletedAtTheNextStart) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero");
    store.reset();
    // As MariaDB leaves it when the server stops between two tables of a step: the tables are there, the version
    // is not.
    RunSql("DELETE FROM schema_version; DROP TABLE mail");
    Reopen(Options());
    EXPECT_GE(store->SchemaVersion(), 1);
    EXPECT_EQ(Await(store->ReadCharacter("", hero->Id()))->CharacterName(), "Hero");
    EXPECT_EQ(Await(store->SendMail(hero->UserId(), Mail{})), UITextKeys::NONE);
}

TEST_P(Schema, ADatabaseOfANewerServerIsRefused) {
    const int version = store->SchemaVersion();
    store.reset();
    RunSql("INSERT INTO schema_version (version) VALUES (" + std::to_string(version + 1) + ")");
    EXPECT_THROW(Reopen(Options()), std::runtime_error);
}

using SQLiteFile = StoreTest;

TEST_P(SQLiteFile, AMissingFileIsMadeButNotAMissingFolder) {
    DatabaseStoreOptions options = Options();
    options.sqlitePath = (DataFolder() / "fresh.sqlite3").string();
    ASSERT_FALSE(std::filesystem::exists(options.sqlitePath));
    Reopen(options);
    EXPECT_TRUE(std::filesystem::exists(options.sqlitePath));
    EXPECT_GE(store->SchemaVersion(), 1);
    options.sqlitePath = (DataFolder() / "no-such-folder" / "file.sqlite3").string();
    EXPECT_ANY_THROW(Reopen(options));
}

INSTANTIATE_TEST_SUITE_P(Store, Schema, ::testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);
INSTANTIATE_TEST_SUITE_P(Store, SQLiteFile, ::testing::Values(Backend::SQLite), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
