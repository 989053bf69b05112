#pragma once

#include "engine/base/Time.h"
#include "gamedata/GameSession.h"
#include "host/registries/DefaultServerGuildHandlers.h"
#include "host/registries/DefaultServerUserHandlers.h"
#include "mmo/database/service/ServiceTest.h"
#include "mmo/servers/MMOServerInstance.h"
#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/requests/GameRequests.h"
#include "records/PlayerCharacterData.h"
#include "support/NetTest.h"
#include "support/ServerProcess.h"
#include <deque>

namespace Orvane::MMO::Testing {

namespace Id = GameNetworkingConsts;

/// A map server's request handlers, served on loopback to players of this process, with the database service of the
/// base fixture as a process of its own. Each player is a user of the service with a stored character.
class MapHandlersTest : public ServiceTest {
public:
    /// Loads a game of these files and GameInstance settings, before SetUp: its home scene replaces what the scene
    /// held. The settings name no home scene; one is added.
    void LoadGame(std::map<std::string, std::string> files, const std::string& settings);

    /// Loads the game that ships, as the database service does, before SetUp: the service keeps only the items
    /// that its game data knows.
    void LoadShippedGame();
    /// Loads the game that ships and then sets up: false when either failed or the test was skipped, so that the
    /// fixture's own set-up stops there.
    bool SetUpWithShippedGame();
    /// The data id of a shipped item, by its id.
    static int32_t ShippedItem(std::string_view id);

    /// Puts a handler object on the map server; the groups' requests are registered by the caller's macro.
    template <class Handlers>
    Handlers* Add() {
        return map->Owner().AddComponent<Handlers>();
    }
    /// Starts the map server, with the handlers that were added, and its players' connection.
    void StartMap();

    struct Player {
        std::string userId;
        PlayerCharacterDataPtr character;
        Engine::NetManager* client = nullptr;
        /// The game messages that the player was shown, in order.
        std::vector<UITextKeys> messages;
    };
    /// A user, logged in and playing a new character of that name on the map server.
    Player& Join(const std::string& name);

    /// The request as the player sends it, and its answer.
    template <class Request, class Response>
    Engine::RequestOutcome<Response> Ask(Player& player, Engine::RequestType<Request, Response> type,
                                         const std::type_identity_t<Request>& request = {}) {
        player.client->Client().RegisterResponse(type);
        return Await(player.client->Client().Ask(type, request));
    }
    template <class Request, class Response>
    UITextKeys Code(Player& player, Engine::RequestType<Request, Response> type,
                    const std::type_identity_t<Request>& request = {}) {
        return Ask(player, type, request).response.message;
    }
    /// The code of the request's answer when the database service stalls, at once or once it has answered the
    /// database request `after`, and goes on `seconds` later: past the time that the service's client waits for an
    /// answer, well within the time it keeps a silent connection.
    template <class Request, class Response, class SeenRequest = UpdateCharacterReq, class SeenResponse = CharacterResp>
    UITextKeys CodeWhileStalled(Player& player, Engine::RequestType<Request, Response> type,
                                const std::type_identity_t<Request>& request,
                                const Engine::RequestType<SeenRequest, SeenResponse>* after, double seconds = 1.5) {
        player.client->Client().RegisterResponse(type);
        bool isPaused = false;
        const auto pause = [&] {
            service->Pause();
            isPaused = true;
        };
        if (after) {
            client->Client().RegisterResponse(
                *after, [&](const Engine::ResponseContext&, AckResponseCode, const SeenResponse&) {
                    if (!isPaused)
                        pause();
                });
        }
        const int timeout = std::exchange(client->requestTimeoutMilliseconds, 1000);
        if (!after)
            pause();
        auto answer = player.client->Client().Ask(type, request);
        EXPECT_TRUE(Orvane::Testing::Eventually([&] { return isPaused; }, 10));
        // The client counts its wait in game time, which a busy machine's steps may advance slower than real time.
        const double until = Engine::Time::UnscaledNow() + seconds;
        EXPECT_TRUE(Orvane::Testing::Eventually([&] { return Engine::Time::UnscaledNow() >= until; }, seconds * 10));
        service->Resume();
        const auto outcome = Await(std::move(answer));
        client->requestTimeoutMilliseconds = timeout;
        if (after)
            client->Client().RegisterResponse(*after);
        return outcome.response.message;
    }
    /// Stalls at once.
    static constexpr const Engine::RequestType<UpdateCharacterReq, CharacterResp>* AT_ONCE = nullptr;
    /// Sends the request twice in one frame, and gives both answers.
    template <class Request, class Response>
    std::pair<UITextKeys, UITextKeys> Twice(Player& player, Engine::RequestType<Request, Response> type,
                                            const std::type_identity_t<Request>& request = {}) {
        player.client->Client().RegisterResponse(type);
        auto first = player.client->Client().Ask(type, request);
        auto second = player.client->Client().Ask(type, request);
        const auto firstOutcome = Await(std::move(first));
        const auto secondOutcome = Await(std::move(second));
        return {firstOutcome.response.message, secondOutcome.response.message};
    }

    /// The character as the service has it stored.
    PlayerCharacterDataPtr Stored(const Player& player);
    int32_t StoredUserGold(const Player& player);
    /// The session in which the player's character takes its turns with the database.
    static CharacterSession& SessionOf(const Player& player);
    /// This server holds the player's character, and then another reads it for play: the store refuses what this one
    /// writes of it from then on.
    void TakeToAnotherServer(const Player& player);

    MapHandlersTest();
    ~MapHandlersTest() override;
    void SetUp() override;
    void TearDown() override;

    Engine::NetManager* map = nullptr;
    DefaultServerUserHandlers* users = nullptr;
    DefaultServerGuildHandlers* guilds = nullptr;
    std::deque<Player> players;
    MMOServerInstance* instance = nullptr;
    /// The players' sessions, as a map server keeps them: opened as each joins, and gone as the server stops.
    std::unique_ptr<CharacterSessions> sessions;
    /// Registers the requests of the handler objects on the server; called before it starts.
    std::function<void(Engine::NetServer&)> registerRequests;
};

/// For `registerRequests`: serves a group's requests with the handler object `handlers`.
#define ORVANE_TEST_SERVE(id, name, ...)                                                                               \
    server.RegisterRequestHandler(                                                                                     \
        Id::name, [handlers](auto&&... values) { handlers->HandleRequest##name(std::move(values)...); });

} // namespace Orvane::MMO::Testing
