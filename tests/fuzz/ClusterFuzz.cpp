// Bytes that an application server sends on the cluster connection once it has registered. The first byte of an input
// chooses what it registered as: a map-spawn server, a map server or an instance's server. The honest player and map
// server beside it must stay as they are, and once it leaves the cluster must forget it and every user it reported.

#include "CentralFuzz.h"

namespace Orvane {
namespace {

Testing::FuzzedCentral* central = nullptr;

} // namespace
} // namespace Orvane

using namespace Orvane;
using Testing::FuzzedCentral;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    central = new FuzzedCentral;
    central->Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return -1;
    }
    MMO::ClusterServer& cluster = central->central->Cluster();
    const size_t peersBefore = cluster.Peers().size();
    auto* peer = Engine::World::Create("FuzzedPeer")->AddComponent<Testing::FuzzPeer>();
    peer->client.RegisterResponse(MMO::ClusterRequests::AppServerRegister);
    if (!peer->Connect(cluster.Server(), MMO::Testing::CentralFixture::CLUSTER_KEY)) {
        FuzzedCentral::Fail("kept an application server out");
    }
    const auto type = static_cast<MMO::CentralServerPeerType>(data[0] % 3);
    std::optional<UITextKeys> registered;
    peer->client.SendRequest(
        MMO::ClusterRequests::AppServerRegister,
        {.peerInfo = {.peerType = type, .networkAddress = "127.0.0.1", .networkPort = 9200, .extra = "fuzzed"}},
        [&](const Engine::ResponseContext&, Engine::AckResponseCode,
            const MMO::ResponseAppServerRegisterMessage& response) { registered = response.message; });
    if (!Testing::EngineTest::StepUntil([&] { return registered.has_value(); }, 5) || *registered != UITextKeys::NONE) {
        FuzzedCentral::Fail("did not register an application server");
    }
    peer->Send({data + 1, size - 1});
    Testing::EngineTest::Step(10);
    central->CheckHonestPeers();
    central->Leave(*peer, cluster.Server());
    if (cluster.Peers().size() != peersBefore || cluster.UserCount() != 0) {
        FuzzedCentral::Fail("kept an application server that had left, or its users");
    }
    return 0;
}
