/*
 * Plays whole sessions against a running central server: registering, logging in, making and
 * choosing characters, being banned, throttled or put out. CentralFixture supplies the server as
 * central, a database whose contents and failures the test sets directly, and helpers that send a
 * request and return its answer. Scripted map servers join the cluster and report the users they
 * hold, and those reports decide whether a login or a selection goes on, waits or is refused.
 * Where a request must stay open while something else happens, the test keeps an Answer and awaits
 * it later.
 */
#include "core/DevExtUtils.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Time.h"
#include "mmo/client/CentralFixture.h"

namespace Orvane::MMO::Testing {
namespace {

using Engine::AckResponseCode;

class CentralServer : public CentralFixture {};

TEST_F(CentralServer, APlayerRegistersLogsInMakesAndChoosesACharacter) {
    CentralNetworkManager* player = Connect();
    // The name is trimmed and compared without regard to case: " alice " is stored as "alice", and
    // "ALICE" is then taken.
    EXPECT_EQ(Register(*player, " alice ", "secret"), UITextKeys::NONE);
    EXPECT_EQ(Register(*player, "ALICE", "other"), UITextKeys::UI_ERROR_USERNAME_EXISTED);
    EXPECT_EQ(LogIn(*player, "alice", "wrong").message, UITextKeys::UI_ERROR_INVALID_USERNAME_OR_PASSWORD);
    // The failed login before this must leave the connection without a user, so the list is
    // refused instead of coming back empty.
    EXPECT_EQ(Characters(*player).message, UITextKeys::UI_ERROR_NOT_LOGGED_IN);

    const ResponseUserLoginMessage login = LogIn(*player, "alice", "secret");
    ASSERT_EQ(login.message, UITextKeys::NONE);
    EXPECT_EQ(login.userId, "user-alice");
    EXPECT_EQ(login.accessToken.size(), 32u);
    EXPECT_EQ(database.accounts["alice"].accessToken, login.accessToken);
    EXPECT_EQ(LogIn(*player, "alice", "secret").message, UITextKeys::UI_ERROR_ALREADY_LOGGED_IN);

    EXPECT_TRUE(Characters(*player).characters.empty());
    EXPECT_EQ(Create(*player, "Hero"), UITextKeys::NONE);
    // Character names also clash regardless of case, though the name keeps the case it was made
    // with. The next ones break one rule each: 1 character is too short, 17 are too long, and a
    // space is not allowed.
    EXPECT_EQ(Create(*player, "hero"), UITextKeys::UI_ERROR_CHARACTER_NAME_EXISTED);
    EXPECT_EQ(Create(*player, "H"), UITextKeys::UI_ERROR_CHARACTER_NAME_TOO_SHORT);
    EXPECT_EQ(Create(*player, "AVeryLongHeroName"), UITextKeys::UI_ERROR_CHARACTER_NAME_TOO_LONG);
    EXPECT_EQ(Create(*player, "Her o"), UITextKeys::UI_ERROR_INVALID_CHARACTER_NAME);
    const ResponseCharactersMessage list = Characters(*player);
    ASSERT_EQ(list.characters.size(), 1u);
    const PlayerCharacterDataPtr hero = list.characters[0];
    EXPECT_EQ(hero->CharacterName(), "Hero");
    EXPECT_EQ(hero->Id().size(), 16u);
    EXPECT_EQ(hero->Level(), 1);

    // No map server yet, then the one of the hero's map.
    EXPECT_EQ(Select(*player, hero->Id()).message, UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY);
    EXPECT_EQ(Select(*player, "someone-else").message, UITextKeys::UI_ERROR_CHARACTER_NOT_FOUND);
    // The map server joins for the hero's current map with port 9123, and the same selection that
    // was refused before must now return that port.
    JoinCluster(CentralServerPeerType::MapServer, hero->CurrentMapName(), 9123);
    const ResponseSelectCharacterMessage selected = Select(*player, hero->Id());
    EXPECT_EQ(selected.message, UITextKeys::NONE);
    EXPECT_EQ(selected.networkAddress, "127.0.0.1");
    EXPECT_EQ(selected.networkPort, 9123);
    EXPECT_FALSE(selected.sceneName.empty());

    Answer<ResponseDeleteCharacterMessage> deleted;
    player->RequestDeleteCharacter(hero->Id(), deleted.Callback());
    EXPECT_EQ(Await(deleted).message, UITextKeys::NONE);
    EXPECT_TRUE(database.characters.empty());
}

TEST_F(CentralServer, WarnsOnceAtStartWhereLoginsCrossTheNetworkUnencrypted) {
    const struct {
        const char* bindAddress;
        bool useWebSocket;
        /// What the warning says of the transport; nothing when there is none.
        const char* warning;
    } cases[] = {
        {"0.0.0.0", false, "over UDP at 0.0.0.0"},
        {"", false, "over UDP at every address of this machine"},
        {"0.0.0.0", true, "over plain web sockets at 0.0.0.0"},
        {"127.0.0.1", false, nullptr},
        {"127.0.0.1", true, nullptr},
    };
    for (const auto& [bindAddress, useWebSocket, warning] : cases) {
        SCOPED_TRACE(bindAddress);
        // Discards what was logged before this case, so the count below belongs to this server
        // alone.
        TakeWarnings();
        auto* server = Engine::World::Create("Central")->AddComponent<CentralNetworkManager>();
        server->bindAddress = bindAddress;
        server->useWebSocket = useWebSocket;
        // Port 0 lets the system pick a free port, which the client reads back below, so the cases
        // cannot collide with each other or with the fixture's server.
        server->networkPort = 0;
        server->clusterServerPort = 0;
        server->clusterConnectKey = CLUSTER_KEY;
        server->SetDatabaseClient(&database);
        ASSERT_TRUE(server->StartServer());
        // A player who comes and logs in is no reason to say it again.
        auto* player = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
        // The client has to speak the server's transport, or it would never connect.
        player->useWebSocket = useWebSocket;
        ASSERT_TRUE(player->StartClient("127.0.0.1", server->Server().Port()));
        ASSERT_TRUE(Eventually([&] { return player->IsClientConnected(); }));
        EXPECT_EQ(LogIn(*player, "nobody", "secret").message, UITextKeys::UI_ERROR_INVALID_USERNAME_OR_PASSWORD);
        Step(5);
        const std::vector<std::string> warnings = TakeWarnings();
        if (warning) {
            // Once, beside the failed login's own line.
            EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("unencrypted")).Times(1));
            EXPECT_THAT(warnings, testing::Contains(testing::AllOf(
                                      testing::HasSubstr("Passwords cross the network unencrypted"),
                                      testing::HasSubstr(warning), testing::HasSubstr("Set webSocketSecure"))));
        } else {
            EXPECT_THAT(warnings, testing::Each(testing::Not(testing::HasSubstr("unencrypted"))));
        }
        // Both go before the next case starts, and the step lets their destruction take effect.
        Engine::Destroy(&player->Owner());
        Engine::Destroy(&server->Owner());
        Step();
    }
}

TEST_F(CentralServer, AStoreThatCannotWriteIsAServerErrorNotATakenName) {
    CentralNetworkManager* player = Connect();
    ASSERT_EQ(Register(*player, "alice", "secret"), UITextKeys::NONE);
    ASSERT_EQ(LogIn(*player, "alice", "secret").message, UITextKeys::NONE);
    // Set only after the login, which has a token to store. From here writes fail while reads
    // still work, so the server can see that "bob" is free and must not blame the name.
    database.isStoringDown = true;
    EXPECT_EQ(Register(*player, "bob", "secret"), UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
    EXPECT_EQ(Create(*player, "Hero"), UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
}

TEST_F(CentralServer, ANewAccountOrCharacterWhoseAnswerWasLostIsToldAsMadeAndIsMadeOnce) {
    CentralNetworkManager* player = Connect();
    // One write is carried out but its answer is lost. The server has to find out that the account
    // is the one it just asked for, and report success instead of a taken name.
    database.lostAnswers = 1;
    EXPECT_EQ(Register(*player, "alice", "secret"), UITextKeys::NONE);
    ASSERT_EQ(LogIn(*player, "alice", "secret").message, UITextKeys::NONE);
    database.lostAnswers = 1;
    EXPECT_EQ(Create(*player, "Hero"), UITextKeys::NONE);
    // Exactly one character: trying again after the lost answer must not make a second Hero.
    EXPECT_EQ(database.characters.size(), 1u);
    // While no answer tells, the name is not called taken: it may be the player's own.
    database.lostAnswers = CentralNetworkManager::UNKNOWN_WRITE_TRIES;
    EXPECT_EQ(Register(*player, "bob", "secret"), UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    // The earlier attempt did make the account, though its answer never came through. With answers
    // back, a different password shows that the name belongs to an existing account.
    EXPECT_EQ(Register(*player, "bob", "other"), UITextKeys::UI_ERROR_USERNAME_EXISTED);
}

TEST_F(CentralServer, ACharacterGoesBackToItsOwnMapAndWaitsForItsServer) {
    CentralNetworkManager* player = Connect();
    ASSERT_EQ(Register(*player, "alice", "secret"), UITextKeys::NONE);
    ASSERT_EQ(LogIn(*player, "alice", "secret").message, UITextKeys::NONE);
    ASSERT_EQ(Create(*player, "Hero"), UITextKeys::NONE);
    // This points at the stored record itself, so changing the map names through it changes what
    // the server reads at the next selection.
    const PlayerCharacterDataPtr hero = database.characters.begin()->second;
    hero->SetCurrentMapName(MapIdOf("vale"));
    hero->SetRespawnMapName(MapIdOf("hollow"));
    // Only the respawn map's server is up, so a server that fell back too eagerly would answer
    // with port 9200 here.
    JoinCluster(CentralServerPeerType::MapServer, MapIdOf("hollow"), 9200);
    // Its own map's server is away: it is waited for, and the character is not moved to another map.
    EXPECT_EQ(Select(*player, hero->Id()).message, UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY);
    JoinCluster(CentralServerPeerType::MapServer, MapIdOf("vale"), 9201);
    EXPECT_EQ(Select(*player, hero->Id()).networkPort, 9201);
    // A map that the game no longer has gives way to the respawn map.
    hero->SetCurrentMapName("gone");
    EXPECT_EQ(Select(*player, hero->Id()).networkPort, 9200);
}

TEST_F(CentralServer, RegistrationHoldsToItsRules) {
    central->requireEmail = true;
    database.accounts["taken"] = {.userId = "u-taken", .password = "pw", .email = "taken@example.com"};
    CentralNetworkManager* player = Connect();
    // Each row but the last breaks a single rule, so the expected code has one possible cause.
    // "bob" can be used again and again because a refused registration must leave nothing behind;
    // the last row would fail otherwise.
    const struct {
        std::string name, password, email;
        UITextKeys expected;
    } cases[] = {
        {"a", "secret", "a@example.com", UITextKeys::UI_ERROR_USERNAME_TOO_SHORT},
        {std::string(25, 'a'), "secret", "a@example.com", UITextKeys::UI_ERROR_USERNAME_TOO_LONG},
        {"bad-name", "secret", "a@example.com", UITextKeys::UI_ERROR_INVALID_USERNAME},
        {"bob", "x", "a@example.com", UITextKeys::UI_ERROR_PASSWORD_TOO_SHORT},
        {"bob", "secret", "", UITextKeys::UI_ERROR_INVALID_EMAIL},
        {"bob", "secret", "bob@example.com.", UITextKeys::UI_ERROR_INVALID_EMAIL},
        {"bob", "secret", "Taken@example.com", UITextKeys::UI_ERROR_EMAIL_ALREADY_IN_USE},
        {"bob", "secret", "bob@example.com", UITextKeys::NONE},
    };
    for (const auto& [name, password, email, expected] : cases) {
        EXPECT_EQ(Register(*player, name, password, email), expected) << name << " " << email;
    }
    // Turning the default login off closes both doors, even for bob, who registered a moment ago
    // and gives the right password.
    central->disableDefaultLogin = true;
    EXPECT_EQ(Register(*player, "carol", "secret", "carol@example.com"), UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    EXPECT_EQ(LogIn(*player, "bob", "secret").message, UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
}

TEST_F(CentralServer, BannedAndUnverifiedAccountsStayOut) {
    // The ban ends an hour from now, and the refusal must carry that same time so the client can
    // show it.
    database.accounts["ban"] = {.userId = "u-ban", .password = "pw", .unbanTime = Engine::Time::UnixSeconds() + 3600};
    database.accounts["new"] = {.userId = "u-new", .password = "pw", .isVerified = false};
    central->requireEmailVerification = true;
    CentralNetworkManager* player = Connect();
    const ResponseUserLoginMessage banned = LogIn(*player, "ban", "pw");
    EXPECT_EQ(banned.message, UITextKeys::UI_ERROR_USER_BANNED);
    EXPECT_EQ(banned.unbanTime, database.accounts["ban"].unbanTime);
    EXPECT_EQ(LogIn(*player, "new", "pw").message, UITextKeys::UI_ERROR_EMAIL_NOT_VERIFIED);
    // The same login that was just refused as unverified now reports the outage: without an answer
    // from the database the server may not pass judgement on the account.
    database.isDown = true;
    EXPECT_EQ(LogIn(*player, "new", "pw").message, UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
}

TEST_F(CentralServer, ASecondLoginPutsOutTheFirstSessionAndGetsIn) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    CentralNetworkManager* first = Connect();
    std::optional<UITextKeys> reason;
    // Added before the login, so the reason cannot arrive unnoticed.
    first->onClientDisconnected.Add(
        [&](Engine::DisconnectReason, Engine::SocketError, UITextKeys message) { reason = message; });
    const ResponseUserLoginMessage firstLogin = LogIn(*first, "alice", "pw");
    ASSERT_EQ(firstLogin.message, UITextKeys::NONE);

    CentralNetworkManager* second = Connect();
    // Taken before the second login is sent, so the gap measured below covers the login as well.
    // The first connection must stay open for at least 0.3 seconds, which gives the reason time to
    // reach it before the drop.
    const double loggedInAt = Engine::Time::Steady();
    const ResponseUserLoginMessage login = LogIn(*second, "alice", "pw");
    EXPECT_EQ(login.message, UITextKeys::NONE);
    // The server's own record and the database must agree on the new token, or the second player
    // could not be validated later.
    EXPECT_EQ(central->FindUserPeer("u-alice")->accessToken, login.accessToken);
    EXPECT_EQ(database.accounts["alice"].accessToken, login.accessToken);
    // Told why, and only then dropped.
    ASSERT_TRUE(Eventually([&] { return reason.has_value(); }));
    EXPECT_EQ(*reason, UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);
    EXPECT_GE(Engine::Time::Steady() - loggedInAt, 0.3);
    // The second session replaces the first under the same user id, so the account counts once.
    EXPECT_EQ(central->UserPeerCount(), 1);

    // The first comes back with the token that the second login replaced, and is told again why it is out; a stale
    // token of an account that nobody else took is merely invalid.
    CentralNetworkManager* back = Connect();
    EXPECT_EQ(Validate(*back, "u-alice", firstLogin.accessToken).message,
              UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);
    // Bob has a token but was never put out by another login, which is what separates the two
    // refusals: the same kind of wrong token gives a different code.
    database.accounts["bob"] = {.userId = "u-bob", .password = "pw", .accessToken = "bob's"};
    EXPECT_EQ(Validate(*back, "u-bob", "stale").message, UITextKeys::UI_ERROR_INVALID_USER_TOKEN);
    // The two refused tokens do no harm to the connection: with the current token it is let in.
    EXPECT_EQ(Validate(*back, "u-alice", login.accessToken).message, UITextKeys::NONE);
}

TEST_F(CentralServer, RegistrationsLoginsFailedLoginsAndKicksAreOneLineEachWithNameAndAddressButNoPassword) {
    std::vector<std::string> lines;
    // Declared after lines and therefore destroyed before it, so no late entry is pushed into a
    // vector that is gone. Entries with other tags are left out, since the counts below are exact.
    const Engine::Log::Listener listener([&](const Engine::Log::Entry& entry) {
        if (entry.tag == CentralNetworkManager::LogTag) {
            lines.push_back(entry.message);
        }
    });
    // Counts lines that contain the words, not occurrences. The words searched for stop at the
    // colon after the address, because the port behind it differs from run to run.
    const auto count = [&](const std::string& words) {
        return std::ranges::count_if(lines, [&](const std::string& line) { return line.find(words) != line.npos; });
    };
    CentralNetworkManager* first = Connect();
    ASSERT_EQ(Register(*first, "carol", "hunter22"), UITextKeys::NONE);
    EXPECT_EQ(LogIn(*first, "carol", "guess99").message, UITextKeys::UI_ERROR_INVALID_USERNAME_OR_PASSWORD);
    EXPECT_EQ(LogIn(*first, "car\nol", "guess99").message, UITextKeys::UI_ERROR_INVALID_USERNAME_OR_PASSWORD);
    ASSERT_EQ(LogIn(*first, "carol", "hunter22").message, UITextKeys::NONE);
    CentralNetworkManager* second = Connect();
    ASSERT_EQ(LogIn(*second, "carol", "hunter22").message, UITextKeys::NONE);

    EXPECT_EQ(count("\"carol\" registered from 127.0.0.1:"), 1) << testing::PrintToString(lines);
    EXPECT_EQ(count("A login as \"carol\" from 127.0.0.1:"), 1) << testing::PrintToString(lines);
    // A name is written as one line whatever it holds.
    EXPECT_EQ(count("A login as \"car\\nol\" from 127.0.0.1:"), 1) << testing::PrintToString(lines);
    // Two lines, one for each of the two connections that got in; the second login is also what
    // puts the first out and causes the single kick line below.
    EXPECT_EQ(count("\"carol\" logged in from 127.0.0.1:"), 2) << testing::PrintToString(lines);
    EXPECT_EQ(count(" (UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER: Your account was logged in by other)"), 1)
        << testing::PrintToString(lines);
    EXPECT_EQ(count("Put out 127.0.0.1:"), 1) << testing::PrintToString(lines);
    // Neither the right password nor the guessed one may appear, in successful or failed lines
    // alike.
    EXPECT_EQ(count("hunter22") + count("guess99"), 0) << testing::PrintToString(lines);
}

TEST_F(CentralServer, TheTokenOutlivesTheConnectionWhileAMapHoldsTheUser) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    CentralNetworkManager* player = Connect();
    const ResponseUserLoginMessage login = LogIn(*player, "alice", "pw");
    ASSERT_EQ(login.message, UITextKeys::NONE);
    ASSERT_EQ(Create(*player, "Hero"), UITextKeys::NONE);
    const std::string heroId = database.characters.begin()->first;

    // The client enters the map and closes the central connection; the map reports the user.
    ScriptedAppServer* map = JoinCluster(CentralServerPeerType::MapServer, MapIdOf("vale"));
    map->cluster.Send(MMOMessageTypes::UpdateMapUser,
                      UpdateUserCharacterMessage{.type = UpdateUserCharacterMessage::UpdateType::Add,
                                                 .character = {.id = heroId, .userId = "u-alice"}});
    player->StopClient();
    // The report and the closed connection reach the server over different connections in no fixed
    // order, so both are waited for before the token is checked.
    ASSERT_TRUE(Eventually([&] { return central->UserPeerCount() == 0 && central->MapContainsUser("u-alice"); }));
    EXPECT_EQ(database.accounts["alice"].accessToken, login.accessToken);

    // Back from the map, it returns with its token, which stays what it was.
    CentralNetworkManager* back = Connect();
    const ResponseValidateAccessTokenMessage validated = Validate(*back, "u-alice", login.accessToken);
    EXPECT_EQ(validated.message, UITextKeys::NONE);
    EXPECT_EQ(validated.accessToken, login.accessToken);
    EXPECT_EQ(Validate(*back, "u-alice", "forged").message, UITextKeys::UI_ERROR_INVALID_USER_TOKEN);
    // A map that does not let its player in play go keeps the character from being chosen again.
    central->mapReleaseWaitSeconds = 1;
    EXPECT_EQ(Select(*back, heroId).message, UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER);
    // Raised again for the login further down, which has to be still waiting after a full second.
    // With the limit left at 1 it could give up before the map answers.
    central->mapReleaseWaitSeconds = 20;
    // Kicks received so far. The count is kept so that the kick caused by the later login can be
    // told from the one caused by this selection.
    const auto lingerEnds = map->ReceivedOf<KickUserMessage>(MMOMessageTypes::KickUser);
    ASSERT_FALSE(lingerEnds.empty());
    EXPECT_EQ(lingerEnds.front().message, UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER);
    Answer<ResponseDeleteCharacterMessage> deleted;
    back->RequestDeleteCharacter(heroId, deleted.Callback());
    // Deleting is refused as well while the map holds the character, as the map could still save
    // it.
    EXPECT_EQ(Await(deleted).message, UITextKeys::UI_ERROR_NOT_ALLOWED);

    // A login elsewhere asks the map to let the user go, and waits for it.
    CentralNetworkManager* other = Connect();
    // Kept open instead of awaited: the answer may come only after the map reports the user's
    // removal, which this test sends itself.
    Answer<ResponseUserLoginMessage> waiting;
    other->RequestUserLogin("alice", "pw", waiting.Callback());
    ASSERT_TRUE(Eventually(
        [&] { return map->ReceivedOf<KickUserMessage>(MMOMessageTypes::KickUser).size() > lingerEnds.size(); }));
    const KickUserMessage kick = map->ReceivedOf<KickUserMessage>(MMOMessageTypes::KickUser).back();
    EXPECT_EQ(kick.userId, "u-alice");
    EXPECT_EQ(kick.message, UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);
    StepSeconds(1);
    // The map has been asked but has not let go, so after a second there is still no answer,
    // neither success nor refusal.
    EXPECT_FALSE(waiting.code.has_value());
    // Meanwhile a third login of the account is refused rather than let race the one that waits.
    CentralNetworkManager* third = Connect();
    EXPECT_EQ(LogIn(*third, "alice", "pw").message, UITextKeys::UI_ERROR_ALREADY_LOGGED_IN);

    // The map lets the user go, the session that came back has been ended too, and the login that waited gets in.
    map->cluster.Send(MMOMessageTypes::UpdateMapUser,
                      UpdateUserCharacterMessage{.type = UpdateUserCharacterMessage::UpdateType::Remove,
                                                 .character = {.id = heroId, .userId = "u-alice"}});
    EXPECT_EQ(Await(waiting).message, UITextKeys::NONE);
    // The token is replaced only for the login that waited; the refused third one must leave no
    // trace in the account.
    EXPECT_EQ(database.accounts["alice"].accessToken, waiting.response.accessToken);
    // Both the map's hold and the session that came back with the old token must be gone, so that
    // a single session is left.
    ASSERT_TRUE(Eventually([&] { return !central->MapContainsUser("u-alice") && !back->IsClientConnected(); }));

    // Logging out ends the token.
    Answer<Engine::EmptyMessage> loggedOut;
    other->RequestUserLogout(loggedOut.Callback());
    Await(loggedOut);
    EXPECT_EQ(*loggedOut.code, AckResponseCode::Success);
    EXPECT_EQ(database.accounts["alice"].accessToken, "");
}

TEST_F(CentralServer, ACharacterChosenAgainRightAfterLeavingIsLetGoByItsMapAndChosen) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    CentralNetworkManager* player = Connect();
    ASSERT_EQ(LogIn(*player, "alice", "pw").message, UITextKeys::NONE);
    ASSERT_EQ(Create(*player, "Hero"), UITextKeys::NONE);
    const std::string heroId = database.characters.begin()->first;
    ScriptedAppServer* map = JoinCluster(CentralServerPeerType::MapServer, MapIdOf("vale"));
    // The player has just left the map, where the character still lingers.
    map->cluster.Send(MMOMessageTypes::UpdateMapUser,
                      UpdateUserCharacterMessage{.type = UpdateUserCharacterMessage::UpdateType::Add,
                                                 .character = {.id = heroId, .userId = "u-alice"}});
    ASSERT_TRUE(Eventually([&] { return central->MapContainsUser("u-alice"); }));

    Answer<ResponseSelectCharacterMessage> selected;
    // Sent without awaiting, because the selection cannot finish until the map answers the kick
    // that it sets off.
    player->RequestSelectCharacter(heroId, selected.Callback());
    ASSERT_TRUE(Eventually([&] { return !map->ReceivedOf<KickUserMessage>(MMOMessageTypes::KickUser).empty(); }));
    const KickUserMessage kick = map->ReceivedOf<KickUserMessage>(MMOMessageTypes::KickUser).front();
    EXPECT_EQ(kick.userId, "u-alice");
    EXPECT_EQ(kick.message, UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER);
    // Asking the map is not enough: the character may not be handed out while the map could still
    // be saving it.
    EXPECT_FALSE(selected.code.has_value());

    // Its last save done, the map lets it go, and the selection goes on to that map.
    map->cluster.Send(MMOMessageTypes::UpdateMapUser,
                      UpdateUserCharacterMessage{.type = UpdateUserCharacterMessage::UpdateType::Remove,
                                                 .character = {.id = heroId, .userId = "u-alice"}});
    EXPECT_EQ(Await(selected).message, UITextKeys::NONE);
    // The map joined without naming a port, so this is the one JoinCluster gives by default; it
    // shows that the selection leads back to the same map server.
    EXPECT_EQ(selected.response.networkPort, 9100);
}

TEST_F(CentralServer, ALoginForAnAccountThatItsMapDoesNotLetGoInTimeIsRefusedAndChangesNothing) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw", .accessToken = "held"};
    ScriptedAppServer* map = JoinCluster(CentralServerPeerType::MapServer, MapIdOf("vale"));
    // No character "hero" is stored; the map's report of the user is enough to make the account
    // count as held.
    map->cluster.Send(MMOMessageTypes::UpdateMapUser,
                      UpdateUserCharacterMessage{.type = UpdateUserCharacterMessage::UpdateType::Add,
                                                 .character = {.id = "hero", .userId = "u-alice"}});
    ASSERT_TRUE(Eventually([&] { return central->MapContainsUser("u-alice"); }));
    // Shortened so that the login gives up soon, as this map never answers its kick.
    central->mapReleaseWaitSeconds = 1;

    CentralNetworkManager* player = Connect();
    EXPECT_EQ(LogIn(*player, "alice", "pw").message, UITextKeys::UI_ERROR_ALREADY_LOGGED_IN);
    EXPECT_EQ(map->ReceivedOf<KickUserMessage>(MMOMessageTypes::KickUser).size(), 1u);
    // The right password alone changes nothing: no session is recorded and the old token stays
    // valid for the player who is still on the map.
    EXPECT_FALSE(central->FindUserPeer("u-alice"));
    EXPECT_EQ(database.accounts["alice"].accessToken, "held");
}

/// The seconds that a refused login was told to wait.
int64_t WaitOf(const ResponseUserLoginMessage& login) {
    // A throttled login reuses unbanTime for the Unix time at which the wait ends. Both clocks
    // count whole seconds, so an end of 1030 read at 1001 gives 29, which is why the tests accept
    // one second less than the full wait.
    return login.unbanTime - Engine::Time::UnixSeconds();
}

// Returns the matching lines in their original order, or an empty list when there are none.
std::vector<std::string> Containing(const std::vector<std::string>& lines, std::string_view words) {
    std::vector<std::string> found;
    std::ranges::copy_if(lines, std::back_inserter(found),
                         [words](const std::string& line) { return line.find(words) != std::string::npos; });
    return found;
}

TEST_F(CentralServer, FailedLoginsMakeTheGuesserWaitUnheardAndLetTheOwnerInFromElsewhere) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    database.accounts["bob"] = {.userId = "u-bob", .password = "pw"};
    CentralNetworkManager* guesser = Connect();
    // Uses up the failures allowed for this name from this address. Each of them is still heard
    // and gets the ordinary answer, including the last.
    for (int i = 0; i < CentralNetworkManager::MAX_LOGIN_FAILURES; ++i) {
        EXPECT_EQ(LogIn(*guesser, "alice", "guess").message, UITextKeys::UI_ERROR_INVALID_USERNAME_OR_PASSWORD);
    }
    const int checks = database.passwordChecks;
    TakeWarnings();

    // Fifty more from the same address, on new connections too and with the right password among them: each is told
    // to wait, none is heard, and one line tells of them.
    for (int i = 0; i < 50; ++i) {
        // Attempts 0, 10, 20, 30 and 40 open a new connection, so reconnecting must not reset the
        // count. Writing the name as "ALICE" must not escape it either, and attempt 25 shows that
        // even the right password is not tried.
        CentralNetworkManager* again = i % 10 == 0 ? Connect() : guesser;
        const ResponseUserLoginMessage refused = LogIn(*again, "ALICE", i == 25 ? "pw" : "guess");
        ASSERT_EQ(refused.message, UITextKeys::UI_ERROR_TOO_MANY_LOGIN_FAILURES) << i;
        // The wait stays at about 30 seconds throughout, so refused attempts do not lengthen it.
        EXPECT_THAT(WaitOf(refused), testing::AllOf(testing::Ge(29), testing::Le(30)));
    }
    // Unheard means that the password was never compared: fifty refusals cost the database no
    // check.
    EXPECT_EQ(database.passwordChecks, checks);
    const std::vector<std::string> refusals = Containing(TakeWarnings(), "refused unheard");
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_THAT(refusals[0], testing::HasSubstr("from 127.0.0.1:"));

    // The owner from another address is in at once, and the guesser's own account from its address too.
    CentralNetworkManager* owner = Engine::World::Create("Owner")->AddComponent<CentralNetworkManager>();
    // Binding the client's socket to another loopback address makes the server see a different
    // origin, so the same name can be tried from a place that has not failed.
    owner->Client().bindAddress = "127.0.0.2";
    ASSERT_TRUE(owner->StartClient("127.0.0.1", CentralPort()));
    ASSERT_TRUE(Eventually([&] { return owner->IsClientConnected(); }));
    EXPECT_EQ(LogIn(*owner, "Alice", "pw").message, UITextKeys::NONE);
    // Here the address is the one that failed and the name is new. Together with the owner's login
    // this shows that the wait belongs to the pair of name and address.
    EXPECT_EQ(LogIn(*guesser, "bob", "pw").message, UITextKeys::NONE);
}

TEST_F(CentralServer, EachFailureAfterAWaitDoublesItUntilTheOwnerGetsIn) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    CentralNetworkManager* player = Connect();
    for (int i = 0; i < CentralNetworkManager::MAX_LOGIN_FAILURES; ++i) {
        LogIn(*player, "alice", "guess");
    }
    // One second beyond the wait, so rounding to whole seconds cannot leave it still running.
    StepSeconds(CentralNetworkManager::FIRST_LOGIN_WAIT_SECONDS + 1);
    player = Connect();
    // This guess is heard again, and a single failure is now enough to start the next wait, twice
    // as long: 30 seconds become 60. The right password sent after it is therefore refused
    // unheard.
    EXPECT_EQ(LogIn(*player, "alice", "guess").message, UITextKeys::UI_ERROR_INVALID_USERNAME_OR_PASSWORD);
    const ResponseUserLoginMessage longer = LogIn(*player, "alice", "pw");
    EXPECT_EQ(longer.message, UITextKeys::UI_ERROR_TOO_MANY_LOGIN_FAILURES);
    EXPECT_THAT(WaitOf(longer), testing::AllOf(testing::Ge(59), testing::Le(60)));

    // Once the owner is in from there, the name's failures from there are forgotten.
    StepSeconds(2 * CentralNetworkManager::FIRST_LOGIN_WAIT_SECONDS + 1);
    player = Connect();
    EXPECT_EQ(LogIn(*player, "alice", "pw").message, UITextKeys::NONE);
    CentralNetworkManager* next = Connect();
    // The full allowance is back: every guess is heard. Had the earlier failures been kept, the
    // first one would have started another wait and the second would be refused.
    for (int i = 0; i < CentralNetworkManager::MAX_LOGIN_FAILURES; ++i) {
        EXPECT_EQ(LogIn(*next, "alice", "guess").message, UITextKeys::UI_ERROR_INVALID_USERNAME_OR_PASSWORD);
    }
}

TEST_F(CentralServer, AnAddressThatFailsUnderManyNamesWaitsUnderEveryName) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    CentralNetworkManager* sprayer = Connect();
    for (int i = 0; i < CentralNetworkManager::MAX_ADDRESS_LOGIN_FAILURES; ++i) {
        // Two failures for each name, as i / 2 gives name0, name0, name1, name1 and so on. That
        // stays below the limit of a single name, so only the count for the address can grow.
        const std::string name = fmt::format("name{}", i / 2);
        EXPECT_EQ(LogIn(*sprayer, name, "guess").message, UITextKeys::UI_ERROR_INVALID_USERNAME_OR_PASSWORD) << i;
    }
    // Alice has not failed once and the password is right, so the refusal can come only from the
    // address.
    EXPECT_EQ(LogIn(*sprayer, "alice", "pw").message, UITextKeys::UI_ERROR_TOO_MANY_LOGIN_FAILURES);
}

TEST_F(CentralServer, ARequestWhileAnotherIsWorkedOnIsRefused) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    CentralNetworkManager* player = Connect();
    Answer<ResponseUserLoginMessage> first;
    Answer<ResponseUserLoginMessage> second;
    player->RequestUserLogin("alice", "pw", first.Callback());
    // Sent at once, before the first has been answered, so the server meets it while still at work
    // on that login. The second is refused without disturbing the first.
    player->RequestUserLogin("alice", "pw", second.Callback());
    EXPECT_EQ(Await(first).message, UITextKeys::NONE);
    EXPECT_EQ(Await(second).message, UITextKeys::UI_ERROR_NOT_ALLOWED);
    EXPECT_EQ(*second.code, AckResponseCode::Error);
}

TEST_F(CentralServer, AClientRunsEveryRegistrationHookAndCleansOnlyWhenItIsNoServer) {
    std::vector<std::string> hooks;
    for (const char* hook : {"RegisterClientMessages", "RegisterServerMessages", "RegisterMessages", "Clean"}) {
        // The callback takes hook by value, since the loop variable is gone when it runs, and
        // hooks by reference, since the test reads it afterwards.
        DevExtUtils::AddInstanceMethod(hook, [&hooks, hook](CentralNetworkManager&) { hooks.emplace_back(hook); });
    }
    // The registered methods are global and refer to this test's vector, so they must be removed
    // even when a failed ASSERT leaves the test early.
    const Engine::ScopeExit tidy([] { DevExtUtils::Reset(); });

    CentralNetworkManager* player = Connect();
    EXPECT_THAT(hooks, testing::ElementsAre("RegisterClientMessages", "RegisterServerMessages", "RegisterMessages"));
    // Not a server: a kick does nothing, and it knows no users.
    player->KickClient(0, UITextKeys::UI_ERROR_KICKED_FROM_SERVER);
    // Longer than the delay after which a server drops a kicked connection, so a kick that did
    // work would show by now.
    StepSeconds(0.6);
    EXPECT_TRUE(player->IsClientConnected());
    CentralUserPeerInfo removed;
    EXPECT_FALSE(player->RemoveUserPeerByUserId("anyone", removed));
    EXPECT_FALSE(player->MapContainsUser("anyone"));
    bool stopped = false;
    player->onClientStopped.Add([&] { stopped = true; });
    player->StopClient();
    EXPECT_TRUE(stopped);
    // Stopping the client runs the clean hook once, because nothing else is running on this
    // manager.
    EXPECT_EQ(std::ranges::count(hooks, "Clean"), 1);

    // A host's client stops, and its server goes on: no clean.
    auto* host = Engine::World::Create("Host")->AddComponent<CentralNetworkManager>();
    host->networkPort = 0;
    host->clusterServerPort = 0;
    host->clusterConnectKey = CLUSTER_KEY;
    // A host is server and client in one manager, so stopping the client half must leave what the
    // server half still uses.
    ASSERT_TRUE(host->StartHost());
    StepSeconds(0.2);
    host->StopClient();
    EXPECT_TRUE(host->IsServer());
    // Still the one clean from the player above; the host's stopped client has added none.
    EXPECT_EQ(std::ranges::count(hooks, "Clean"), 1);
}

} // namespace
} // namespace Orvane::MMO::Testing
