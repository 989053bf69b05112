#include "engine/net/Carriers.h"
#include "engine/net/messaging/NetClient.h"
#include "engine/net/messaging/NetServer.h"
#include "support/NetTest.h"

namespace Orvane::Engine {
namespace {

using Testing::Eventually;
using Testing::TestAuthority;

/// A secure web-socket server on loopback with the certificate that a test gives it, and a client that trusts the
/// tests' authority.
class SecureWebSockets : public Testing::EngineTest {
protected:
    void SetUp() override {
        for (NetEndpoint* endpoint : std::initializer_list<NetEndpoint*>{&server, &client}) {
            CarryOver(Carrier::SecureWebSocket, *endpoint);
        }
        server.bindAddress = "127.0.0.1";
        client.onDisconnected.Add(
            [this](DisconnectReason reason, SocketError, ByteSpan) { reasons.push_back(reason); });
    }

    /// Whether the client got in.
    bool Join(const std::string& host) {
        EXPECT_TRUE(client.Start(host, server.Port()));
        EXPECT_TRUE(Eventually([&] {
            client.Update();
            client.Flush();
            server.Update();
            server.Flush();
            return client.IsConnected() || !client.IsRunning();
        }));
        return client.IsConnected();
    }

    NetServer server;
    NetClient client;
    std::vector<DisconnectReason> reasons;
};

TEST_F(SecureWebSockets, AClientRefusesACertificateThatDoesNotProveTheServerWithTheReason) {
    TestAuthority stranger("stranger");
    const std::string trusted = Testing::SharedAuthority().AuthorityPath();
    const struct {
        const char* name;
        const char* host;
        std::string certificate;
        std::string authority;
        /// What the client's error says; nothing if it gets in.
        const char* reason;
    } cases[] = {
        {"for the name", "localhost", Testing::LoopbackCertificate(), trusted, nullptr},
        {"for the address", "127.0.0.1", Testing::LoopbackCertificate(), trusted, nullptr},
        {"for another name", "localhost",
         Testing::SharedAuthority().Issue("other-name.pem", {.subjectNames = "DNS:elsewhere.invalid"}), trusted,
         "hostname mismatch"},
        {"for another address", "127.0.0.1",
         Testing::SharedAuthority().Issue("other-address.pem", {.subjectNames = "IP:127.0.0.2"}), trusted,
         "IP address mismatch"},
        {"expired", "localhost", Testing::SharedAuthority().Issue("expired.pem", {.fromDay = -10, .untilDay = -1}),
         trusted, "certificate has expired"},
        {"not yet valid", "localhost", Testing::SharedAuthority().Issue("early.pem", {.fromDay = 1, .untilDay = 10}),
         trusted, "certificate is not yet valid"},
        {"of an unknown authority", "localhost", stranger.Issue("stranger.pem", {}), trusted,
         "unable to get local issuer certificate"},
        // The system's store knows nothing of the tests' authority.
        {"trusted by the tests alone", "localhost", Testing::LoopbackCertificate(), "",
         "unable to get local issuer certificate"},
    };
    for (const auto& [name, host, certificate, authority, reason] : cases) {
        SCOPED_TRACE(name);
        reasons.clear();
        server.webSocketCertPath = certificate;
        client.webSocketAuthorityPath = authority;
        ASSERT_TRUE(server.Start(0));
        const bool isIn = Join(host);
        if (!reason) {
            EXPECT_TRUE(isIn);
            EXPECT_EQ(server.ConnectionCount(), 1);
        } else {
            EXPECT_FALSE(isIn);
            EXPECT_THAT(reasons, testing::ElementsAre(DisconnectReason::ConnectionFailed));
            EXPECT_THAT(TakeErrors(),
                        testing::ElementsAre(testing::AllOf(testing::HasSubstr("its certificate is not valid"),
                                                            testing::HasSubstr(reason))));
            EXPECT_EQ(server.ConnectionCount(), 0);
        }
        client.Stop();
        server.Stop();
    }
}

TEST_F(SecureWebSockets, AServerTakesItsCertificateAsPemOrPkcs12AndNeverLogsThePassword) {
    constexpr char PASSWORD[] = "pass-of-the-test";
    const TestAuthority& authority = Testing::SharedAuthority();
    using enum TestAuthority::Form;
    const struct {
        const char* name;
        std::string path;
        std::string password;
        bool isUsable;
    } cases[] = {
        {"PEM", authority.Issue("plain.pem", {}), "", true},
        {"PEM with an encrypted key", authority.Issue("encrypted.pem", {.password = PASSWORD}), PASSWORD, true},
        {"PKCS#12", authority.Issue("bundle.p12", {.form = Pkcs12, .password = PASSWORD}), PASSWORD, true},
        {"PKCS#12 with a wrong password", authority.Issue("wrong.p12", {.form = Pkcs12, .password = PASSWORD}),
         "not-the-pass", false},
        {"PEM with a wrong password", authority.Issue("wrong.pem", {.password = PASSWORD}), "not-the-pass", false},
        {"missing", "no-such-file.pem", PASSWORD, false},
    };
    for (const auto& [name, path, password, isUsable] : cases) {
        SCOPED_TRACE(name);
        server.webSocketCertPath = path;
        server.webSocketCertPassword = password;
        EXPECT_EQ(server.Start(0), isUsable);
        if (isUsable) {
            EXPECT_TRUE(Join("localhost"));
        } else {
            const std::vector<std::string> errors = TakeErrors();
            EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(path)));
            EXPECT_THAT(errors, testing::Each(testing::Not(testing::HasSubstr(password))));
        }
        client.Stop();
        server.Stop();
    }
}

TEST_F(SecureWebSockets, APlainClientIsNotTakenForASecureOne) {
    server.webSocketCertPath = Testing::LoopbackCertificate();
    ASSERT_TRUE(server.Start(0));
    client.webSocketSecure = false;
    EXPECT_FALSE(Join("127.0.0.1"));
    EXPECT_THAT(reasons, testing::ElementsAre(DisconnectReason::ConnectionFailed));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("does not take web sockets")));
}

TEST_F(SecureWebSockets, AServerThatAllowsAnyNumberOfPeersStartsAndTakesThem) {
    server.webSocketCertPath = Testing::LoopbackCertificate();
    server.maxConnections = std::numeric_limits<int32_t>::max();
    ASSERT_TRUE(server.Start(0));
    EXPECT_TRUE(Join("localhost"));
    EXPECT_EQ(server.ConnectionCount(), 1);
}

TEST(ListenAddress, OnlyLoopbackAddressesAndLocalhostAreLoopback) {
    const struct {
        const char* address;
        bool isLoopback;
    } cases[] = {{"127.0.0.1", true}, {"127.3.4.5", true},    {"::1", true}, {"localhost", true},   {"", false},
                 {"0.0.0.0", false},  {"192.168.1.2", false}, {"::", false}, {"example.org", false}};
    for (const auto& [address, isLoopback] : cases) {
        EXPECT_EQ(IsLoopbackAddress(address), isLoopback) << address;
    }
}

TEST(TransportAddresses, AnAddressNamesItsTransportOrIsAllHost) {
    using enum TransportAddress::Kind;
    const struct {
        const char* address;
        TransportAddress::Kind kind;
        const char* host;
    } cases[] = {{"udp://10.0.0.2", Udp, "10.0.0.2"},
                 {"ws://maps.example", WebSocket, "maps.example"},
                 {"wss://127.0.0.1", SecureWebSocket, "127.0.0.1"},
                 {"127.0.0.1", Unnamed, "127.0.0.1"},
                 {"http://host", Unnamed, "http://host"},
                 {"", Unnamed, ""}};
    for (const auto& [address, kind, host] : cases) {
        const TransportAddress parsed = TransportAddress::Parse(address);
        EXPECT_EQ(parsed.kind, kind) << address;
        EXPECT_EQ(parsed.host, host) << address;
    }
}

/// A client that was set up for one transport reaches a server of another when its address says which.
TEST_F(SecureWebSockets, AnAddressThatNamesItsTransportOutweighsTheClientsOwnSettings) {
    const struct {
        Carrier server;
        const char* scheme;
    } cases[] = {{Carrier::SecureWebSocket, "wss://"}, {Carrier::WebSocket, "ws://"}, {Carrier::Udp, "udp://"}};
    for (const auto& [carrier, scheme] : cases) {
        SCOPED_TRACE(scheme);
        CarryOver(carrier, server);
        client.useWebSocket = carrier == Carrier::Udp;
        client.webSocketSecure = false;
        client.webSocketAuthorityPath = Testing::SharedAuthority().AuthorityPath();
        ASSERT_TRUE(server.Start(0));
        EXPECT_TRUE(Join(std::string(scheme) + "127.0.0.1"));
        EXPECT_EQ(client.useWebSocket, carrier != Carrier::Udp);
        EXPECT_EQ(client.webSocketSecure, carrier == Carrier::SecureWebSocket);
        client.Stop();
        server.Stop();
    }
}

} // namespace
} // namespace Orvane::Engine
