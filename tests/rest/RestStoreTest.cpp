#include "engine/scene/World.h"
#include "mmo/database/service/DatabaseCases.h"
#include "rest/database/RestDatabaseClient.h"
#include "support/ServerProcess.h"

#include <atomic>

namespace Orvane::MMO::Testing {
namespace {

using Orvane::Testing::ServerProcess;

/// The REST client against an HTTP database API of its own, a process over the servers' store on SQLite.
class RestStore : public Orvane::Testing::EngineTest {
protected:
    void SetUp() override {
        static std::atomic<int> count = 0;
        folder = ServerProcess::TestFolder(fmt::format("rest-store-{}", ++count));
        const uint16_t port = ServerProcess::FreePort();
        api = std::make_unique<ServerProcess>(ServerProcess::Options{
            .arguments = {"-port", std::to_string(port), "-sqliteDbPath", (folder / "api.sqlite3").string()},
            .environment = {"ORVANE_DATABASE_API_KEY=" + std::string(KEY)},
            .folder = folder,
            .program = "database-api-server"});
        ASSERT_TRUE(api->WaitFor("Serving on", 60)) << api->Output();
        url = fmt::format("http://127.0.0.1:{}/api/", port);
        client = NewClient(KEY);
    }

    void TearDown() override {
        if (api)
            EXPECT_GE(api->Stop(), 0) << api->Output();
        api.reset();
        std::filesystem::remove_all(folder);
    }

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

TEST_F(RestStore, EveryCaseOfTheDatabaseClientsHolds) {
    for (const auto& [name, run] : DATABASE_CASES) {
        SCOPED_TRACE(name);
        DatabaseCases cases(*client);
        (cases.*run)();
    }
    // What the store refused, and nothing else.
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("status: 409")));
}

TEST_F(RestStore, EveryOperationIsServedAtItsPath) {
    int answered = 0;
#define ORVANE_ASK_DATABASE_API(id, name, operation, RequestRecord, ResponseRecord)                                    \
    (void)DatabaseCases::Await(client->operation(Sample<RequestRecord>()));                                            \
    ++answered;
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_ASK_DATABASE_API)
#undef ORVANE_ASK_DATABASE_API
    EXPECT_EQ(answered, 68);
    // A path that the API lacked would answer 404, a record that it could not read 400, a failure of its own 500.
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("status: 409")));
}

TEST_F(RestStore, AClientWithoutTheKeyIsTurnedAwayAndTheOthersGoOn) {
    RestDatabaseClient* stranger = NewClient("not the key");
    const auto refused = DatabaseCases::Await(stranger->ChangeGoldAsync({.UserId = "x", .ChangeAmount = 1}));
    EXPECT_TRUE(refused.IsError);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Cannot ChangeGoldAsync status: 401"));
    const std::string userId = DatabaseCases(*client).MakeUser("Eve");
    EXPECT_EQ(DatabaseCases::Await(client->ChangeGoldAsync({.UserId = userId, .ChangeAmount = 9})).Response.Gold, 9);
}

} // namespace
} // namespace Orvane::MMO::Testing
