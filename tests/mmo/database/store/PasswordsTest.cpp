/*
 * Checks how passwords are hashed and verified, from the plain digest with its salt, through the
 * slow Argon2id hash worked out in separate processes, up to logins through a store on both
 * engines. PasswordHashing goes through two static overrides, which the whole test program shares;
 * DatabaseUserLoginSetup::Install switches it to the slow form. A test that installs the setup or
 * sets an override must therefore have both cleared at its end, or later tests that expect the
 * digest would fail.
 */
#include "StoreTest.h"

#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "core/GenericUtils.h"
#include "mmo/database/store/DatabaseUserLoginSetup.h"
#include "mmo/database/store/DefaultDatabaseUserLogin.h"
#include "mmo/database/store/HashingProcesses.h"
#include "mmo/database/store/PasswordHashing.h"

namespace Orvane::MMO::Testing {
namespace {

class Passwords : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so the digest is the default again for the next test
    // whatever happened in this one.
    void TearDown() override {
        PasswordHashing::overrideHash = nullptr;
        PasswordHashing::overrideVerify = nullptr;
    }
};

TEST_F(Passwords, TheDigestFormIsTheSaltedTextInLowerCaseDigits) {
    const DefaultDatabaseUserLogin unsalted({});
    const DefaultDatabaseUserLogin empty({.PasswordSaltPrefix = "", .PasswordSaltPostfix = ""});
    const DefaultDatabaseUserLogin salted({.PasswordSaltPrefix = "P", .PasswordSaltPostfix = "Q"});
    EXPECT_EQ(unsalted.GetHashedPassword("pw"), PasswordHashing::PasswordHash("pw"));
    EXPECT_EQ(empty.GetHashedPassword("pw"), GenericUtils::GetMD5("pw"));
    // The prefix, the password and the postfix are joined before hashing: P, pw and Q give PpwQ.
    EXPECT_EQ(salted.GetHashedPassword("pw"), PasswordHashing::PasswordHash("PpwQ"));
    // The digest of "é" over its two UTF-8 bytes.
    EXPECT_EQ(unsalted.GetHashedPassword("\xC3\xA9"), GenericUtils::GetMD5("\xC3\xA9"));

    const std::string stored = salted.GetHashedPassword("pw");
    EXPECT_TRUE(salted.VerifyPassword("pw", stored));
    // The stored digits are compared with case, so the same digest in capitals is refused.
    std::string upper = stored;
    std::ranges::transform(upper, upper.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_FALSE(salted.VerifyPassword("pw", upper));
    // The stored form does not carry this salt, so a login set up without the same prefix and
    // postfix cannot verify it.
    EXPECT_FALSE(unsalted.VerifyPassword("pw", stored));
}

TEST_F(Passwords, NewUserIdsAreSixteenCharactersOfTheAlphabet) {
    const DefaultDatabaseUserLogin login({});
    // A set drops duplicates, so its 200 entries at the end mean that no id came twice.
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) {
        const std::string id = login.GenerateNewId();
        ASSERT_EQ(id.size(), 16u);
        EXPECT_TRUE(std::ranges::all_of(
            id, [](char c) { return DefaultDatabaseUserLogin::ID_ALPHABET.find(c) != std::string::npos; }));
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 200u);
}

TEST_F(Passwords, EachOverrideReplacesItsOwnHalfOnly) {
    PasswordHashing::overrideVerify = [](const std::string&, const std::string&) { return true; };
    EXPECT_TRUE(PasswordHashing::PasswordVerify("a", "b"));
    EXPECT_EQ(PasswordHashing::PasswordHash("a"), GenericUtils::GetMD5("a"));
    PasswordHashing::overrideVerify = nullptr;
    PasswordHashing::overrideHash = [](const std::string&) { return std::string("fixed"); };
    EXPECT_EQ(PasswordHashing::PasswordHash("a"), "fixed");
    // Verification without an override compares with the digest and does not go through the
    // overriding hash; if it did, "fixed" would match here.
    EXPECT_FALSE(PasswordHashing::PasswordVerify("a", "fixed"));
}

// The stored form names its own cost: 19456 KiB, which is 19 MiB, and 2 passes. A fresh salt makes
// two hashes of one password differ, so they cannot be compared as text and must be verified.
// Digests stored before the setup still open their accounts.
TEST_F(Passwords, TheSetupHashesSlowlyWithSaltAndStillTakesTheOldForm) {
    DatabaseUserLoginSetup::Install();
    const std::string stored = PasswordHashing::PasswordHash("pw");
    EXPECT_THAT(stored, ::testing::StartsWith("$argon2id$v=19$m=19456,t=2,"));
    EXPECT_NE(PasswordHashing::PasswordHash("pw"), stored);
    EXPECT_TRUE(PasswordHashing::PasswordVerify("pw", stored));
    EXPECT_FALSE(PasswordHashing::PasswordVerify("pW", stored));
    EXPECT_TRUE(PasswordHashing::PasswordVerify("pw", GenericUtils::GetMD5("pw")));
    EXPECT_FALSE(PasswordHashing::PasswordVerify("pw", GenericUtils::GetMD5("other")));
}

TEST_F(Passwords, TheSlowHashRunsInAProcessOfItsOwnInTheFormThatIsStored) {
    DatabaseUserLoginSetup::Install();
    const std::string stored = PasswordHashing::PasswordHash("pw");
    // Asked after a hash, because a process is started when there is work for it and not before.
    const std::vector<int> processes = HashingProcesses::Shared().ProcessIds();
    ASSERT_FALSE(processes.empty());
    EXPECT_THAT(processes, ::testing::Not(::testing::Contains(getpid())));
    // A form made here verifies there, and the other way round.
    char here[crypto_pwhash_STRBYTES];
    // The same cost as the setup's: 2 passes and 19 << 20 bytes, which is 19 MiB. The first 2 is
    // the length of the password. libsodium answers 0 for success, here and when it verifies
    // below.
    ASSERT_EQ(crypto_pwhash_str_alg(here, "pw", 2, 2, size_t{19} << 20, crypto_pwhash_ALG_ARGON2ID13), 0);
    EXPECT_TRUE(PasswordHashing::PasswordVerify("pw", here));
    EXPECT_FALSE(PasswordHashing::PasswordVerify("pW", here));
    EXPECT_EQ(crypto_pwhash_str_verify(stored.c_str(), "pw", 2), 0);
}

TEST_F(Passwords, AHashingProcessThatEndsIsReplaced) {
    HashingProcesses processes(2);
    const std::string stored = processes.Hash("pw", 2, size_t{19} << 20);
    // Two processes are allowed, but one request has started just one.
    ASSERT_EQ(processes.ProcessIds().size(), 1u);
    const int first = processes.ProcessIds().front();
    // The process is killed while idle, so the next request finds it gone. That request must still
    // succeed, on a new process with another id, without the caller noticing.
    ASSERT_EQ(kill(first, SIGKILL), 0);
    EXPECT_TRUE(processes.Verify("pw", stored));
    ASSERT_EQ(processes.ProcessIds().size(), 1u);
    EXPECT_NE(processes.ProcessIds().front(), first);
    // What the hash itself refuses comes back as its failure.
    EXPECT_THROW(processes.Hash("pw", 0, size_t{19} << 20), std::runtime_error);
    // Text that is no stored form is a failed verification and not an error, unlike the refused
    // hash above.
    EXPECT_FALSE(processes.Verify("pw", "not a stored form"));
}

/// The arguments that the process was started with, each ended by a zero byte.
std::string CommandLineOf(int pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    // Read through to the end of the stream, as files under /proc report no size. The zero bytes
    // between arguments stay in the string.
    return {std::istreambuf_iterator<char>(file), {}};
}

// Looks at the process from outside, through /proc. The expected command line is 24 bytes, 23
// characters and the closing zero; its length is given because a string built from the literal
// alone would stop before that zero.
TEST_F(Passwords, AHashingProcessRunsTheProgramAfreshWithOneThreadAndOnlyItsSocket) {
    HashingProcesses processes(1);
    const std::string stored = processes.Hash("pw", 2, size_t{19} << 20);
    ASSERT_EQ(processes.ProcessIds().size(), 1u);
    const int pid = processes.ProcessIds().front();
    // A copy of this process would still carry this program's own arguments.
    EXPECT_EQ(CommandLineOf(pid), std::string("orvane-password-hashing\0", 24));
    // The same program file as this one, so the new arguments above show that it was started again
    // and not just forked.
    EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe"),
              std::filesystem::read_symlink("/proc/self/exe"));
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The loop has no body: it stops with the wanted line in hand, or at the end of the file,
    // where the comparison below fails.
    while (std::getline(status, line) && !line.starts_with("Threads:")) {
    }
    EXPECT_EQ(line, "Threads:\t1");
    // Standard input, output and error, and the socket: none of this process's files or connections.
    std::vector<int> descriptors;
    // Each entry in this folder is named after the number of an open descriptor.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
        descriptors.push_back(std::stoi(entry.path().filename().string()));
    EXPECT_THAT(descriptors, ::testing::Contains(3));
    EXPECT_THAT(descriptors, ::testing::Each(::testing::Le(3)));
    // The form is the one that this process makes and checks.
    EXPECT_EQ(crypto_pwhash_str_verify(stored.c_str(), "pw", 2), 0);
    EXPECT_TRUE(processes.Verify("pw", stored));
    // The id is unchanged, so one process serves request after request.
    EXPECT_EQ(processes.ProcessIds().front(), pid);
}

using Hashing = StoreTest;

// Turns a login that throws std::runtime_error into true, so that the failure can be awaited like
// a result. Other exceptions pass through. The task is taken by value, so it lives as long as this
// coroutine waits for it.
Task<bool> Fails(Task<std::string> task) {
    try {
        co_await task;
    } catch (const std::runtime_error&) {
        co_return true;
    }
    co_return false;
}

TEST_P(Hashing, ALoginDoesNotHoldUpTheFrameOrTheOtherStatements) {
    // Comes before the users are made, so that their passwords are stored in the slow form and
    // each login has to work it out.
    DatabaseUserLoginSetup::Install();
    const std::string id = MakeUser("slow", "pw");
    const std::string other = MakeUser("other", "pw");
    // Taken after both users exist, since making them hashes as well and would count against the
    // limit.
    const auto start = std::chrono::steady_clock::now();
    std::vector<Task<std::string>> logins;
    for (int i = 0; i < 4; ++i)
        logins.push_back(store->ValidateUserLogin("slow", "pw"));
    const auto called = std::chrono::steady_clock::now();
    // Each hash takes tens of milliseconds; the calls return long before the first of them is done.
    EXPECT_LT(std::chrono::duration<double>(called - start).count(), 0.01);
    EXPECT_TRUE(logins.back().IsRunning());
    // A plain read overtakes the hashing.
    Task<int32_t> gold = store->GetGold(other);
    EXPECT_EQ(Await(gold), 0);
    // A login is still at work after the gold was answered, which shows that the read did not
    // queue behind the hashing.
    EXPECT_TRUE(logins.back().IsRunning());
    for (auto& login : logins)
        EXPECT_EQ(Await(login), id);
    // This test runs on StoreTest, so the TearDown of Passwords does not clear the overrides for
    // it.
    PasswordHashing::overrideHash = nullptr;
    PasswordHashing::overrideVerify = nullptr;
}

// The task outlives the store that made it. It must end with an exception, as a waiter would
// otherwise never hear back or the login would go on with a store that is gone.
TEST_P(Hashing, ALoginInFlightWhenTheStoreClosesFailsInsteadOfGoingOn) {
    MakeUser("alice", "pw");
    Task<bool> failed = Fails(store->ValidateUserLogin("alice", "pw"));
    store.reset();
    EXPECT_TRUE(Await(failed));
}

INSTANTIATE_TEST_SUITE_P(Store, Hashing, ::testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
