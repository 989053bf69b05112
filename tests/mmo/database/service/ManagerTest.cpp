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

// A server's client between losing the service and connecting again: its requests are refused at once, since none
// was sent, and the handler that made one goes on to answer its own request.
TEST_F(DatabaseManager, AnOperationOfAManagerThatIsNoClientIsRefused) {
    const auto task = manager->GetGoldAsync({.UserId = "someone"});
    ASSERT_FALSE(task.IsRunning());
    EXPECT_TRUE(task.Result().IsRefused());
    const auto empty = manager->UpdateCharacterAsync({});
    ASSERT_FALSE(empty.IsRunning());
    EXPECT_TRUE(empty.Result().IsRefused());
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre("Cannot GetGoldAsync: not connected to the database service",
                                     "Cannot UpdateCharacterAsync: not connected to the database service"));
}

TEST_F(DatabaseManager, AnAnswersOutcomeIsRefusedOnlyWhenTheServiceSaysSo) {
    using Engine::AckResponseCode;
    constexpr auto REFUSED = static_cast<uint8_t>(DatabaseOutcome::Refused);
    constexpr auto UNKNOWN = static_cast<uint8_t>(DatabaseOutcome::Unknown);
    const struct {
        AckResponseCode code;
        std::vector<uint8_t> mark;
        DatabaseOutcome outcome;
    } cases[] = {
        {AckResponseCode::Success, {}, DatabaseOutcome::Done},
        {AckResponseCode::Error, {REFUSED}, DatabaseOutcome::Refused},
        {AckResponseCode::Unimplemented, {}, DatabaseOutcome::Refused},
        {AckResponseCode::Error, {UNKNOWN}, DatabaseOutcome::Unknown},
        // An error without the mark may be an answer that could not be read.
        {AckResponseCode::Error, {}, DatabaseOutcome::Unknown},
        {AckResponseCode::Error, {REFUSED, 0}, DatabaseOutcome::Unknown},
        {AckResponseCode::Error, {7}, DatabaseOutcome::Unknown},
        {AckResponseCode::Timeout, {}, DatabaseOutcome::Unknown},
    };
    for (const auto& [code, mark, outcome] : cases) {
        SCOPED_TRACE(testing::PrintToString(mark));
        EXPECT_EQ(DatabaseNetworkManager::OutcomeOf(code, mark), outcome) << EnumName(code);
    }
}

// The service answers a refusal only when a rule refused; a failure once its work has begun is Unknown.
TEST_F(DatabaseManager, AFailingServiceAnswersUnknownAndARuleRefuses) {
    manager->networkPort = 0;
    manager->connectKey = "key";
    ASSERT_TRUE(manager->StartServer());
    auto* client = World::Create()->AddComponent<DatabaseNetworkManager>();
    client->connectKey = "key";
    ASSERT_TRUE(client->StartClient("127.0.0.1", manager->Server().Port()));
    ASSERT_TRUE(Orvane::Testing::Eventually([&] { return client->IsClientConnected(); }));
    const auto finished = [](const auto& task) {
        EXPECT_TRUE(Orvane::Testing::Eventually([&] { return !task.IsRunning(); }));
        return task.Result();
    };

    // With no back-end the store fails where its work would begin, and the service says that it cannot tell.
    const auto failed =
        finished(client->Client().Ask(DatabaseRequests::ChangeGold, ChangeGoldReq{.UserId = "someone"}));
    EXPECT_EQ(failed.code, Engine::AckResponseCode::Error);
    EXPECT_THAT(failed.context.extra, testing::ElementsAre(static_cast<uint8_t>(DatabaseOutcome::Unknown)));
    EXPECT_TRUE(finished(client->ChangeGoldAsync({.UserId = "someone", .ChangeAmount = 5})).IsUnknown());
    EXPECT_TRUE(
        finished(client->UpdateCharacterAsync({.CharacterData = std::make_shared<PlayerCharacterData>()})).IsUnknown());
    // Bytes after the record are a sender of another version, refused before anything is done.
    const auto longer = finished(client->Client().Ask(DatabaseRequests::ChangeGold, ChangeGoldReq{.UserId = "someone"},
                                                      {.extra = [](Engine::WireWriter& writer) { writer.Byte(1); }}));
    EXPECT_THAT(longer.context.extra, testing::ElementsAre(static_cast<uint8_t>(DatabaseOutcome::Refused)));
    TakeErrors();
    client->StopClient();
    manager->StopServer();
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
    EXPECT_TRUE(gold.IsRefused());
    EXPECT_TRUE(gold.Error.empty());
    const DatabaseApiResult count = pump(manager->UpdateUserCount({.UserCount = 3}));
    EXPECT_TRUE(count.IsRefused());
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
