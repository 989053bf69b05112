// Bytes that a joined client sends to a live host. Each input joins a new guest on a running single-player host,
// sends the messages through the guest's connection and leaves again; the host must go on with its own player.
// Beside the players stand a monster and a storage chest, for the requests and calls that need something to act on.

#include "FuzzInput.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "support/GameTest.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/StorageEntity.h"

#include <cstdlib>

namespace Orvane {
namespace {

using namespace Testing;

class FuzzedHost : public GameTest {
public:
    void TestBody() override {}
};

FuzzedHost* host = nullptr;

[[noreturn]] void Fail(const char* what) {
    fmt::print(stderr, "The host {}\n", what);
    std::abort();
}

} // namespace
} // namespace Orvane

using namespace Orvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    host = new FuzzedHost;
    GameTest::AddFiles({
        {"monsters/dummy.json", R"({"type": "MonsterCharacter", "stats": {"baseStats": {"hp": 100}}})"},
        {"entities/dummy.json", R"({"components": {
            "NetIdentity": {}, "CapsuleCollider": {"radius": 0.5, "height": 4}, "CharacterModel2D": {},
            "MonsterCharacterEntity": {"characterDatabase": "monsters/dummy"}}})"},
        {"entities/chest.json", R"({"components": {"NetIdentity": {}, "StorageEntity": {"maxHp": 10}}})"},
        {"items/chest.json", R"({"type": "BuildingItem", "id": "chest", "buildingEntity": "entities/chest"})"},
    });
    host->StartGame(R"({"startGold": 100})");
    if (!host->player) {
        Fail("did not start");
    }
    LanRpgNetworkManager& manager = *host->manager;
    manager.Objects().Spawn(
        *manager.Objects().Take(*Assets::Load<BaseMonsterCharacterEntity>("entities/dummy"), {0, 0, 3}));
    BuildingSaveData chest;
    chest.SetId("chest");
    chest.SetCurrentHp(10);
    chest.SetPosition({2, 0, 0});
    chest.SetEntityId(Assets::Load<StorageEntity>("entities/chest")->EntityId());
    manager.CreateBuildingEntity(chest, true);
    GameTest::Step(10);
    Engine::Log::SetTerminalLevel(Engine::Log::Level::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Guest& guest = host->AddGuest("Bob");
    if (!guest.entity) {
        Fail("turned a guest away");
    }
    GameTest::Give(*guest.entity, "items/pebble", 5);
    GameTest::Give(*guest.entity, "items/sword");
    const Engine::NetObjectId own = guest.entity->ObjectId();
    for (const FuzzMessage& message : SplitMessages({data, size})) {
        guest.client.SendBytes(message.route, AimAtOwnObject(message.bytes, own));
        if (message.stepsAfter) {
            GameTest::Step();
        }
    }
    GameTest::Step(5);

    if (!host->manager->IsServer() || !host->player || !host->player->IsSpawned()) {
        Fail("stopped, or lost its own player");
    }
    const ConnectionId id = guest.Id();
    guest.client.Stop();
    Engine::Destroy(&guest.Owner());
    if (!GameTest::StepUntil([&] { return !host->manager->Server().HasConnection(id); }) ||
        !GameTest::StepUntil([] { return World::FindAll<BasePlayerCharacterEntity>().size() == 1; }, 30)) {
        Fail("kept a guest who left");
    }
    host->TakeErrors();
    host->TakeWarnings();
    return 0;
}
