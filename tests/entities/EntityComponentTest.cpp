#include "entities/BaseGameEntityComponent.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "support/GameTest.h"

namespace Orvane::Testing {
namespace {

/// Counts the frames in which its entity updates it.
class Counter : public BaseGameEntityComponent<BaseGameEntity> {
public:
    static void Describe(TypeBuilder<Counter>&) {}
    void EntityUpdate() override { ++updates; }

    int updates = 0;
};

/// Counts only the late parts of frames, and keeps the empty update of every component.
class LateCounter : public BaseGameEntityComponent<BaseGameEntity> {
public:
    static void Describe(TypeBuilder<LateCounter>&) {}
    void EntityLateUpdate() override { ++lateUpdates; }

    int lateUpdates = 0;
};

class EntityComponentTest : public GameTest {
protected:
    void SetUp() override {
        Engine::Types::Register<Counter, LateCounter>();
        AddFiles({
            {"monsters/dummy.json", R"({"type": "MonsterCharacter", "stats": {"baseStats": {"hp": 100}}})"},
            {"entities/dummy.json", R"({"components": {
                "NetIdentity": {}, "CapsuleCollider": {"radius": 0.5, "height": 2}, "CharacterModel2D": {},
                "Counter": {}, "LateCounter": {}, "MonsterCharacterEntity": {"characterDatabase": "monsters/dummy"}}})"},
        });
        StartGame();
        ASSERT_TRUE(player);
    }
};

// The entity stops calling steps that do nothing; those that do something go on, also when switched off and on.
TEST_F(EntityComponentTest, UpdatesEveryComponentThatHasSomethingToDo) {
    SceneObject* dummy = Instantiate(*Assets::Load<SceneObject>("entities/dummy"), {2, 0, 0}, Quaternion());
    manager->Objects().Spawn(*dummy->GetComponent<BaseMonsterCharacterEntity>());
    auto& counter = *dummy->GetComponent<Counter>();
    auto& lateCounter = *dummy->GetComponent<LateCounter>();
    Step(3);
    const int updates = counter.updates;
    const int lateUpdates = lateCounter.lateUpdates;
    ASSERT_GT(updates, 0);
    EXPECT_EQ(lateUpdates, updates);

    counter.SetEnabled(false);
    lateCounter.SetEnabled(false);
    Step(2);
    EXPECT_EQ(counter.updates, updates);
    EXPECT_EQ(lateCounter.lateUpdates, lateUpdates);

    counter.SetEnabled(true);
    lateCounter.SetEnabled(true);
    Step(4);
    EXPECT_EQ(counter.updates, updates + 4);
    EXPECT_EQ(lateCounter.lateUpdates, lateUpdates + 4);
}

// What the entity keeps of its identity follows every change of its owner and of who sees it, also after it has left
// the world, and a monster that nobody owns or sees leaves its components alone.
TEST_F(EntityComponentTest, KeepsWhetherAnybodySeesOrOwnsIt) {
    SceneObject* dummy = Instantiate(*Assets::Load<SceneObject>("entities/dummy"), {2, 0, 0}, Quaternion());
    auto& entity = *dummy->GetComponent<BaseMonsterCharacterEntity>();
    auto& identity = *dummy->GetComponent<Engine::NetIdentity>();
    auto& counter = *dummy->GetComponent<Counter>();
    const ConnectionId own = player->ConnectionId();
    const struct {
        const char* change;
        std::function<void()> apply;
        bool updates;
        bool isOwnerClient;
    } stages[] = {
        {"spawned beside the player", [&] { manager->Objects().Spawn(entity); }, true, false},
        {"hidden from everybody", [&] { identity.SetHidden(true); }, false, false},
        {"given to the player while hidden", [&] { identity.SetOwner(own); }, true, true},
        {"taken back by the server", [&] { identity.SetOwner(Engine::SERVER_CONNECTION_ID); }, false, false},
        {"shown again", [&] { identity.SetHidden(false); }, true, false},
        {"despawned", [&] { entity.NetworkDestroy(); }, false, false},
    };
    for (const auto& [change, apply, updates, isOwnerClient] : stages) {
        SCOPED_TRACE(change);
        apply();
        const bool isOwnedByServer = identity.IsServer() && identity.ConnectionId() == Engine::SERVER_CONNECTION_ID;
        EXPECT_EQ(entity.IsUpdateEntityComponents(), !isOwnedByServer || !identity.Subscribers().empty());
        EXPECT_EQ(entity.IsServer(), identity.IsServer());
        EXPECT_EQ(entity.HasSubscribers(), !identity.Subscribers().empty());
        EXPECT_EQ(entity.IsOwnedByServer(), isOwnedByServer);
        EXPECT_EQ(entity.IsOwnerClient(), identity.IsOwnerClient());
        EXPECT_EQ(entity.IsOwnerClient(), isOwnerClient);
        if (!identity.IsSpawned())
            continue;
        const int before = counter.updates;
        Step(2);
        EXPECT_EQ(counter.updates, updates ? before + 2 : before);
    }
}

} // namespace
} // namespace Orvane::Testing
