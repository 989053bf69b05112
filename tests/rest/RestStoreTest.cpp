/*
 * Runs a RestDatabaseClient against a database-api-server process that is started anew for each
 * test, once over HTTP and once over HTTPS. SetUp starts the process on a free port with its own
 * SQLite file, waits for its serving line and only then makes the client; TearDown stops the
 * process and deletes the folder. The tests send requests through the client and block on the
 * answers with DatabaseCases::Await. Errors logged on the way are taken with TakeErrors and
 * compared with the HTTP statuses that a test expects.
 */
#include "engine/scene/World.h"
#include "mmo/database/rest/RestDatabaseClient.h"
#include "mmo/database/service/DatabaseCases.h"
#include "rest/ApiServer.h"
#include "rest/client/SimpleWebRequestCert.h"
#include "support/ServerProcess.h"

#include <atomic>

namespace Orvane::MMO::Testing {
namespace {

using Orvane::Testing::ServerProcess;

/// The REST client against an HTTP database API of its own, a process over the servers' store on SQLite, by HTTP or
/// by HTTPS with a certificate from an authority of the test's own.
class RestStore : public Orvane::Testing::EngineTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        static std::atomic<int> count = 0;
        // The counter gives each test of this process a folder of its own, rest-store-1,
        // rest-store-2 and so on, so that none opens the database of the one before it.
        folder = ServerProcess::TestFolder(fmt::format("rest-store-{}", ++count));
        const uint16_t port = ServerProcess::FreeTcpPort();
        std::vector<std::string> arguments{"-port", std::to_string(port), "-sqliteDbPath",
                                           (folder / "api.sqlite3").string()};
        const bool isSecure = GetParam();
        if (isSecure) {
            const Orvane::Testing::TestCertificateFiles certificates = Orvane::Testing::WriteTestCertificates(folder);
            arguments.insert(arguments.end(), {"-certificate", certificates.certificate.string(), "-privateKey",
                                               certificates.privateKey.string()});
            // The trust is set by a static call and not on one client, so it would outlast this
            // test if TearDown did not clear it.
            HttpRestClient::SimpleWebRequestCert::SetTrustedAuthorities(certificates.authority.string());
        }
        api = std::make_unique<ServerProcess>(
            ServerProcess::Options{.arguments = arguments,
                                   .environment = {"ORVANE_DATABASE_API_KEY=" + std::string(KEY)},
                                   .folder = folder,
                                   .program = "database-api-server"});
        // The line must name the right scheme, so an HTTPS run whose server came up with plain
        // HTTP fails here. A failed assertion in SetUp makes GoogleTest skip the test body but
        // still run TearDown, so the null client is not used.
        ASSERT_TRUE(api->WaitFor(isSecure ? "Serving HTTPS on" : "Serving HTTP on", 60)) << api->Output();
        url = fmt::format("{}://127.0.0.1:{}/api/", isSecure ? "https" : "http", port);
        client = NewClient(KEY);
    }

    void TearDown() override {
        HttpRestClient::SimpleWebRequestCert::SetTrustedAuthorities({});
        if (api)
            EXPECT_GE(api->Stop(), 0) << api->Output();
        // The process object goes before the folder does, since the server keeps its database in
        // there.
        api.reset();
        std::filesystem::remove_all(folder);
    }

    // Reads url, so SetUp calls it only after filling that in. The callers keep a plain pointer
    // and do not delete it.
    RestDatabaseClient* NewClient(const std::string& key) {
        return Engine::World::Create()->AddComponent<RestDatabaseClient>([&](RestDatabaseClient& rest) {
            rest.apiUrl = url;
            rest.secretKey = key;
        });
    }

    static constexpr const char* KEY = "key-of-the-test";
    std::filesystem::path folder;
    std::unique_ptr<ServerProcess> api;
    std::string url;
    RestDatabaseClient* client = nullptr;
};

TEST_P(RestStore, EveryCaseOfTheDatabaseClientsHolds) {
    // All cases run against one server and one database, so a case meets whatever the earlier ones
    // left there. The trace names the case in a failure message.
    for (const auto& [name, run] : DATABASE_CASES) {
        SCOPED_TRACE(name);
        DatabaseCases cases(*client);
        (cases.*run)();
    }
    // What the store refused, and nothing else.
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("status: 409")));
}

TEST_P(RestStore, EveryOperationIsServedAtItsPath) {
    // Counts the requests that came back, whatever their result. The expected number has to follow
    // the list when an operation is added or removed.
    int answered = 0;
// Expanded once for each entry of the list. An entry with ChangeGoldAsync and ChangeGoldReq
// becomes client->ChangeGoldAsync(Sample<ChangeGoldReq>()), awaited and its result dropped.
#define ORVANE_ASK_DATABASE_API(id, name, operation, RequestRecord, ResponseRecord)                                    \
    (void)DatabaseCases::Await(client->operation(Sample<RequestRecord>()));                                            \
    ++answered;
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_ASK_DATABASE_API)
#undef ORVANE_ASK_DATABASE_API
    EXPECT_EQ(answered, 69);
    // A path that the API lacked would answer 404, a record that it could not read 400, a failure of its own 500.
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("status: 409")));
}

TEST_P(RestStore, AClientWithoutTheKeyIsTurnedAwayAndTheOthersGoOn) {
    RestDatabaseClient* stranger = NewClient("not the key");
    const auto refused = DatabaseCases::Await(stranger->ChangeGoldAsync({.UserId = "x", .ChangeAmount = 1}));
    EXPECT_FALSE(refused.IsDone());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Cannot ChangeGoldAsync status: 401"));
    // The same server has to go on serving the right key after the refusal: a new user has no
    // gold, so a change of 9 leaves 9.
    const std::string userId = DatabaseCases(*client).MakeUser("Eve");
    EXPECT_EQ(DatabaseCases::Await(client->ChangeGoldAsync({.UserId = userId, .ChangeAmount = 9})).Response.Gold, 9);
}

TEST_P(RestStore, AWriteSentAgainUnderItsOperationIdIsAnsweredAsBeforeAndDoneOnce) {
    const std::string userId = DatabaseCases(*client).MakeUser("Ida");
    const ChangeGoldReq deposit{.UserId = userId, .ChangeAmount = 40, .OpId = OperationId::Make()};
    EXPECT_EQ(DatabaseCases::Await(client->ChangeGoldAsync(deposit)).Response.Gold, 40);
    EXPECT_EQ(DatabaseCases::Await(client->ChangeGoldAsync({.UserId = userId, .ChangeAmount = 2})).Response.Gold, 42);
    // The same record with the same OpId gets the first answer, 40, although the balance is 42 by
    // now. Done a second time, the deposit would have made it 82.
    const auto again = DatabaseCases::Await(client->ChangeGoldAsync(deposit));
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(again.Response.Gold, 40);
    EXPECT_EQ(DatabaseCases::Await(client->GetGoldAsync({.UserId = userId})).Response.Gold, 42);
}

TEST_P(RestStore, AWriteOfMoneyStoresTheCharacterThatItCarriesWithIt) {
    DatabaseCases cases(*client);
    const std::string userId = cases.MakeUser("Una");
    auto created = std::make_shared<PlayerCharacterData>();
    created->SetId("una-1");
    created->SetCharacterName("Una");
    const auto stored =
        DatabaseCases::Await(client->CreateCharacterAsync({.UserId = userId, .CharacterData = created}));
    ASSERT_TRUE(stored.IsDone());
    // A character with a full bag takes more than a header line of the usual size.
    const PlayerCharacterDataPtr left = stored.Response.CharacterData;
    // The character's gold and the user's gold are separate: 7 is stored with the character, while
    // the deposit brings the user to 40.
    left->SetGold(7);
    for (int32_t slot = 0; slot < 300; ++slot) {
        left->NonEquipItems().Add(CharacterItem::Create(1000 + slot, 1, 1));
    }
    const auto deposit = DatabaseCases::Await(client->ChangeGoldAsync(
        {.UserId = userId, .ChangeAmount = 40, .OpId = OperationId::Make(), .Snapshot = {.CharacterData = left}}));
    ASSERT_TRUE(deposit.IsDone()) << deposit.Error;
    EXPECT_EQ(deposit.Response.Gold, 40);
    const auto read = DatabaseCases::Await(client->ReadCharacterAsync({.UserId = userId, .CharacterId = "una-1"}));
    ASSERT_TRUE(read.IsDone());
    EXPECT_EQ(read.Response.CharacterData->Gold(), 7);

    // Another user's change with this character is refused whole.
    const std::string otherId = cases.MakeUser("Vic");
    // The changed gold makes a partial write visible: reading 1 instead of 7 below would mean that
    // the character was stored although the deposit was refused.
    left->SetGold(1);
    EXPECT_TRUE(DatabaseCases::Await(client->ChangeGoldAsync({.UserId = otherId,
                                                              .ChangeAmount = 40,
                                                              .OpId = OperationId::Make(),
                                                              .Snapshot = {.CharacterData = left}}))
                    .IsRefused());
    EXPECT_EQ(DatabaseCases::Await(client->GetGoldAsync({.UserId = otherId})).Response.Gold, 0);
    EXPECT_EQ(DatabaseCases::Await(client->ReadCharacterAsync({.UserId = userId, .CharacterId = "una-1"}))
                  .Response.CharacterData->Gold(),
              7);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Cannot ChangeGoldAsync status: 409"));
}

// The parameter is isSecure in SetUp, and the name generator ends each test's name in Http or
// Https.
INSTANTIATE_TEST_SUITE_P(Transports, RestStore, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Https" : "Http"; });

} // namespace
} // namespace Orvane::MMO::Testing
