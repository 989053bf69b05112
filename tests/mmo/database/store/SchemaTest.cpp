/*
 * Opens the store on each backend and checks what opening does to the schema: an empty database
 * gets a version of at least 1, and a second open keeps both that version and the rows.
 */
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

TEST_P(Schema, AMissingFileIsMadeWithItsFolderLeftAsItIs) {
    if (GetParam() != Backend::SQLite)
        GTEST_SKIP() << "Only SQLite keeps a file";
    DatabaseStoreOptions options = Options();
    options.sqlitePath = (DataFolder() / "fresh.sqlite3").string();
    ASSERT_FALSE(std::filesystem::exists(options.sqlitePath));
    Reopen(options);
    EXPECT_TRUE(std::filesystem::exists(options.sqlitePath));
    EXPECT_GE(store->SchemaVersion(), 1);
    // The missing folder is not made, so this open throws. Reopen has already dropped the earlier
    // store, so TearDown finds a null pointer, which reset accepts.
    options.sqlitePath = (DataFolder() / "no-such-folder" / "file.sqlite3").string();
    EXPECT_ANY_THROW(Reopen(options));
}

INSTANTIATE_TEST_SUITE_P(Store, Schema, ::testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
