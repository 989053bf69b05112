#pragma once

#include "engine/net/NetGameManager.h"
#include "engine/physics/Physics2D.h"
#include "entities/BaseGameEntity.h"
#include "entities/movement/protocol/MovementProtocol.h"
#include "gamedata/GameInstance.h"
#include "host/Game.h"
#include "support/NetTest.h"
#include "support/PhysicsTest.h"

namespace Orvane::Testing {

/// An entity that may do everything, at 5 metres a second.
class Wanderer : public BaseGameEntity {
public:
    bool isRooted = false;
    int jumps = 0;

    float GetMoveSpeed(MovementState, ExtraMovementState extraState) const override {
        return extraState == ExtraMovementState::IsSprinting ? 10 : 5;
    }
    bool CanMove() const override { return !isRooted; }
    bool CanSprint() const override { return true; }
    bool CanWalk() const override { return true; }
    bool CanCrouch() const override { return true; }
    bool CanCrawl() const override { return true; }
    bool CanJump() const override { return true; }
    bool CanTurn() const override { return true; }
    void PlayJumpAnimation() override { ++jumps; }

    Vector3 Position() const { return Owner().Position(); }
    float Yaw() const { return Owner().EulerAngles().y; }

protected:
    void Update() override {
        if (IsSpawned())
            DoUpdate();
    }
    // The tests carry the payloads themselves, so that they can watch, hold back and forge them.
    void SendClientState() override {}
    void SendServerState() override {}
};

/// One side of a session, which knows when its client may be given objects.
class MovementPeer : public Engine::NetGameManager {
public:
    bool isReady = false;

protected:
    void HandleClientReadyResponse(Engine::AckResponseCode code) override {
        isReady = true;
        NetGameManager::HandleClientReadyResponse(code);
    }
};

/// A server and its clients over loopback, in one world with a floor. The copies of an entity pass through each other.
class MovementFixture : public EngineTest {
protected:
    static constexpr int WANDERER_LAYER = 17;

    ~MovementFixture() override { ResetGame(); }

    /// `components` is the JSON of the entity's movement and body.
    void Start(std::string_view components, bool isHost) {
        RegisterGameTypes();
        Engine::Types::Register<Wanderer>();
        Time::SetUnixMilliseconds(1'700'000'000'000);
        Engine::Physics::IgnoreLayers(WANDERER_LAYER, WANDERER_LAYER);
        Engine::Physics2D::IgnoreLayers(WANDERER_LAYER, WANDERER_LAYER);
        World::Create()->AddComponent<GameInstance>([](GameInstance& game) {
            game.playerLayer = WANDERER_LAYER;
            game.loadHomeScenePreventions["test"] = true;
        });
        AddFiles({{"wanderer.json", fmt::format(R"({{"name": "Wanderer", "layer": {}, "components":
            {{"NetIdentity": {{"alwaysVisible": true}}, "Wanderer": {{}}, {}}}}})",
                                                WANDERER_LAYER, components)}});
        _original = Assets::Load<Wanderer>("wanderer");
        server = NewPeer();
        ASSERT_TRUE(isHost ? server->StartHost() : server->StartServer());
        ASSERT_TRUE(Eventually([&] { return !isHost || server->isReady; }));
    }

    MovementPeer* Join() {
        MovementPeer* client = NewPeer();
        client->StartClient("127.0.0.1", server->Server().Port());
        EXPECT_TRUE(Eventually([&] { return client->isReady; }));
        return client;
    }

    /// `prepare` runs on the server's copy before it is spawned.
    Wanderer* SpawnFor(MovementPeer& owner, Vector3 position = {}, const std::function<void(Wanderer&)>& prepare = {}) {
        Wanderer* entity = server->Objects().Take(*_original, position);
        if (prepare)
            prepare(*entity);
        server->Objects().Spawn(*entity, owner.Client().Id().value());
        Step(2);
        return entity;
    }

    static Wanderer* CopyOn(MovementPeer& client, const Wanderer& entity) {
        const auto find = [&] { return client.Objects().Find<Wanderer>(entity.ObjectId()); };
        EXPECT_TRUE(Eventually([&] { return find() != nullptr; }));
        Step(2);
        return find();
    }

    Engine::BoxCollider* floor = PlaceFloor();
    MovementPeer* server = nullptr;

private:
    MovementPeer* NewPeer() const {
        auto* peer = World::Create()->AddComponent<MovementPeer>();
        peer->bindAddress = "127.0.0.1";
        peer->networkPort = 0;
        peer->spawnableTemplates = {&_original->Identity()};
        return peer;
    }

    Wanderer* _original = nullptr;
};

} // namespace Orvane::Testing
