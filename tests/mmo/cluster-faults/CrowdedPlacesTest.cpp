// The database service, the central server and a map server as processes of their own, on each transport, while more
// than a thousand connections from one address crowd the central server's and the map server's ports without ever
// logging in: over UDP they connect and stay silent, over web sockets they trickle their upgrade and over TLS their
// handshake, a byte each second. A real player still logs in and enters the map meanwhile.

#include "ProcessCluster.h"
#include "engine/net/Carriers.h"
#include "engine/net/Crowd.h"
#include "mmo/servers/config/ServerConfig.h"
#include "support/ServerProcess.h"

#include <fstream>

namespace Orvane::MMO::Testing {
namespace {

using Engine::Carrier;
using Orvane::Testing::Crowd;
using Orvane::Testing::ServerProcess;

constexpr int CROWD = 1100;

class CrowdedPlaces : public ProcessCluster<>, public testing::WithParamInterface<Carrier> {
public:
    void SetUp() override {
        ProcessCluster::SetUp();
        if (HasFatalFailure())
            return;
        folder = ServerProcess::TestFolder("crowded-places");
        std::vector<std::string> transport;
        if (GetParam() != Carrier::Udp) {
            transport.emplace_back("-useWebSocket");
        }
        if (GetParam() == Carrier::SecureWebSocket) {
            transport.insert(transport.end(),
                             {"-webSocketSecure", "-webSocketCertPath", Orvane::Testing::LoopbackCertificate()});
        }
        StartCluster({.database = "database", .central = "central", .map = "map"}, transport);
        driver.tell = [](const std::string& words) { ADD_FAILURE() << words; };
        driver.carryCentral = [carrier = GetParam()](Engine::NetManager& manager) { CarryOver(carrier, manager); };
        driver.carryMap = [carrier = GetParam()](Engine::NetEndpoint& endpoint) { CarryOver(carrier, endpoint); };
    }

    /// Keeps the crowd and the player going while the test waits.
    void Pump() override {
        for (const auto& crowd : crowds)
            crowd->Pump();
        if (player.map)
            player.Pump();
    }

    int Open() const {
        int open = 0;
        for (const auto& crowd : crowds)
            open += crowd->Open();
        return open;
    }

    std::vector<std::unique_ptr<Crowd>> crowds;
    ClusterPlayer player;
};

TEST_P(CrowdedPlaces, APlayerLogsInAndEntersWhileAThousandIdleConnectionsFromOneAddressStay) {
    ASSERT_TRUE(processes["central"]->WaitFor("Serving players on port")) << processes["central"]->Output();
    ASSERT_TRUE(processes["map"]->WaitFor("Serving map")) << processes["map"]->Output();
    for (const int port : {centralPort, mapPort}) {
        crowds.push_back(std::make_unique<Crowd>(GetParam(), static_cast<uint16_t>(port), CROWD));
    }
    // Each port takes the address's share of connections under way and of newcomers, and closes the rest. Over UDP
    // none is open until the server has answered.
    const int PER_ADDRESS = ServerSettings{}.maxConnectionsPerAddress;
    EXPECT_TRUE(Within(10, [&] { return Open() > 0 && Open() <= 4 * PER_ADDRESS; })) << Open();
    player.name = "crowded";
    const std::optional<MMOWarpMessage> server = driver.CentralLogin(player, true);
    ASSERT_TRUE(server);
    EXPECT_EQ(server->networkPort, mapPort);
    EXPECT_LE(Open(), 4 * PER_ADDRESS);
    ASSERT_TRUE(driver.Enter(player, *server, {.waitsForCharacter = true}));
    // None of the crowd got further, and each was cut off within the seconds that a login may take.
    EXPECT_TRUE(Within(15, [&] { return Open() == 0; })) << Open();
    EXPECT_TRUE(player.map->IsConnected());
    for (const auto& [name, process] : processes) {
        EXPECT_TRUE(process->IsRunning()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(, CrowdedPlaces, Engine::ALL_CARRIERS, Engine::CarrierName);

class CertificatePaths : public Orvane::Testing::EngineTest {
public:
    CertificatePaths() {
        RegisterGameTypes();
        RegisterServerTypes();
        MountShippedContent();
    }
    ~CertificatePaths() override { ResetGame(); }
};

TEST_F(CertificatePaths, AServerWhosePathIsNoCertificateFileSaysSoAndStopsAtOnce) {
    const std::filesystem::path folder = ServerProcess::TestFolder("certificate-paths");
    const std::filesystem::path huge = folder / "huge.pem";
    std::ofstream(huge) << std::string(3 << 20, '#');
    const struct {
        std::string path;
        const char* reason;
    } paths[] = {
        {folder.string(), "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {huge.string(), "it is larger than"},
        {(folder / "none.pem").string(), "there is no such file"},
    };
    const std::vector<std::string> roles[] = {
        {"-startCentralServer", "-centralPort", std::to_string(ServerProcess::FreeTcpPort())},
        // It would wait for the database service, which is not there, before it listens.
        {"-startMapServer", "-mapId", CentralFixture::MapIdOf("vale"), "-mapPort",
         std::to_string(ServerProcess::FreeTcpPort()), "-databaseManagerPort",
         std::to_string(ServerProcess::FreePort())},
    };
    for (const auto& [path, reason] : paths) {
        for (const std::vector<std::string>& role : roles) {
            SCOPED_TRACE(role[0] + " " + path);
            std::vector<std::string> arguments = role;
            arguments.insert(arguments.end(), {"-clusterPort", std::to_string(ServerProcess::FreePort()),
                                               "-useWebSocket", "-webSocketSecure", "-webSocketCertPath", path});
            ServerProcess server(ClusterProcess(folder, arguments));
            server.Start();
            EXPECT_TRUE(server.WaitFor(fmt::format("Cannot read the certificate file {}: {}", path, reason)))
                << server.Output();
            // It ends without serving anybody.
            EXPECT_FALSE(server.WaitFor("Serving", 10)) << server.Output();
            EXPECT_FALSE(server.IsRunning());
            EXPECT_EQ(server.ExitCode(), 1);
        }
    }
}

} // namespace
} // namespace Orvane::MMO::Testing
