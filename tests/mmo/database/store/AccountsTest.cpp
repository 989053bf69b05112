/*
 * Runs a store's account operations (logins, access tokens, balances, bans, user count) once
 * against SQLite and once against MariaDB. A test makes a user or character, keeps the id it gets
 * back, and hands that id to later calls whose answers it checks. Where the store's own calls
 * cannot show how something is stored, the test edits the tables with RunSql or reopens the store
 * with other options. The password tests also swap the hash functions in PasswordHashing, which
 * are shared by the whole process, so they set them back to null at the end.
 */
#include "StoreTest.h"

#include "core/GenericUtils.h"
#include "mmo/database/store/DatabaseUserLoginSetup.h"
#include "mmo/database/store/DefaultDatabaseUserLogin.h"
#include "mmo/database/store/PasswordHashing.h"

namespace Orvane::MMO::Testing {
namespace {

using Accounts = StoreTest;

TEST_P(Accounts, NamesAndAddressesAreTakenWithoutRegardToCase) {
    const std::string id = Await(store->CreateUserLogin("Alice", "pw", "alice@example.com"));
    ASSERT_EQ(id.size(), 16u);
    EXPECT_TRUE(
        std::ranges::all_of(id, [](char c) { return GenericUtils::UNIQUE_ID_ALPHABET.find(c) != std::string::npos; }));
    // An empty id means the login was refused, here because the name differs from "Alice" only in
    // case.
    EXPECT_EQ(Await(store->CreateUserLogin("aLICE", "pw", "")), "");
    EXPECT_EQ(Await(store->CreateUserLogin("Bob", "pw", "ALICE@example.com")), "");
    // Users without an address do not collide with each other.
    EXPECT_NE(Await(store->CreateUserLogin("Carol", "pw", "")), "");
    EXPECT_NE(Await(store->CreateUserLogin("Dave", "pw", "")), "");
    EXPECT_EQ(Await(store->FindUsername("ALICE")), 1);
    EXPECT_EQ(Await(store->FindEmail("alice@EXAMPLE.com")), 1);
    // Carol and Dave were both stored without an address, yet looking up the empty address counts
    // neither.
    EXPECT_EQ(Await(store->FindEmail("")), 0);
}

TEST_P(Accounts, LoginNeedsTheRightPasswordAndTokensTheRightUser) {
    const std::string id = MakeUser("alice", "right");
    EXPECT_EQ(Await(store->ValidateUserLogin("alice", "right")), id);
    EXPECT_EQ(Await(store->ValidateUserLogin("alice", "wrong")), "");
    EXPECT_EQ(Await(store->ValidateUserLogin("nobody", "right")), "");

    // No token has been set yet, and an empty one must not pass as a match for that.
    EXPECT_FALSE(Await(store->ValidateAccessToken(id, "")));
    EXPECT_TRUE(Await(store->UpdateAccessToken(id, "token")));
    EXPECT_TRUE(Await(store->ValidateAccessToken(id, "token")));
    EXPECT_FALSE(Await(store->ValidateAccessToken(id, "TOKEN")));
    // Ids are compared with their case.
    std::string otherCase = id;
    for (char& c : otherCase)
        c = static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c));
    // An id without letters comes out of the swap unchanged and would rightly be accepted, so it
    // is left out.
    if (otherCase != id)
        EXPECT_FALSE(Await(store->ValidateAccessToken(otherCase, "token")));
    EXPECT_FALSE(Await(store->UpdateAccessToken("missing", "token")));
}

TEST_P(Accounts, ASessionsTokenIsKeptOnlyAsItsDigest) {
    const std::string id = MakeUser("alice");
    const std::string token = "token-of-alice";
    ASSERT_TRUE(Await(store->UpdateAccessToken(id, token)));
    RunSql("UPDATE users SET user_level = 3");
    EXPECT_TRUE(Await(store->ValidateAccessToken(id, token)));
    EXPECT_EQ(Await(store->GetUserLevel(id, token)), 3);
    // What the table holds is not itself a token.
    const std::string digest = GenericUtils::GetSHA256(token);
    EXPECT_FALSE(Await(store->ValidateAccessToken(id, digest)));
    EXPECT_EQ(Await(store->GetUserLevel(id, digest)), 0);
    // Read through a column that the store lets us look up.
    RunSql("UPDATE users SET email = access_token, email_key = access_token");
    // The email columns now hold a copy of the token column, so a count of 0 for the token and 1
    // for its digest shows which of the two was stored.
    EXPECT_EQ(Await(store->FindEmail(token)), 0);
    EXPECT_EQ(Await(store->FindEmail(digest)), 1);

    // A database of the schema before, which kept a token as it is: the upgrade ends that session.
    store.reset();
    // Puts a readable token, the username, in the row and removes the later version entries, so
    // that reopening runs the upgrade again.
    RunSql("UPDATE users SET access_token = username, email = NULL, email_key = NULL; DELETE FROM schema_version WHERE "
           "version > 1");
    Reopen(Options());
    EXPECT_FALSE(Await(store->ValidateAccessToken(id, "alice")));
    RunSql("UPDATE users SET email = access_token, email_key = access_token");
    // The refusal above would also come from an untouched row, as the digest of "alice" is not
    // "alice"; this lookup shows that the raw value is gone.
    EXPECT_EQ(Await(store->FindEmail("alice")), 0);

    ASSERT_TRUE(Await(store->UpdateAccessToken(id, token)));
    // Storing an empty token ends the session: afterwards neither the old token nor the empty one
    // is accepted.
    ASSERT_TRUE(Await(store->UpdateAccessToken(id, "")));
    EXPECT_FALSE(Await(store->ValidateAccessToken(id, token)));
    EXPECT_FALSE(Await(store->ValidateAccessToken(id, "")));
}

TEST_P(Accounts, AnOldDigestPasswordIsUpgradedAtTheNextGoodLogin) {
    // With both overrides null, MakeUser stores the password in the old digest form that the
    // upgrade starts from.
    PasswordHashing::overrideHash = nullptr;
    PasswordHashing::overrideVerify = nullptr;
    const std::string id = MakeUser("old", "pw");

    DatabaseUserLoginSetup::Install();
    EXPECT_EQ(Await(store->ValidateUserLogin("old", "wrong")), "");
    EXPECT_EQ(Await(store->ValidateUserLogin("old", "pw")), id);

    // Without the slow hash the stored form no longer reads as a digest, which shows that it was replaced.
    PasswordHashing::overrideHash = nullptr;
    PasswordHashing::overrideVerify = nullptr;
    EXPECT_EQ(Await(store->ValidateUserLogin("old", "pw")), "");
    // The same password works again once the slow hash is back, so the failure above came from the
    // stored form and not from a lost password.
    DatabaseUserLoginSetup::Install();
    EXPECT_EQ(Await(store->ValidateUserLogin("old", "pw")), id);
    PasswordHashing::overrideHash = nullptr;
    PasswordHashing::overrideVerify = nullptr;
}

TEST_P(Accounts, AnOldSaltedDigestIsCheckedWithTheConfiguredSalts) {
    const auto login = std::make_shared<DefaultDatabaseUserLogin>(
        DefaultDatabaseUserLoginConfig{.PasswordSaltPrefix = "pre", .PasswordSaltPostfix = "post"});
    // The lambda holds its own shared pointer, so the salted hasher lives as long as the override
    // does.
    PasswordHashing::overrideHash = [login](const std::string& password) { return login->GetHashedPassword(password); };
    const std::string id = MakeUser("salted", "pw");
    DatabaseUserLoginSetup::Install();
    // Without legacyLogin the store does not know the salts, so even the right password fails.
    EXPECT_EQ(Await(store->ValidateUserLogin("salted", "pw")), "");

    DatabaseStoreOptions options = Options();
    options.legacyLogin = login;
    Reopen(options);
    EXPECT_EQ(Await(store->ValidateUserLogin("salted", "wrong")), "");
    EXPECT_EQ(Await(store->ValidateUserLogin("salted", "pw")), id);
    // Upgraded: the salts are no longer needed.
    Reopen(Options());
    EXPECT_EQ(Await(store->ValidateUserLogin("salted", "pw")), id);
    PasswordHashing::overrideHash = nullptr;
    PasswordHashing::overrideVerify = nullptr;
}

TEST_P(Accounts, GoldAndCashChangeInTheDatabaseAndStayInRange) {
    const std::string id = MakeUser("alice");
    // The cases build on each other, from a new user's balance of 0: 100 is added, -101 would give
    // -1 and is refused, -100 then brings the untouched 100 to 0. Adding 2147483647 reaches the
    // int32_t maximum, and 1 more is refused instead of wrapping round.
    const struct {
        int32_t change;
        std::optional<int32_t> result;
    } cases[] = {
        {100, 100}, {-101, std::nullopt}, {-100, 0}, {0, 0}, {2147483647, 2147483647}, {1, std::nullopt},
    };
    for (const auto& [change, result] : cases) {
        SCOPED_TRACE(change);
        EXPECT_EQ(Await(store->ChangeGold(id, change)), result);
        EXPECT_EQ(Await(store->ChangeCash(id, change)), result);
    }
    EXPECT_EQ(Await(store->GetGold(id)), 2147483647);
    // Even a change of 0 gives no value for an unknown user, which tells it from a balance of 0.
    EXPECT_EQ(Await(store->ChangeGold("missing", 0)), std::nullopt);
    EXPECT_EQ(Await(store->ChangeGold("missing", 5)), std::nullopt);
}

TEST_P(Accounts, ConcurrentGoldChangesAllCount) {
    const std::string id = MakeUser("alice");
    std::vector<Task<std::optional<int32_t>>> changes;
    // All 40 changes are requested before the first is awaited; if two worked from the same old
    // balance, the sum would fall short of 40 * 5 = 200.
    for (int i = 0; i < 40; ++i)
        changes.push_back(store->ChangeGold(id, 5));
    for (auto& change : changes)
        Await(change);
    EXPECT_EQ(Await(store->GetGold(id)), 200);
}

TEST_P(Accounts, BansMutesLevelsAndTheUserCount) {
    const PlayerCharacterDataPtr character = MakeCharacter("Hero");
    const std::string userId = character->UserId();
    EXPECT_TRUE(Await(store->SetUserUnbanTimeByCharacterName("hero", 1700000000)));
    EXPECT_EQ(Await(store->GetUserUnbanTime(userId)), 1700000000);
    EXPECT_FALSE(Await(store->SetUserUnbanTimeByCharacterName("nobody", 1)));
    EXPECT_TRUE(Await(store->SetCharacterUnmuteTimeByName("HERO", 42)));
    EXPECT_EQ(Await(store->ReadCharacter("", character->Id()))->UnmuteTime(), 42);

    EXPECT_EQ(Await(store->GetUserLevel(userId, "")), 0);
    EXPECT_FALSE(Await(store->ValidateEmailVerification(userId)));
    EXPECT_TRUE(Await(store->SetEmailVerified(userId, true)));
    EXPECT_TRUE(Await(store->ValidateEmailVerification(userId)));

    // The count is a stored number, not a tally of accounts: 17 comes back although the test made
    // a single character.
    Await(store->UpdateUserCount(17));
    EXPECT_EQ(Await(store->GetUserCount()), 17);
}

INSTANTIATE_TEST_SUITE_P(Store, Accounts, ::testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
