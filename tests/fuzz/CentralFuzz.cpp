// Bytes that a game client sends to the central server once connected. Each input comes on a new connection, after
// alice's account and hero are put back as they were; the honest player and map server beside it must stay as they
// are, and the server must forget the connection once it ends.

#include "CentralFuzz.h"

namespace Orvane {
namespace {

Testing::FuzzedCentral* central = nullptr;

} // namespace
} // namespace Orvane

using namespace Orvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    central = new Testing::FuzzedCentral;
    central->Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Failed logins make their address wait and are remembered for an hour after: one long frame lets them lapse, so
    // every input may log in.
    Testing::EngineTest::Step(1, MMO::CentralNetworkManager::LONGEST_LOGIN_WAIT_SECONDS +
                                     MMO::CentralNetworkManager::LOGIN_FAILURE_MEMORY_SECONDS + 1);
    central->RestoreAccounts();
    auto* player = Engine::World::Create("FuzzedPlayer")->AddComponent<Testing::FuzzPeer>();
    if (!player->Connect(central->central->Server(), central->central->connectKey)) {
        Testing::FuzzedCentral::Fail("kept a player out");
    }
    // The accounts answer a frame after each call, and a login makes a few.
    player->Send({data, size}, [] { Testing::EngineTest::Step(8); });
    Testing::EngineTest::Step(10);
    central->CheckHonestPeers();
    central->Leave(*player, central->central->Server());
    return 0;
}
