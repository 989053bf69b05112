#include <gmock/gmock.h>

#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/database/store/SQLiteDatabase.h"
#include "support/NetTest.h"

namespace Orvane::MMO {
namespace {

using Orvane::Testing::EngineTest;

class DatabaseManager : public EngineTest {
protected:
    ~DatabaseManager() override { DatabaseNetworkManager::ResetGuildDefaults(); }

    DatabaseNetworkManager* manager = World::Create()->AddComponent<DatabaseNetworkManager>();
    SQLiteDatabase* first = manager->Owner().AddComponent<SQLiteDatabase>();
    SQLiteDatabase* second = manager->Owner().AddComponent<SQLiteDatabase>();
};

TEST_F(DatabaseManager, TheBackEndIsTheChosenOneOrElseTheFirstOption) {
    EXPECT_EQ(manager->Database(), nullptr);
    manager->databaseOptions = {first, second};
    EXPECT_EQ(manager->Database(), first);
    for (const int32_t outside : {-1, 2})
        manager->SetDatabaseByOptionIndex(outside);
    EXPECT_EQ(manager->Database(), first);
    manager->SetDatabaseByOptionIndex(1);
    EXPECT_EQ(manager->Database(), second);
    manager->SetDatabaseByOptionIndex(5);
    EXPECT_EQ(manager->Database(), second);
    // Each option that is not there is said, and not quietly taken for another.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no database option -1"),
                                                   testing::HasSubstr("no database option 2"),
                                                   testing::HasSubstr("no database option 5")));
    Destroy(second);
    Step();
    EXPECT_EQ(manager->Database(), first);
}

TEST_F(DatabaseManager, ANewProcessHasSixGuildRolesAndNoExpTable) {
    const std::vector<GuildRoleData>& roles = DatabaseNetworkManager::GuildMemberRoles();
    ASSERT_EQ(roles.size(), 6u);
    EXPECT_EQ(roles[0],
              (GuildRoleData{.roleName = "Master", .canInvite = true, .canKick = true, .canUseStorage = true}));
    for (size_t index = 1; index < roles.size(); ++index)
        EXPECT_EQ(roles[index], GuildRoleData{.roleName = fmt::format("Member {}", index)});
    EXPECT_THAT(DatabaseNetworkManager::GuildExpTree(), testing::IsEmpty());
}

TEST_F(DatabaseManager, ServingTakesAnyNumberOfPeersOnLoopbackOverUdpAlone) {
    manager->networkPort = 0;
    manager->connectKey = "key";
    // The service takes its peers over UDP whatever the manager was set to.
    manager->useWebSocket = manager->webSocketSecure = true;
    ASSERT_TRUE(manager->StartServer());
    EXPECT_EQ(manager->maxConnections, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(manager->bindAddress, "127.0.0.1");
    EXPECT_FALSE(manager->useWebSocket);
    EXPECT_FALSE(manager->Server().useWebSocket);
    // A server's client of the service too, from its first connection on.
    auto* client = World::Create()->AddComponent<DatabaseNetworkManager>();
    client->connectKey = "key";
    client->useWebSocket = true;
    ASSERT_TRUE(client->StartClient("127.0.0.1", manager->Server().Port()));
    EXPECT_FALSE(client->Client().useWebSocket);
    EXPECT_TRUE(Orvane::Testing::Eventually([&] { return client->IsClientConnected(); }));
    client->StopClient();
    manager->StopServer();
}

// A server's client between losing the service and connecting again: its requests fail at once, and the handler
// that made one goes on to answer its own request.
TEST_F(DatabaseManager, AnOperationOfAManagerThatIsNoClientIsAnErrorResult) {
    const auto task = manager->GetGoldAsync({.UserId = "someone"});
    ASSERT_FALSE(task.IsRunning());
    EXPECT_TRUE(task.Result().IsError);
    const auto empty = manager->UpdateCharacterAsync({});
    ASSERT_FALSE(empty.IsRunning());
    EXPECT_TRUE(empty.Result().IsError);
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre("Cannot GetGoldAsync: not connected to the database service",
                                     "Cannot UpdateCharacterAsync: not connected to the database service"));
}

TEST_F(DatabaseManager, AFailedExchangeIsAnErrorResultAndOneLineUnderTheOperationsName) {
    // A server that knows none of the database requests.
    Engine::NetServer bare;
    bare.connectKey = manager->connectKey;
    ASSERT_TRUE(bare.StartOffline());
    ASSERT_TRUE(manager->StartClient(bare));
    const auto pump = [&](const auto& task) {
        for (int frame = 0; frame < 100 && task.IsRunning(); ++frame) {
            bare.Update();
            Step();
            bare.Flush();
        }
        return task.Result();
    };
    EXPECT_TRUE(StepUntil([&] {
        bare.Update();
        bare.Flush();
        return manager->IsClientConnected();
    }));

    const DatabaseApiResultOf<GoldResp> gold = pump(manager->GetGoldAsync({.UserId = "someone"}));
    EXPECT_TRUE(gold.IsError);
    EXPECT_TRUE(gold.Error.empty());
    const DatabaseApiResult count = pump(manager->UpdateUserCount({.UserCount = 3}));
    EXPECT_TRUE(count.IsError);
    std::vector<std::string> clientLines;
    for (const std::string& line : TakeErrors()) {
        if (!line.starts_with("Request "))
            clientLines.push_back(line);
    }
    EXPECT_THAT(clientLines, testing::ElementsAre("Cannot GetGoldAsync status: Unimplemented",
                                                  "Cannot UpdateUserCount status: Unimplemented"));
    manager->StopClient();
}

} // namespace
} // namespace Orvane::MMO
