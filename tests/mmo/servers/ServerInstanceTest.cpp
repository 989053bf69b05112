/*
 * Checks which character creations the server's rules accept, the ids they generate, and how a
 * server instance picks its database client and finds its object's log console. The tests load
 * real game data and build scene objects, stepping the engine where a change has to settle. Two of
 * the things they change, a faction's lock and the global faction table, outlive the test, so they
 * are put back before it ends.
 */
#include "mmo/client/CentralFixture.h"
#include "mmo/database/service/DatabaseServiceTypes.h"
#include "mmo/servers/MMOServerInstance.h"

namespace Orvane::MMO::Testing {
namespace {

class ServerData : public CentralFixture {};

TEST_F(ServerData, ANewCharacterNeedsAKnownClassTemplateAndAnOpenFaction) {
    CentralServerDataManager rules;
    const auto* entity = Assets::Load<BasePlayerCharacterEntity>("entities/players/warrior");
    const int32_t dataId = entity->characterDatabases.front()->DataId();
    const int32_t entityId = entity->EntityId();
    // Loading gives a const asset, and the lock has to be set on that very object because the
    // rules see the faction through the same loaded data.
    auto* faction = const_cast<Faction*>(Assets::Load<Faction>("factions/dawn"));
    ASSERT_FALSE(GameInstance::Factions.empty());
    EXPECT_TRUE(rules.CanCreateCharacter(dataId, entityId, faction->DataId()));
    EXPECT_FALSE(rules.CanCreateCharacter(dataId, entityId, 12345));
    EXPECT_FALSE(rules.CanCreateCharacter(dataId + 1, entityId, faction->DataId()));
    EXPECT_FALSE(rules.CanCreateCharacter(dataId, entityId + 1, faction->DataId()));
    faction->SetIsLocked(true);
    EXPECT_FALSE(rules.CanCreateCharacter(dataId, entityId, faction->DataId()));
    faction->SetIsLocked(false);

    // A copy, since the table is cleared next. In a game without factions the faction id no longer
    // matters: 12345, refused above, is now accepted.
    const auto factions = GameInstance::Factions;
    GameInstance::Factions.clear();
    EXPECT_TRUE(rules.CanCreateCharacter(dataId, entityId, 0));
    EXPECT_TRUE(rules.CanCreateCharacter(dataId, entityId, 12345));
    GameInstance::Factions = factions;

    const std::string first = rules.GenerateCharacterId();
    for (const std::string& id : {first, rules.GenerateMapSpawnRequestId()}) {
        EXPECT_EQ(id.size(), 16u);
        EXPECT_EQ(id.find_first_not_of(GenericUtils::UNIQUE_ID_ALPHABET), std::string::npos);
    }
    EXPECT_NE(rules.GenerateCharacterId(), first);
}

TEST_F(ServerData, TheFirstServerInstanceStaysAndChoosesTheDatabase) {
    RegisterDatabaseServiceTypes();
    auto* instance = Engine::World::Create("Server")->AddComponent<MMOServerInstance>();
    auto* custom = Engine::World::Create("Custom");
    custom->AddComponent<MMOServerInstance>();
    Step(2);
    EXPECT_EQ(MMOServerInstance::Singleton(), instance);

    auto* service = instance->Owner().AddComponent<DatabaseNetworkManager>();
    instance->databaseNetworkManager = service;
    EXPECT_EQ(instance->DatabaseClient(), service);
    // Asked for a custom one where there is none: no database at all, never the service by mistake.
    instance->useCustomDatabaseClient = true;
    // The network manager is still assigned, so a null here shows that the flag decides and
    // nothing falls back.
    EXPECT_EQ(instance->DatabaseClient(), nullptr);
}

TEST_F(ServerData, TheServerInstanceSilencesTheConsoleOfItsObject) {
    Engine::SceneObject* server = Engine::World::Create("Server");
    auto* console = server->AddComponent<LogGUI>();
    auto* instance = server->AddComponent<MMOServerInstance>();
    EXPECT_FALSE(console->IsEnabled());
    EXPECT_EQ(instance->CacheLogGUI(), console);
    // The cached console must not outlive its component: after the step the lookup gives null, and
    // a console added later is found afresh.
    Engine::Destroy(console);
    Step(1);
    EXPECT_EQ(instance->CacheLogGUI(), nullptr);
    auto* another = server->AddComponent<LogGUI>();
    EXPECT_EQ(instance->CacheLogGUI(), another);
}

} // namespace
} // namespace Orvane::MMO::Testing
