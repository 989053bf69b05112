/*
 * Runs a real web-socket server and client over TLS on loopback and checks whom each side accepts,
 * from certificates and passwords to transports and cipher suites. SecureWebSockets prepares both
 * ends but starts neither, because a test first sets the certificate path and other options that
 * Start reads. Join then starts the client and drives both ends on one thread until the client is
 * in or has given up. Most tests walk a table of cases on the same pair, stopping it after each
 * one, and compare the logged errors or warnings with the table. Two plain tests cover the parsing
 * of addresses, without any connection.
 */
#include "engine/net/Carriers.h"
#include "engine/net/messaging/NetClient.h"
#include "engine/net/messaging/NetServer.h"
#include "support/NetTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Orvane::Engine {
namespace {

using Testing::Eventually;
using Testing::TestAuthority;

/// A secure web-socket server on loopback with the certificate that a test gives it, and a client that trusts the
/// tests' authority.
class SecureWebSockets : public Testing::EngineTest {
protected:
    void SetUp() override {
        // Both are endpoints of the same base, so one loop sets their transport before a test
        // changes anything.
        for (NetEndpoint* endpoint : std::initializer_list<NetEndpoint*>{&server, &client}) {
            CarryOver(Carrier::SecureWebSocket, *endpoint);
        }
        server.bindAddress = "127.0.0.1";
        // Kept in the order they come, so a test can tell one failed attempt from several.
        client.onDisconnected.Add(
            [this](DisconnectReason reason, SocketError, ByteSpan) { reasons.push_back(reason); });
    }

    /// Whether the client got in.
    bool Join(const std::string& host) {
        EXPECT_TRUE(client.Start(host, server.Port()));
        // The server is updated here too, since the handshake needs its answers. A refused client
        // stops running, which ends the wait at once; without that half of the condition each
        // refusal would last until Eventually gives up.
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
    // Signs with a key of its own, so its certificate is well formed and names localhost but leads
    // to no authority that the client trusts. It has to live as long as its files are in use.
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
    // Each refused case differs from the accepted ones in a single point, the name, the address,
    // the dates or the signer, so the reason in the log can be tied to it.
    for (const auto& [name, host, certificate, authority, reason] : cases) {
        SCOPED_TRACE(name);
        // The reasons pile up over the whole test, and the check below expects exactly those of
        // this case.
        reasons.clear();
        server.webSocketCertPath = certificate;
        client.webSocketAuthorityPath = authority;
        // The server has no complaint in any of these cases, not even about the expired
        // certificate. Refusing is up to the client.
        ASSERT_TRUE(server.Start(0));
        const bool isIn = Join(host);
        if (!reason) {
            EXPECT_TRUE(isIn);
            EXPECT_EQ(server.ConnectionCount(), 1);
        } else {
            EXPECT_FALSE(isIn);
            EXPECT_THAT(reasons, testing::ElementsAre(DisconnectReason::ConnectionFailed));
            // Exactly one error is expected, with both the general text and the particular reason
            // in it.
            EXPECT_THAT(TakeErrors(),
                        testing::ElementsAre(testing::AllOf(testing::HasSubstr("its certificate is not valid"),
                                                            testing::HasSubstr(reason))));
            // A refusal by the client must leave no half-made connection counted at the server.
            EXPECT_EQ(server.ConnectionCount(), 0);
        }
        // Both are stopped so that the next case starts them again with its own certificate and
        // authority.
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
    // The path and the password are both set anew in every case, so no password from the case
    // before can help or spoil the next.
    for (const auto& [name, path, password, isUsable] : cases) {
        SCOPED_TRACE(name);
        server.webSocketCertPath = path;
        server.webSocketCertPassword = password;
        // A certificate that cannot be used is found out by Start itself, before any client comes.
        EXPECT_EQ(server.Start(0), isUsable);
        if (isUsable) {
            EXPECT_TRUE(Join("localhost"));
        } else {
            const std::vector<std::string> errors = TakeErrors();
            // At least one error has to name the file. It also keeps the next check from passing
            // on an empty list.
            EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(path)));
            // This looks for the password that the server was given, which in the cases with a
            // wrong one is the wrong one: what was tried must stay out of the log as well.
            EXPECT_THAT(errors, testing::Each(testing::Not(testing::HasSubstr(password))));
        }
        client.Stop();
        server.Stop();
    }
}

TEST_F(SecureWebSockets, APlainClientIsNotTakenForASecureOne) {
    server.webSocketCertPath = Testing::LoopbackCertificate();
    ASSERT_TRUE(server.Start(0));
    // Only the client's side is changed, so it opens with a plain web-socket request where the
    // server expects a TLS handshake.
    client.webSocketSecure = false;
    EXPECT_FALSE(Join("127.0.0.1"));
    EXPECT_THAT(reasons, testing::ElementsAre(DisconnectReason::ConnectionFailed));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("does not take web sockets")));
}

TEST_F(SecureWebSockets, AServerThatAllowsAnyNumberOfPeersStartsAndTakesThem) {
    server.webSocketCertPath = Testing::LoopbackCertificate();
    // The limit is 2147483647. A server that set aside room for each permitted peer, or added to
    // the limit in 32 bits, would fail to start here.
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
    // The column is called carrier here, because server would hide the fixture's member of that
    // name.
    for (const auto& [carrier, scheme] : cases) {
        SCOPED_TRACE(scheme);
        CarryOver(carrier, server);
        // The settings are made to contradict the address: the client is set to web sockets for
        // the UDP server and away from them for the other two. They are set again in each pass,
        // because starting the client changes them.
        client.useWebSocket = carrier == Carrier::Udp;
        client.webSocketSecure = false;
        client.webSocketAuthorityPath = Testing::SharedAuthority().AuthorityPath();
        ASSERT_TRUE(server.Start(0));
        EXPECT_TRUE(Join(std::string(scheme) + "127.0.0.1"));
        // The address does not just win for one connection: the client's own fields show the
        // transport that it named.
        EXPECT_EQ(client.useWebSocket, carrier != Carrier::Udp);
        EXPECT_EQ(client.webSocketSecure, carrier == Carrier::SecureWebSocket);
        client.Stop();
        server.Stop();
    }
}

TEST_F(SecureWebSockets, AServerRefusesACertificatePathThatIsNoRegularFileOfACertificatesSize) {
    // The shared authority's folder serves as a directory to refuse and as the place for the huge
    // file, which goes when the folder does.
    const std::filesystem::path folder = std::filesystem::path(Testing::LoopbackCertificate()).parent_path();
    const std::filesystem::path huge = folder / "huge.pem";
    {
        // A real certificate behind two megabytes of comment, which no certificate file needs.
        std::ofstream file(huge);
        // 2 << 20 is 2097152 bytes, or 2048 KiB, twice the limit. The certificate at the end is a
        // good one, so the size alone can be the reason. The scope closes the file, and so writes
        // it out, before the server opens it.
        file << std::string(2 << 20, '#') << "\n" << std::ifstream(Testing::LoopbackCertificate()).rdbuf();
    }
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {folder.string(), "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {huge.string(), "it is larger than 1024 KiB"},
        {(folder / "none.pem").string(), "there is no such file"},
    };
    // The size and the kind have to be checked before reading: /dev/zero never ends, so a server
    // that read it whole would not come back.
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        server.webSocketCertPath = path;
        EXPECT_FALSE(server.Start(0));
        EXPECT_THAT(TakeErrors(),
                    testing::Contains(testing::AllOf(testing::HasSubstr(path), testing::HasSubstr(reason))));
    }
}

// An expired or nearly expired certificate brings a warning but does not keep the server from
// starting. Three days ahead is near enough for it and thirty is not.
TEST_F(SecureWebSockets, AServerWarnsOfACertificateThatHasExpiredOrSoonWill) {
    const TestAuthority& authority = Testing::SharedAuthority();
    const struct {
        const char* name;
        std::string path;
        /// What the warning says; nothing if there is none.
        const char* warning;
    } cases[] = {
        {"expired", authority.Issue("ended.pem", {.fromDay = -30, .untilDay = -2}), "expired on"},
        {"ending in three days", authority.Issue("ending.pem", {.untilDay = 3}), "expires on"},
        {"valid for a month", authority.Issue("month.pem", {.untilDay = 30}), nullptr},
    };
    for (const auto& [name, path, warning] : cases) {
        SCOPED_TRACE(name);
        server.webSocketCertPath = path;
        ASSERT_TRUE(server.Start(0));
        const std::vector<std::string> warnings = TakeWarnings();
        if (warning) {
            // One warning and no more, which names the file, tells the date's side of the matter
            // and says what it means for clients.
            EXPECT_THAT(warnings,
                        testing::ElementsAre(testing::AllOf(testing::HasSubstr(path), testing::HasSubstr(warning),
                                                            testing::HasSubstr("clients will refuse it"))));
        } else {
            EXPECT_THAT(warnings, testing::IsEmpty());
        }
        server.Stop();
    }
}

// The RSA key is what gives the test its force: with an elliptic-curve key the last three suites
// would fail for want of a fitting key, whatever the server allowed.
TEST_F(SecureWebSockets, AServerTakesOnlySuitesWithForwardSecrecy) {
    // An RSA key could also be used for a key exchange that lets whoever steals it later read what was recorded.
    server.webSocketCertPath = Testing::SharedAuthority().Issue("rsa.pem", {.isRsa = true});
    ASSERT_TRUE(server.Start(0));
    /// Whether a TLS 1.2 client that offers only the suite shakes hands with the server.
    const auto shakesHands = [&](const char* suite) {
        SSL_CTX* context = SSL_CTX_new(TLS_client_method());
        // TLS 1.3 has forward secrecy in its certificate handshakes and takes its suites from
        // another setting, so the list below would have no say if it were agreed on.
        SSL_CTX_set_max_proto_version(context, TLS1_2_VERSION);
        // Fails if the library knows no such suite. Otherwise a suite missing from the client
        // would pass for one that the server refused.
        EXPECT_EQ(SSL_CTX_set_cipher_list(context, suite), 1);
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(server.Port())};
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
        SSL* ssl = SSL_new(context);
        // The socket stays the caller's: SSL_free does not close a descriptor given this way,
        // hence the close below.
        SSL_set_fd(ssl, socket);
        // The server answers on another thread, while the client waits for it.
        std::atomic<bool> isDone = false;
        // SSL_connect blocks, so somebody else must drive the server meanwhile. The main thread
        // leaves the server alone from here until the join, which keeps the two from using it at
        // once.
        std::thread pump([&] {
            while (!isDone) {
                server.Update();
                server.Flush();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        // No authority is set and a client context does not verify by default, so the result
        // depends on the suites and not on trust.
        const bool isShaken = SSL_connect(ssl) == 1;
        isDone = true;
        pump.join();
        SSL_free(ssl);
        close(socket);
        SSL_CTX_free(context);
        // A failed handshake leaves its errors in this thread's queue, where they could be taken
        // for those of a later TLS call.
        ERR_clear_error();
        return isShaken;
    };
    EXPECT_TRUE(shakesHands("ECDHE-RSA-AES128-GCM-SHA256"));
    EXPECT_TRUE(shakesHands("ECDHE-RSA-CHACHA20-POLY1305"));
    // Taking the warnings here also empties the list, so those of the loop belong to the suites
    // that must fail.
    EXPECT_THAT(TakeWarnings(), testing::Each(testing::Not(testing::HasSubstr("no shared cipher"))));
    // These names have no ECDHE in front, which in OpenSSL means that the RSA key itself carries
    // the key exchange.
    for (const char* suite : {"AES128-GCM-SHA256", "AES256-SHA256", "AES128-SHA"}) {
        SCOPED_TRACE(suite);
        EXPECT_FALSE(shakesHands(suite));
        // The logged reason shows that the suite was at fault and not, say, the connection. It is
        // taken in each pass, so one suite's warning cannot stand in for the next one's.
        EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("no shared cipher")));
    }
}

} // namespace
} // namespace Orvane::Engine
