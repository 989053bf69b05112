// The database service, the central server and a map server as processes of their own, while a guesser tries wrong
// passwords for a player's name from one loopback address: the guesser is made to wait and told so, and the player,
// from another address, logs in at once every time.

#include "ProcessCluster.h"
#include "engine/base/Time.h"
#include "support/ServerProcess.h"

#include <gmock/gmock.h>

namespace Orvane::MMO::Testing {
namespace {

using Orvane::Testing::ServerProcess;

constexpr char OWNER_ADDRESS[] = "127.0.0.1";
constexpr char GUESSER_ADDRESS[] = "127.0.0.3";

class GuessedPasswords : public ProcessCluster<> {
public:
    void SetUp() override {
        ProcessCluster::SetUp();
        if (HasFatalFailure())
            return;
        folder = ServerProcess::TestFolder("guessed-passwords");
        StartCluster({.database = "database", .central = "central", .map = "map"});
    }

    /// A new connection to the central server that sends from the address.
    CentralNetworkManager* ConnectFrom(const char* address) {
        auto* client = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
        client->Client().bindAddress = address;
        EXPECT_TRUE(client->StartClient("127.0.0.1", centralPort));
        EXPECT_TRUE(Within(30, [&] { return client->IsClientConnected(); }));
        return client;
    }

    /// The answer to a login, and how long it took to come.
    struct Timed {
        ResponseUserLoginMessage answer;
        double seconds = 0;
    };
    Timed LogIn(CentralNetworkManager& client, const std::string& name, const std::string& password) {
        std::optional<ResponseUserLoginMessage> answer;
        const auto start = std::chrono::steady_clock::now();
        client.RequestUserLogin(name, password,
                                [&](const Engine::ResponseContext&, Engine::AckResponseCode,
                                    const ResponseUserLoginMessage& response) { answer = response; });
        EXPECT_TRUE(Within(30, [&] { return answer.has_value(); }));
        return {answer.value_or(ResponseUserLoginMessage{}), SecondsSince(start)};
    }

    /// The owner's login from its own address, on a new connection, and its logout.
    void ExpectOwnerInAtOnce() {
        CentralNetworkManager* owner = ConnectFrom(OWNER_ADDRESS);
        const Timed login = LogIn(*owner, "Wren", "owner-secret");
        EXPECT_EQ(login.answer.message, UITextKeys::NONE);
        // Well short of the guesser's first wait of half a minute, with room for a build under the sanitizers.
        EXPECT_LT(login.seconds, 5.0);
        owner->StopClient();
    }

    int Lines(std::string_view words) {
        const std::string& output = processes["central"]->Output();
        int count = 0;
        for (size_t at = output.find(words); at != std::string::npos; at = output.find(words, at + 1))
            ++count;
        return count;
    }
};

TEST_F(GuessedPasswords, FiveThenFiftyWrongPasswordsFromOneAddressLeaveTheOwnerInAtOnceFromAnother) {
    CentralNetworkManager* owner = ConnectFrom(OWNER_ADDRESS);
    std::optional<UITextKeys> registered;
    owner->RequestUserRegister("wren", "owner-secret", "",
                               [&](const Engine::ResponseContext&, Engine::AckResponseCode,
                                   const ResponseUserRegisterMessage& response) { registered = response.message; });
    ASSERT_TRUE(Within(30, [&] { return registered.has_value(); }));
    ASSERT_EQ(*registered, UITextKeys::NONE);
    owner->StopClient();

    CentralNetworkManager* guesser = ConnectFrom(GUESSER_ADDRESS);
    for (int i = 0; i < CentralNetworkManager::MAX_LOGIN_FAILURES; ++i) {
        EXPECT_EQ(LogIn(*guesser, "wren", fmt::format("guess-{}", i)).answer.message,
                  UITextKeys::UI_ERROR_INVALID_USERNAME_OR_PASSWORD);
    }
    ExpectOwnerInAtOnce();

    // Fifty more, a new connection for every ten: each is told to wait, for about as long as the first was.
    for (int i = 0; i < 50; ++i) {
        if (i % 10 == 0) {
            guesser->StopClient();
            guesser = ConnectFrom(GUESSER_ADDRESS);
        }
        const ResponseUserLoginMessage refused = LogIn(*guesser, "WREN", fmt::format("guess-{}", i)).answer;
        ASSERT_EQ(refused.message, UITextKeys::UI_ERROR_TOO_MANY_LOGIN_FAILURES) << i;
        EXPECT_THAT(refused.unbanTime - Engine::Time::UnixSeconds(),
                    testing::AllOf(testing::Ge(1), testing::Le(CentralNetworkManager::FIRST_LOGIN_WAIT_SECONDS)));
    }
    ExpectOwnerInAtOnce();

    // The failures and the refusals are in the log with the guesser's address, the refusals once.
    EXPECT_EQ(Lines("A login as \"wren\" from 127.0.0.3:"), CentralNetworkManager::MAX_LOGIN_FAILURES);
    EXPECT_EQ(Lines("refused unheard"), 1);
    EXPECT_EQ(Lines("A login as \"WREN\" from 127.0.0.3:"), 1);
    EXPECT_EQ(Lines("\"Wren\" logged in from 127.0.0.1:"), 2);
}

} // namespace
} // namespace Orvane::MMO::Testing
