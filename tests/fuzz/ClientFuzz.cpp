// Bytes that a host sends to a client that has joined it. Each input starts the game as a LAN client of a host in
// this process that only lets it in and then sends the input's messages; the client must come home unharmed when it
// leaves.

#include "FuzzInput.h"
#include "engine/scene/Scenes.h"
#include "support/GameTest.h"

#include <cstdlib>

namespace Orvane {
namespace {

using namespace Testing;
using Engine::NetGameManager;

class FuzzedClient : public GameTest {
public:
    void TestBody() override {}
};

FuzzedClient* game = nullptr;

[[noreturn]] void Fail(const char* what) {
    fmt::print(stderr, "The client {}\n", what);
    std::abort();
}

/// Lets the client in to the field, as a host does, and does nothing else of its own.
class Doorkeeper {
public:
    Engine::NetServer server;
    /// The client is the host's second connection, as a guest is beside the host's own player.
    static constexpr ConnectionId GUEST = 1;
    bool isReady = false;

    Doorkeeper() {
        server.connectKey = game->manager->connectKey;
        server.maxConnections = 4;
        server.RegisterRequestHandler(
            NetGameManager::ENTER_GAME,
            [](Engine::RequestContext, Engine::EmptyMessage, Engine::RequestResult<Engine::EnterGameResponse> result) {
                result.Success({.sceneName = "field", .sceneNumber = 1});
            });
        server.RegisterRequestHandler(NetGameManager::CLIENT_READY,
                                      [this](Engine::RequestContext, Engine::ClientReadyRequest,
                                             Engine::RequestResult<Engine::EmptyMessage> result) {
                                          result.Success();
                                          isReady = true;
                                      });
        server.StartOffline();
        _host.StartLocal(server);
    }

    void Step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            server.Update();
            GameTest::Step();
            server.Flush();
        }
    }

private:
    /// Takes the first connection, the host's own.
    Engine::NetClient _host;
};

} // namespace
} // namespace Orvane

using namespace Orvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = new FuzzedClient;
    game->LoadGame();
    Engine::Log::SetTerminalLevel(Engine::Log::Level::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        Doorkeeper host;
        game->manager->selectedCharacter = GameTest::NewCharacter("Bob");
        game->manager->startType = LanRpgNetworkManager::GameStartType::Client;
        if (!game->manager->StartClient(host.server)) {
            Fail("did not start");
        }
        for (int frame = 0; frame < 500 && !(host.isReady && host.server.HasConnection(Doorkeeper::GUEST)); ++frame) {
            host.Step();
        }
        if (!host.isReady) {
            Fail("did not join");
        }
        for (const FuzzMessage& message : SplitMessages({data, size})) {
            host.server.SendBytes(Doorkeeper::GUEST, message.route, message.bytes);
            if (message.stepsAfter) {
                host.Step();
            }
        }
        host.Step(5);
        game->manager->StopHost();
        host.Step();
    }
    if (!GameTest::StepUntil([] { return Engine::Scenes::Current() == "home"; }) ||
        !World::FindAll<BasePlayerCharacterEntity>().empty()) {
        Fail("did not come home");
    }
    game->TakeErrors();
    game->TakeWarnings();
    return 0;
}
