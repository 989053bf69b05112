#include "MapCluster.h"

#include "engine/base/ScopeExit.h"
#include "engine/net/transport/UdpPortProbe.h"
#include "gamedata/items/WarpToMapItem.h"
#include "mmo/database/store/DatabaseStore.h"
#include "records/rules/CharacterLookups.h"
#include "records/rules/ItemStacks.h"
#include "records/rules/Payment.h"
#include "support/ServerProcess.h"

#include <mutex>

namespace Orvane::MMO::Testing {
namespace {

TEST_F(MapCluster, APlayerEntersAMapServerWithTheLoginOfTheCentralServerAndFindsTheCharacterAfterARestart) {
    StartAll();
    CentralNetworkManager* player = Connect();
    ASSERT_EQ(CentralFixture::Register(*player, "alice", "secret"), UITextKeys::NONE);
    ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "alice", "secret");
    ASSERT_EQ(login.message, UITextKeys::NONE);
    ASSERT_EQ(CentralFixture::Create(*player, "Hero"), UITextKeys::NONE);
    const ResponseCharactersMessage list = CentralFixture::Characters(*player);
    ASSERT_EQ(list.characters.size(), 1u);
    const PlayerCharacterDataPtr hero = list.characters[0];
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, hero->Id());
    ASSERT_EQ(selected.message, UITextKeys::NONE);
    EXPECT_EQ(selected.sceneName, hero->CurrentMapName());

    // A made-up token gets no further than the door.
    MapVisit forger;
    forger.Enter(selected.networkAddress, selected.networkPort,
                 {.userId = login.userId, .userToken = "not-the-token", .selectedCharacterId = hero->Id()});
    EXPECT_EQ(forger.entered, AckResponseCode::Error);

    MapVisit visit;
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = hero->Id()};
    visit.Enter(selected.networkAddress, selected.networkPort, own);
    EXPECT_EQ(visit.entered, AckResponseCode::Success);
    EXPECT_EQ(visit.ready, AckResponseCode::Success);
    // The same user a second time, while the first plays.
    MapVisit twin;
    twin.Enter(selected.networkAddress, selected.networkPort, own);
    EXPECT_EQ(twin.ready, AckResponseCode::Error);

    // Leaving keeps the login, and a return waits for the character's last save.
    visit.Leave();
    const auto left = std::chrono::steady_clock::now();
    EXPECT_EQ(CentralFixture::Validate(*player, login.userId, login.accessToken).message, UITextKeys::NONE);
    MapVisit back;
    back.Enter(selected.networkAddress, selected.networkPort, own);
    EXPECT_EQ(back.ready, AckResponseCode::Success);
    // Not before the character that stayed behind for a while had gone.
    EXPECT_GE(std::chrono::steady_clock::now() - left, std::chrono::milliseconds(4500));
    back.Leave();

    // Every process again, on the same databases.
    Engine::Destroy(&player->Owner());
    Step();
    StopAll();
    StartAll();
    player = Connect();
    login = CentralFixture::LogIn(*player, "alice", "secret");
    ASSERT_EQ(login.message, UITextKeys::NONE);
    const ResponseCharactersMessage again = CentralFixture::Characters(*player);
    ASSERT_EQ(again.characters.size(), 1u);
    EXPECT_EQ(again.characters[0]->Id(), hero->Id());
    EXPECT_EQ(again.characters[0]->CharacterName(), "Hero");
    EXPECT_EQ(again.characters[0]->CurrentMapName(), hero->CurrentMapName());
    const ResponseSelectCharacterMessage reselected = SelectWhenServed(*player, hero->Id());
    ASSERT_EQ(reselected.message, UITextKeys::NONE);
    MapVisit returning;
    returning.Enter(reselected.networkAddress, reselected.networkPort,
                    {.userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = hero->Id()});
    EXPECT_EQ(returning.ready, AckResponseCode::Success);
}

TEST_F(MapCluster, ACharacterWarpsToAnotherMapServerHearsAWhisperFromTheFirstAndKeepsItsPlaceAndGoldAfterARestart) {
    StartAll("hollow");
    CentralNetworkManager* player = Connect();
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    ASSERT_EQ(CentralFixture::Register(*player, "bob", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "bob", "secret");
    ASSERT_EQ(CentralFixture::Create(*player, "Walker"), UITextKeys::NONE);
    const PlayerCharacterDataPtr walker = CentralFixture::Characters(*player).characters.at(0);
    ASSERT_EQ(walker->CurrentMapName(), CentralFixture::MapIdOf("vale"));
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, walker->Id());
    ASSERT_EQ(selected.networkPort, base + 8);

    MapVisit visit;
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = walker->Id()};
    visit.Enter(selected.networkAddress, selected.networkPort, own);
    ASSERT_EQ(visit.ready, AckResponseCode::Success);
    auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(
        vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(login.userId));
    ASSERT_TRUE(entity);
    const int32_t gold = entity->Gold() + 123;
    entity->SetGold(gold);

    // A warp refused says why in the log: to a map that the game lacks, and again while the first is on its way.
    std::vector<std::string> said;
    const Engine::Log::Listener listener([&](const Engine::Log::Entry& entry) {
        if (entry.message.find("warp") != std::string::npos) {
            said.push_back(entry.message);
        }
    });
    vale->WarpCharacter(entity, "nowhere", {}, false, {});
    const std::string named = "character \"Walker\" (" + walker->Id() + ")";
    EXPECT_THAT(said, testing::Contains(testing::HasSubstr(named + ": the game has no map \"nowhere\"")));
    const Vector3 arrival{3, 0, 4};
    ASSERT_TRUE(AwaitServed(*vale, "hollow"));
    vale->WarpCharacter(entity, CentralFixture::MapIdOf("hollow"), arrival, false, {});
    vale->WarpCharacter(entity, CentralFixture::MapIdOf("hollow"), arrival, false, {});
    EXPECT_THAT(said, testing::Contains(testing::HasSubstr(named + " to map \"" + CentralFixture::MapIdOf("hollow") +
                                                           "\": it warps already")));
    // Once its place on the other map is being saved, nothing more of it is stored here.
    const auto deposit = visit.Send(GameNetworkingConsts::DepositUserGold, RequestDepositUserGoldMessage{.gold = 23});
    ASSERT_TRUE(visit.AwaitWarp());
    ASSERT_TRUE(visit.PumpUntil([&] { return deposit->has_value(); }));
    EXPECT_EQ(**deposit, UITextKeys::UI_ERROR_CONTENT_NOT_AVAILABLE);
    EXPECT_FALSE(vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(login.userId));
    visit.Leave();
    MapVisit there;
    there.Enter(visit.warp->networkAddress, visit.warp->networkPort, own);
    EXPECT_EQ(there.ready, AckResponseCode::Success);

    // A player on the first map whispers to the one who went on, and both hear it once.
    ASSERT_EQ(CentralFixture::Register(*player, "carol", "secret"), UITextKeys::NONE);
    CentralNetworkManager* other = Connect();
    const ResponseUserLoginMessage carol = CentralFixture::LogIn(*other, "carol", "secret");
    ASSERT_EQ(CentralFixture::Create(*other, "Talker"), UITextKeys::NONE);
    const PlayerCharacterDataPtr talker = CentralFixture::Characters(*other).characters.at(0);
    MapVisit talk;
    talk.Enter(selected.networkAddress, selected.networkPort,
               {.userId = carol.userId, .userToken = carol.accessToken, .selectedCharacterId = talker->Id()});
    ASSERT_EQ(talk.ready, AckResponseCode::Success);
    // The other map hears of the new user before the line can find it.
    StepSeconds(1);
    talk.Say(ChatChannel::Whisper, "Talker", "over the hills", "Walker");
    EXPECT_TRUE(Eventually([&] {
        talk.Pump();
        there.Pump();
        return there.Heard("over the hills") > 0 && talk.Heard("over the hills") > 0;
    }));
    StepSeconds(1);
    talk.Pump();
    there.Pump();
    EXPECT_EQ(there.Heard("over the hills"), 1u);
    EXPECT_EQ(talk.Heard("over the hills"), 1u);
    // A mute given on the first map server silences the player on the other at once, not from the next login.
    EXPECT_EQ(there.Heard("You have been muted."), 0u);
    vale->ServerUserHandlers()->MuteCharacterByName("Walker", 10);
    auto nextLine = std::chrono::steady_clock::now();
    EXPECT_TRUE(Eventually([&] {
        if (std::chrono::steady_clock::now() >= nextLine) {
            there.Say(ChatChannel::Local, "Walker", "still talking");
            nextLine = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        }
        there.Pump();
        return there.Heard("You have been muted.") > 0;
    }));
    // A ban puts its player out at once, and keeps the account out.
    vale->ServerUserHandlers()->BanUserByCharacterName("Talker", 1);
    EXPECT_TRUE(Eventually([&] {
        talk.Pump();
        return !talk.client.IsConnected();
    }));
    MapVisit banned;
    banned.Enter(selected.networkAddress, selected.networkPort,
                 {.userId = carol.userId, .userToken = carol.accessToken, .selectedCharacterId = talker->Id()});
    // The ban comes with the character, which is read as the player gets ready.
    EXPECT_NE(banned.ready, AckResponseCode::Success);
    talk.Leave();
    there.Leave();
    Engine::Destroy(&other->Owner());

    // Every process again: the character is where it went, with its gold.
    // The map here lets its last saves finish before its database client goes.
    vale->StopServer();
    StepSeconds(1);
    Engine::Destroy(&player->Owner());
    Engine::Destroy(&vale->Owner());
    Engine::Destroy(&localDatabase->Owner());
    localDatabase = nullptr;
    Step();
    StopAll();
    StartAll("hollow");
    player = Connect();
    ASSERT_EQ(CentralFixture::LogIn(*player, "bob", "secret").message, UITextKeys::NONE);
    const PlayerCharacterDataPtr saved = CentralFixture::Characters(*player).characters.at(0);
    EXPECT_EQ(saved->CurrentMapName(), CentralFixture::MapIdOf("hollow"));
    EXPECT_EQ(saved->Gold(), gold);
}

TEST_F(MapCluster, APlayerBackWhileALongLingerLastsWaitsForItsEnd) {
    StartAll("hollow");
    CentralNetworkManager* player = Connect();
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    // Longer than an arriving player waits for another map server to let go.
    vale->playerCharacterDespawnMillisecondsDelay = 7000;
    ASSERT_EQ(CentralFixture::Register(*player, "dana", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "dana", "secret");
    ASSERT_EQ(CentralFixture::Create(*player, "Lingerer"), UITextKeys::NONE);
    const PlayerCharacterDataPtr lingerer = CentralFixture::Characters(*player).characters.at(0);
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, lingerer->Id());
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = lingerer->Id()};
    MapVisit visit;
    visit.Enter(selected.networkAddress, selected.networkPort, own);
    ASSERT_EQ(visit.ready, AckResponseCode::Success);

    visit.Leave();
    const auto left = std::chrono::steady_clock::now();
    MapVisit back;
    back.Enter(selected.networkAddress, selected.networkPort, own);
    EXPECT_EQ(back.ready, AckResponseCode::Success);
    EXPECT_GE(std::chrono::steady_clock::now() - left, std::chrono::milliseconds(6500));
    back.Leave();
    vale->StopServer();
    StepSeconds(1);
}

TEST_F(MapCluster, APlayerWhoClosesTheGameAndLogsInAgainAtOnceEntersOnTheFirstTry) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    // Longer than the central server waits for a map server to let a user go.
    vale->playerCharacterDespawnMillisecondsDelay = 60000;
    CentralNetworkManager* player = Connect();
    ASSERT_EQ(CentralFixture::Register(*player, "erin", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "erin", "secret");
    ASSERT_EQ(CentralFixture::Create(*player, "Quitter"), UITextKeys::NONE);
    const PlayerCharacterDataPtr quitter = CentralFixture::Characters(*player).characters.at(0);
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, quitter->Id());
    // The game closes its central connection as it enters the map, and the map connection as it quits.
    player->StopClient();
    MapVisit visit;
    visit.Enter(selected.networkAddress, selected.networkPort,
                {.userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = quitter->Id()});
    ASSERT_EQ(visit.ready, AckResponseCode::Success);
    auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(
        vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(login.userId));
    ASSERT_TRUE(entity);
    // Its last change is kept by the save as the character leaves.
    const int32_t gold = entity->Gold() + 55;
    entity->SetGold(gold);
    visit.Leave();

    // The login puts the account's user out of the map, which ends the character's linger: it is saved and let go,
    // and the answer comes then.
    CentralNetworkManager* again = Connect();
    const ResponseUserLoginMessage relogin = CentralFixture::LogIn(*again, "erin", "secret");
    ASSERT_EQ(relogin.message, UITextKeys::NONE);
    EXPECT_EQ(vale->LingeringCount(), 0u);
    EXPECT_EQ(CentralFixture::Characters(*again).characters.at(0)->Gold(), gold);
    const ResponseSelectCharacterMessage reselected = CentralFixture::Select(*again, quitter->Id());
    ASSERT_EQ(reselected.message, UITextKeys::NONE);
    MapVisit back;
    back.Enter(reselected.networkAddress, reselected.networkPort,
               {.userId = relogin.userId, .userToken = relogin.accessToken, .selectedCharacterId = quitter->Id()});
    EXPECT_EQ(back.ready, AckResponseCode::Success);
    back.Leave();
    vale->StopServer();
    StepSeconds(1);
}

TEST_F(MapCluster, APlayerWhoLeavesTheWorldAndEntersAgainAtOnceIsInWithItsLastSave) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    // Longer than the central server waits for a map server to let a user go.
    vale->playerCharacterDespawnMillisecondsDelay = 60000;
    CentralNetworkManager* player = Connect();
    ASSERT_EQ(CentralFixture::Register(*player, "fern", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "fern", "secret");
    ASSERT_EQ(CentralFixture::Create(*player, "Returner"), UITextKeys::NONE);
    const PlayerCharacterDataPtr returner = CentralFixture::Characters(*player).characters.at(0);
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, returner->Id());
    player->StopClient();
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = returner->Id()};
    MapVisit visit;
    visit.Enter(selected.networkAddress, selected.networkPort, own);
    ASSERT_EQ(visit.ready, AckResponseCode::Success);
    auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(
        vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(login.userId));
    ASSERT_TRUE(entity);
    const int32_t gold = entity->Gold() + 55;
    entity->SetGold(gold);

    // The game leaves the world, goes back to the central server with its token and chooses the character again:
    // the map lets it go with its last save rather than after its linger, and the answer names the map.
    visit.Leave();
    const auto left = std::chrono::steady_clock::now();
    CentralNetworkManager* back = Connect();
    ASSERT_EQ(CentralFixture::Validate(*back, login.userId, login.accessToken).message, UITextKeys::NONE);
    const ResponseSelectCharacterMessage again = CentralFixture::Select(*back, returner->Id());
    ASSERT_EQ(again.message, UITextKeys::NONE);
    EXPECT_LT(std::chrono::steady_clock::now() - left, std::chrono::seconds(2));
    EXPECT_EQ(vale->LingeringCount(), 0u);
    EXPECT_EQ(CentralFixture::Characters(*back).characters.at(0)->Gold(), gold);
    MapVisit entered;
    entered.Enter(again.networkAddress, again.networkPort, own);
    EXPECT_EQ(entered.ready, AckResponseCode::Success);

    // A player in play is not put out by the same ask.
    vale->Cluster().Send(
        MMOMessageTypes::KickUser,
        KickUserMessage{.userId = login.userId, .message = UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER});
    EXPECT_FALSE(
        Eventually([&] { return !vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(login.userId); }, 2));
    entered.Leave();
    vale->StopServer();
    StepSeconds(1);
}

TEST_F(MapCluster, AMapServerThatStopsSavesTheCharactersWhosePlayersHaveGone) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    // Far longer than the test: only the stop ends the linger.
    vale->playerCharacterDespawnMillisecondsDelay = 600000;
    Account gone;
    Open(gone, "gil");
    BasePlayerCharacterEntity* entity = EntityOf(*vale, gone);
    ASSERT_TRUE(entity);
    const std::string characterId = entity->Id();
    const Vector3 place = entity->CurrentPosition() + Vector3{1.5f, 0, -2};
    entity->SetCurrentPosition(place);
    gone.visit.Leave();
    ASSERT_TRUE(Eventually([&] { return vale->LingeringCount() == 1; }));
    // Its last change after the player went: no autosave has stored it yet.
    const int32_t gold = entity->Gold() + 91;
    entity->SetGold(gold);
    // Nothing sends it elsewhere while it waits: no player would follow.
    vale->WarpCharacter(entity, CentralFixture::MapIdOf("hollow"), {1, 0, 1}, false, {});
    StepSeconds(1);
    ASSERT_EQ(EntityOf(*vale, gone), entity);
    EXPECT_FALSE(entity->IsWarping());

    vale->EndLingering();
    ASSERT_TRUE(Eventually([&] { return vale->LingeringCount() == 0; }));
    // Saved once, with this map and its place, and the central server let the account go.
    CentralNetworkManager* again = Connect();
    const auto left = std::chrono::steady_clock::now();
    ASSERT_EQ(CentralFixture::LogIn(*again, "gil", "secret").message, UITextKeys::NONE);
    EXPECT_LT(std::chrono::steady_clock::now() - left, std::chrono::seconds(5));
    const PlayerCharacterDataPtr saved = CentralFixture::Characters(*again).characters.at(0);
    EXPECT_EQ(saved->Id(), characterId);
    EXPECT_EQ(saved->Gold(), gold);
    EXPECT_EQ(saved->CurrentMapName(), CentralFixture::MapIdOf("vale"));
    const auto stored =
        Stored(localDatabase->ReadCharacterAsync({.UserId = gone.login.userId, .CharacterId = characterId}));
    ASSERT_TRUE(stored.IsDone());
    EXPECT_NEAR(stored.Response.CharacterData->CurrentPosition().x, place.x, 0.01f);
    EXPECT_NEAR(stored.Response.CharacterData->CurrentPosition().z, place.z, 0.01f);
    vale->StopServer();
    StepSeconds(1);
}

TEST_F(MapCluster, APlayerWhoGoesAsTheCharacterWarpsKeepsWhatTheCharacterHad) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    // The linger ends before the warp has saved the character.
    vale->playerCharacterDespawnMillisecondsDelay = 0;
    Account going;
    Open(going, "hal");
    BasePlayerCharacterEntity* entity = EntityOf(*vale, going);
    ASSERT_TRUE(entity);
    const std::string characterId = entity->Id();
    const int32_t gold = entity->Gold() + 33;
    entity->SetGold(gold);
    ASSERT_TRUE(AwaitServed(*vale, "hollow"));
    vale->WarpCharacter(entity, CentralFixture::MapIdOf("hollow"), {1, 0, 1}, false, {});
    going.visit.Leave();
    ASSERT_TRUE(Eventually([&] { return vale->LingeringCount() == 0 && !EntityOf(*vale, going); }));
    StepSeconds(1);
    const auto stored =
        Stored(localDatabase->ReadCharacterAsync({.UserId = going.login.userId, .CharacterId = characterId}));
    ASSERT_TRUE(stored.IsDone());
    EXPECT_EQ(stored.Response.CharacterData->Gold(), gold);
    EXPECT_EQ(stored.Response.CharacterData->CurrentMapName(), CentralFixture::MapIdOf("hollow"));
    vale->StopServer();
    StepSeconds(1);
}

TEST_F(MapCluster, ASecondLoginWhileTheFirstPlaysPutsTheFirstOutAndPlaysTheOneCharacter) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    // The character of a player put out does not linger, however long a linger is.
    vale->playerCharacterDespawnMillisecondsDelay = 60000;
    Account first;
    Open(first, "fay");
    BasePlayerCharacterEntity* entity = EntityOf(*vale, first);
    ASSERT_TRUE(entity);
    const int32_t gold = entity->Gold() + 77;
    entity->SetGold(gold);

    // Another device logs in to the account while the first plays: the first is put out, and the login is answered
    // once its character has been saved and let go.
    CentralNetworkManager* other = Connect();
    CentralFixture::Answer<ResponseUserLoginMessage> answer;
    other->RequestUserLogin("fay", "secret", answer.Callback());
    ASSERT_TRUE(first.visit.AwaitKick());
    EXPECT_EQ(first.visit.kickedFor, UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);
    const ResponseUserLoginMessage login = CentralFixture::Await(answer);
    ASSERT_EQ(login.message, UITextKeys::NONE);
    EXPECT_NE(login.accessToken, first.login.accessToken);
    EXPECT_FALSE(EntityOf(*vale, first));

    const ResponseCharactersMessage characters = CentralFixture::Characters(*other);
    ASSERT_EQ(characters.characters.size(), 1u);
    EXPECT_EQ(characters.characters[0]->Gold(), gold);
    const ResponseSelectCharacterMessage selected = CentralFixture::Select(*other, first.character->Id());
    ASSERT_EQ(selected.message, UITextKeys::NONE);
    // The first device's login is over: the map lets it in no more.
    MapVisit stale;
    stale.Enter(selected.networkAddress, selected.networkPort, first.Login());
    EXPECT_EQ(stale.entered, AckResponseCode::Error);
    MapVisit playing;
    playing.Enter(
        selected.networkAddress, selected.networkPort,
        {.userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = first.character->Id()});
    ASSERT_EQ(playing.ready, AckResponseCode::Success);
    EXPECT_EQ(vale->ServerUserHandlers()->PlayerCharactersCount(), 1);
    const BasePlayerCharacterEntity* again = dynamic_cast<BasePlayerCharacterEntity*>(
        vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(login.userId));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Gold(), gold);
    playing.Leave();
    vale->StopServer();
    StepSeconds(1);
}

TEST_F(MapCluster, TheServersLogNameACharacterByNameAndIdAndARefusalByItsKeyAndItsText) {
    StartAll();
    Account first;
    Open(first, "gwen");
    CentralNetworkManager* other = Connect();
    CentralFixture::Answer<ResponseUserLoginMessage> answer;
    other->RequestUserLogin("gwen", "secret", answer.Callback());
    ASSERT_TRUE(first.visit.AwaitKick());
    ASSERT_EQ(CentralFixture::Await(answer).message, UITextKeys::NONE);

    const std::string& id = first.character->Id();
    const std::string named = "\"gwenchar\" (" + id + ")";
    const std::string refusal = "(UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER: Your account was logged in by other)";
    const auto lineWith = [&](const std::string& words) {
        std::istringstream log(ServerLog());
        for (std::string line; std::getline(log, line);) {
            if (line.find(words) != std::string::npos) {
                return line;
            }
        }
        return std::string();
    };
    ASSERT_TRUE(Eventually([&] { return !lineWith("Character " + named + " was saved as it left").empty(); }, 30))
        << ServerLog();
    // The map server, which has the character at hand, and the central server, which knows who plays where.
    EXPECT_THAT(lineWith(" entered map "), testing::HasSubstr("Character " + named + " entered map"));
    EXPECT_THAT(lineWith("Put out user " + first.login.userId),
                testing::AllOf(testing::HasSubstr("with character " + named), testing::EndsWith(refusal)));
    EXPECT_THAT(lineWith("Asked the map server that holds user " + first.login.userId),
                testing::AllOf(testing::HasSubstr("with character " + named), testing::EndsWith(refusal)));
    EXPECT_THAT(lineWith("[CentralNetworkManager] Put out "), testing::EndsWith(refusal));
    // No line names the character by its id alone, nor a refusal by its bare key.
    EXPECT_EQ(lineWith("\"" + id + "\""), "");
    EXPECT_EQ(lineWith(": UI_ERROR_"), "");
}

TEST_F(MapCluster, AnInstanceOpensForItsPlayerKeepsTheWayBackAndEndsOnceEmpty) {
    StartAll("hollow");
    CentralNetworkManager* player = Connect();
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    ASSERT_EQ(CentralFixture::Register(*player, "dave", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "dave", "secret");
    ASSERT_EQ(CentralFixture::Create(*player, "Delver"), UITextKeys::NONE);
    const PlayerCharacterDataPtr delver = CentralFixture::Characters(*player).characters.at(0);
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, delver->Id());
    MapVisit visit;
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = delver->Id()};
    visit.Enter(selected.networkAddress, selected.networkPort, own);
    ASSERT_EQ(visit.ready, AckResponseCode::Success);
    auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(
        vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(login.userId));
    ASSERT_TRUE(entity);

    // Another player with a valid login, who was not sent in.
    CentralNetworkManager* other = Connect();
    ASSERT_EQ(CentralFixture::Register(*other, "gail", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage gail = CentralFixture::LogIn(*other, "gail", "secret");
    ASSERT_EQ(CentralFixture::Create(*other, "Stranger"), UITextKeys::NONE);
    const MapEnterGameData stranger{.userId = gail.userId,
                                    .userToken = gail.accessToken,
                                    .selectedCharacterId = CentralFixture::Characters(*other).characters.at(0)->Id()};

    vale->WarpCharacterToInstance(entity, CentralFixture::MapIdOf("hollow"), {1, 0, 1}, false, {});
    ASSERT_TRUE(visit.AwaitWarp());
    visit.Leave();
    MapVisit intruder;
    intruder.Enter(visit.warp->networkAddress, visit.warp->networkPort, stranger);
    EXPECT_NE(intruder.ready, AckResponseCode::Success);
    ASSERT_TRUE(intruder.AwaitKick());
    EXPECT_EQ(intruder.kickedFor, UITextKeys::UI_ERROR_INVALID_DATA);
    MapVisit inside;
    inside.Enter(visit.warp->networkAddress, visit.warp->networkPort, own);
    EXPECT_EQ(inside.ready, AckResponseCode::Success);
    inside.Leave();
    // A warp lets its character in once: coming back without one is refused as well.
    MapVisit again;
    again.Enter(visit.warp->networkAddress, visit.warp->networkPort, own);
    ASSERT_TRUE(again.AwaitKick());
    EXPECT_EQ(again.kickedFor, UITextKeys::UI_ERROR_INVALID_DATA);

    // Saved on its way in and on its way out, the character is still where it came from.
    EXPECT_TRUE(Eventually(
        [&] {
            const PlayerCharacterDataPtr saved = CentralFixture::Characters(*player).characters.at(0);
            return saved->CurrentMapName() == CentralFixture::MapIdOf("vale");
        },
        20));
    EXPECT_TRUE(Eventually([&] { return !MapVisit::Answers(visit.warp->networkAddress, visit.warp->networkPort); },
                           MapNetworkManager::TERMINATE_INSTANCE_DELAY + 30));

    vale->StopServer();
    StepSeconds(1);
}

TEST_F(MapCluster, APartyChatsAcrossMapServers) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    struct Member {
        ResponseUserLoginMessage login;
        PlayerCharacterDataPtr character;
        MapVisit visit;
    };
    std::map<std::string, Member> members;
    for (const std::string name : {"erin", "finn"}) {
        CentralNetworkManager* account = Connect();
        ASSERT_EQ(CentralFixture::Register(*account, name, "secret"), UITextKeys::NONE);
        Member& member = members[name];
        member.login = CentralFixture::LogIn(*account, name, "secret");
        ASSERT_EQ(CentralFixture::Create(*account, name + "char"), UITextKeys::NONE);
        member.character = CentralFixture::Characters(*account).characters.at(0);
        const ResponseSelectCharacterMessage selected = SelectWhenServed(*account, member.character->Id());
        member.visit.Enter(selected.networkAddress, selected.networkPort,
                           {.userId = member.login.userId,
                            .userToken = member.login.accessToken,
                            .selectedCharacterId = member.character->Id()});
        ASSERT_EQ(member.visit.ready, AckResponseCode::Success);
    }
    Member& erin = members["erin"];
    Member& finn = members["finn"];
    EXPECT_EQ(erin.visit.Ask(GameNetworkingConsts::CreateParty, {.shareExp = true, .shareItem = false}),
              UITextKeys::NONE);
    EXPECT_EQ(erin.visit.Ask(GameNetworkingConsts::SendPartyInvitation, {.inviteeId = finn.character->Id()}),
              UITextKeys::NONE);
    ASSERT_EQ(vale->ServerPartyHandlers()->PartiesCount(), 1);
    const int32_t partyId = vale->ServerPartyHandlers()->GetParties().front()->id;
    EXPECT_EQ(finn.visit.Ask(GameNetworkingConsts::AcceptPartyInvitation,
                             {.partyId = partyId, .inviterId = erin.character->Id()}),
              UITextKeys::UI_PARTY_INVITATION_ACCEPTED);

    // Finn goes on to the other map, where the party is read again, and hears the party there.
    auto* finnEntity = dynamic_cast<BasePlayerCharacterEntity*>(
        vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(finn.login.userId));
    ASSERT_TRUE(finnEntity);
    ASSERT_TRUE(AwaitServed(*vale, "hollow"));
    vale->WarpCharacter(finnEntity, CentralFixture::MapIdOf("hollow"), {2, 0, 2}, false, {});
    ASSERT_TRUE(finn.visit.AwaitWarp());
    finn.visit.Leave();
    MapVisit there;
    there.Enter(finn.visit.warp->networkAddress, finn.visit.warp->networkPort,
                {.userId = finn.login.userId,
                 .userToken = finn.login.accessToken,
                 .selectedCharacterId = finn.character->Id()});
    ASSERT_EQ(there.ready, AckResponseCode::Success);
    StepSeconds(1);
    erin.visit.Say(ChatChannel::Party, "erinchar", "hold the bridge");
    EXPECT_TRUE(Eventually([&] {
        erin.visit.Pump();
        there.Pump();
        return there.Heard("hold the bridge") > 0;
    }));
    // And hears once of the party's new setting, made on the first map.
    EXPECT_EQ(erin.visit.Ask(GameNetworkingConsts::ChangePartySetting, {.shareExp = false, .shareItem = true}),
              UITextKeys::NONE);
    const auto settings = [&] {
        return std::ranges::count_if(there.partyUpdates, [&](const UpdatePartyMessage& update) {
            return update.type == UpdatePartyMessage::UpdateType::Setting && update.id == partyId && !update.shareExp &&
                   update.shareItem;
        });
    };
    EXPECT_TRUE(Eventually([&] {
        there.Pump();
        return settings() > 0;
    }));
    StepSeconds(1);
    there.Pump();
    EXPECT_EQ(settings(), 1);

    // Each sees the other's figures as they change, and that the other is online.
    auto* erinEntity = dynamic_cast<BasePlayerCharacterEntity*>(
        vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(erin.login.userId));
    ASSERT_TRUE(erinEntity);
    // Erin's HP comes back a little each second, and that may begin before her next online mark leaves: Finn sees her
    // hurt, if not always by as much as she was at first.
    const int32_t fullHp = erinEntity->MaxHp();
    ASSERT_EQ(erinEntity->CurrentHp(), fullHp);
    const int32_t hurt = fullHp / 2 + 1;
    erinEntity->SetCurrentHp(hurt);
    EXPECT_TRUE(Eventually([&] {
        erin.visit.Pump();
        there.Pump();
        return std::ranges::any_of(there.partyMembers, [&](const UpdateSocialMemberMessage& update) {
            return update.type == UpdateSocialMemberMessage::UpdateType::Update && update.socialId == partyId &&
                   update.character.id == erin.character->Id() && update.character.currentHp >= hurt &&
                   update.character.currentHp < fullHp;
        });
    }));
    there.client.Send({}, GameNetworkingConsts::NotifyOnlineCharacter, erin.character->Id());
    EXPECT_TRUE(Eventually([&] {
        erin.visit.Pump();
        there.Pump();
        return std::ranges::any_of(there.onlineMarks, [&](const auto& mark) {
            return mark.first == erin.character->Id() && mark.second <= 2;
        });
    }));
    there.Leave();
    erin.visit.Leave();
    vale->StopServer();
    StepSeconds(1);
}

/// The cluster over secure web sockets: a certificate of the test's own authority for loopback's address, which the
/// players trust, and whose password the servers find in their environment.
class SecureMapCluster : public MapCluster {
public:
    void SetUp() override {
        MapCluster::SetUp();
        certificate = authority.Issue(
            "cluster.p12",
            {.subjectNames = "IP:127.0.0.1", .form = TestAuthority::Form::Pkcs12, .password = CERTIFICATE_PASSWORD});
    }

    void Prepare(CentralNetworkManager& client) override {
        client.useWebSocket = client.webSocketSecure = true;
        client.webSocketAuthorityPath = authority.AuthorityPath();
    }

    static std::vector<std::string> Secure(const std::string& certificatePath) {
        return {"-useWebSocket", "-webSocketSecure", "-webSocketCertPath", certificatePath};
    }

    /// The reason that a player who connects there is refused for, once a server answers there at all.
    std::string Refusal(const std::string& host, int port) {
        std::string refusal;
        EXPECT_TRUE(Eventually(
            [&] {
                auto* client = Engine::World::Create("Doubter")->AddComponent<CentralNetworkManager>();
                Prepare(*client);
                client->StartClient(host, port);
                const bool isOver = Eventually([&] { return !client->IsClient() || client->IsClientConnected(); }, 10);
                EXPECT_TRUE(isOver);
                EXPECT_FALSE(client->IsClientConnected());
                Engine::Destroy(&client->Owner());
                for (const std::string& error : TakeErrors()) {
                    if (error.find("certificate") != std::string::npos) {
                        refusal = error;
                    }
                }
                return !refusal.empty();
            },
            60));
        return refusal;
    }

    Orvane::Testing::TestAuthority authority{"map-cluster"};
    std::string certificate;
};

TEST_F(SecureMapCluster, APlayerWhoTrustsTheServersAuthorityPlaysAndOneGivenTheWrongNameOrAnOldCertificateIsRefused) {
    // One map server, at the first port of the spawned ones, which leaves the next two to a second central server.
    StartAll(CentralFixture::MapIdOf("vale"), Secure(certificate));
    CentralNetworkManager* player = Connect();
    ASSERT_EQ(CentralFixture::Register(*player, "gwen", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "gwen", "secret");
    ASSERT_EQ(login.message, UITextKeys::NONE);
    ASSERT_EQ(CentralFixture::Create(*player, "Warden"), UITextKeys::NONE);
    const PlayerCharacterDataPtr warden = CentralFixture::Characters(*player).characters.at(0);
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, warden->Id());
    ASSERT_EQ(selected.message, UITextKeys::NONE);
    // The map server is at its machine's address, and the player goes in the way that the central server took it.
    EXPECT_EQ(selected.networkAddress, "127.0.0.1");

    MapVisit visit;
    visit.client.useWebSocket = visit.client.webSocketSecure = true;
    visit.client.webSocketAuthorityPath = authority.AuthorityPath();
    visit.Enter(selected.networkAddress, selected.networkPort,
                {.userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = warden->Id()});
    ASSERT_EQ(visit.ready, AckResponseCode::Success);
    EXPECT_TRUE(visit.client.useWebSocket);
    EXPECT_TRUE(visit.client.webSocketSecure);
    EXPECT_EQ(visit.Ask(GameNetworkingConsts::CreateParty, {.shareExp = true, .shareItem = false}), UITextKeys::NONE);
    visit.Say(ChatChannel::Global, "Warden", "the gates are open");
    EXPECT_TRUE(Eventually([&] {
        visit.Pump();
        return visit.Heard("the gates are open") == 1;
    }));
    visit.Leave();

    // The certificate names the address alone, so a player who asks for the machine by name is refused.
    EXPECT_THAT(Refusal("localhost", base + 1), testing::AllOf(testing::HasSubstr("Refused the server localhost:"),
                                                               testing::HasSubstr("hostname mismatch")));

    // A second central server on the same database, whose certificate has run out.
    const std::string expired =
        authority.Issue("expired.pem", {.subjectNames = "IP:127.0.0.1", .fromDay = -30, .untilDay = -1});
    std::vector<std::string> late{"-startCentralServer",   "-databaseManagerPort",   std::to_string(base),
                                  "-centralPort",          std::to_string(base + 6), "-clusterPort",
                                  std::to_string(base + 7)};
    const std::vector<std::string> secure = Secure(expired);
    late.insert(late.end(), secure.begin(), secure.end());
    servers.push_back(StartServer(late));
    EXPECT_THAT(Refusal("127.0.0.1", base + 6), testing::AllOf(testing::HasSubstr("Refused the server 127.0.0.1:"),
                                                               testing::HasSubstr("certificate has expired")));

    // Encrypted throughout: no server warned, and the map servers too took players over secure web sockets.
    Engine::Destroy(&player->Owner());
    Step();
    StopAll();
    const std::string log = ServerLog();
    EXPECT_THAT(log, testing::HasSubstr("over secure web sockets and the cluster"));
    EXPECT_THAT(log,
                testing::HasSubstr("on port " + std::to_string(selected.networkPort) + " over secure web sockets"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("unencrypted")));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr(CERTIFICATE_PASSWORD)));
}

TEST_F(MapCluster, AGuildMemberOnTheOtherMapServerHearsOfEachChangeOnceAndOneItemTakenFromBothEndsInOnePlace) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    Account hana, ivan, jon;
    Open(hana, "hana");
    Open(ivan, "ivan");
    Open(jon, "jon");
    // Founding a guild costs gold.
    ASSERT_TRUE(EntityOf(*vale, hana));
    EntityOf(*vale, hana)->SetGold(1000);
    ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::CreateGuild, {.guildName = "Wardens"}), UITextKeys::NONE);
    ASSERT_EQ(vale->ServerGuildHandlers()->GuildsCount(), 1);
    const int32_t guildId = vale->ServerGuildHandlers()->GetGuilds().front()->id;
    const auto invite = [&](Account& member) {
        ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::SendGuildInvitation, {.inviteeId = member.character->Id()}),
                  UITextKeys::NONE);
        ASSERT_EQ(member.visit.Ask(GameNetworkingConsts::AcceptGuildInvitation,
                                   {.guildId = guildId, .inviterId = hana.character->Id()}),
                  UITextKeys::UI_GUILD_INVITATION_ACCEPTED);
    };
    invite(ivan);
    MapVisit there;
    WarpAway(*vale, ivan, "hollow", there);
    // The other map hears of the new user.
    StepSeconds(1);

    // Ivan, on the other map server, hears of each change made on the first once.
    const std::string ivanId = ivan.character->Id();
    const std::string jonId = jon.character->Id();
    ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::ChangeGuildMessage, {.message = "meet at dawn"}), UITextKeys::NONE);
    const GuildRoleData keeper{.roleName = "Keeper", .canUseStorage = true};
    ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::ChangeGuildRole, {.guildRole = 1, .guildRoleData = keeper}),
              UITextKeys::NONE);
    ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::ChangeMemberGuildRole, {.memberId = ivanId, .guildRole = 1}),
              UITextKeys::NONE);
    invite(jon);
    ASSERT_EQ(jon.visit.Ask(GameNetworkingConsts::LeaveGuild, {}), UITextKeys::NONE);
    using Type = UpdateGuildMessage::UpdateType;
    using MemberType = UpdateSocialMemberMessage::UpdateType;
    const auto updates = [&](const std::function<bool(const UpdateGuildMessage&)>& match) {
        return std::ranges::count_if(there.guildUpdates, match);
    };
    const auto memberUpdates = [&](MemberType type, const std::string& id) {
        return std::ranges::count_if(there.guildMembers, [&](const UpdateSocialMemberMessage& update) {
            return update.type == type && update.socialId == guildId && update.character.id == id;
        });
    };
    EXPECT_TRUE(Eventually([&] {
        there.Pump();
        return memberUpdates(MemberType::Remove, jonId) > 0;
    }));
    StepSeconds(1);
    there.Pump();
    EXPECT_EQ(updates([](const UpdateGuildMessage& update) {
                  return update.type == Type::SetGuildMessage && update.guildMessage == "meet at dawn";
              }),
              1);
    EXPECT_EQ(updates([](const UpdateGuildMessage& update) {
                  return update.type == Type::SetGuildRole && update.guildRole == 1 &&
                         update.guildRoleData.roleName == "Keeper" && update.guildRoleData.canUseStorage;
              }),
              1);
    EXPECT_EQ(updates([&](const UpdateGuildMessage& update) {
                  return update.type == Type::SetGuildMemberRole && update.characterId == ivanId &&
                         update.guildRole == 1;
              }),
              1);
    EXPECT_EQ(memberUpdates(MemberType::Add, jonId), 1);
    EXPECT_EQ(memberUpdates(MemberType::Remove, jonId), 1);

    // One item in the guild's storage, which Hana and Ivan have open on their two map servers.
    const StorageId storage{StorageType::Guild, std::to_string(guildId)};
    int32_t dataId = 0;
    for (const auto& [id, item] : GameInstance::Items) {
        dataId = id;
        break;
    }
    ASSERT_TRUE(Stored(localDatabase->ReadStorageItemsAsync({.StorageType = StorageType::Guild,
                                                             .StorageOwnerId = storage.storageOwnerId,
                                                             .ReadForUpdate = true}))
                    .IsDone());
    ASSERT_TRUE(Stored(localDatabase->UpdateStorageItemsAsync({.StorageType = StorageType::Guild,
                                                               .StorageOwnerId = storage.storageOwnerId,
                                                               .StorageItems = {CharacterItem::Create(dataId)}}))
                    .IsDone());
    ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::OpenStorage, {.storageType = StorageType::Guild}), UITextKeys::NONE);
    ASSERT_EQ(there.Ask(GameNetworkingConsts::OpenStorage, {.storageType = StorageType::Guild}), UITextKeys::NONE);
    // Hana's map server has saved her with what she carries by now; Ivan was saved as he warped.
    BasePlayerCharacterEntity* hanaEntity = EntityOf(*vale, hana);
    ASSERT_TRUE(hanaEntity);
    const int32_t carried = CountNonEquipItems(*hanaEntity, dataId);
    ASSERT_TRUE(Eventually([&] { return StoredAmount(dataId, storage, {&hana}) == carried + 1; }, 30))
        << "no save of Hana with the " << carried << " that she carries";
    const int32_t before = StoredAmount(dataId, storage, {&hana, &ivan});
    ASSERT_GE(before, 1);

    // Both take it in the same frame.
    const RequestMoveItemFromStorageMessage take{.storageType = StorageType::Guild,
                                                 .storageOwnerId = storage.storageOwnerId,
                                                 .storageItemIndex = 0,
                                                 .storageItemAmount = 1,
                                                 .inventoryItemIndex = -1};
    const auto hanaTook = hana.visit.Send(GameNetworkingConsts::MoveItemFromStorage, take);
    const auto ivanTook = there.Send(GameNetworkingConsts::MoveItemFromStorage, take);
    hana.visit.Pump();
    there.Pump();
    ASSERT_TRUE(Eventually([&] {
        hana.visit.Pump();
        there.Pump();
        return hanaTook->has_value() && ivanTook->has_value();
    }));
    EXPECT_EQ((**hanaTook == UITextKeys::NONE) + (**ivanTook == UITextKeys::NONE), 1);
    // The one who took it is saved with it, and both of them are shown the storage without it.
    const auto shownEmpty = [](const MapVisit& viewer) {
        return !viewer.storageShown.empty() &&
               std::ranges::none_of(viewer.storageShown.back(), [](const auto& item) { return NotEmptySlot(item); });
    };
    EXPECT_TRUE(Eventually(
        [&] {
            hana.visit.Pump();
            there.Pump();
            return StoredAmount(dataId, storage, {}) == 0 && StoredAmount(dataId, storage, {&hana, &ivan}) == before &&
                   shownEmpty(hana.visit) && shownEmpty(there);
        },
        30))
        << "the item in one place and the storage shown empty";
    // The database client here says so when the other map server held the storage first.
    for (const std::string& error : TakeErrors())
        EXPECT_THAT(error, testing::HasSubstr("Cannot ReadStorageItemsAsync"));
    hana.visit.Pump();
    there.Pump();
    EXPECT_EQ(StoredAmount(dataId, storage, {&hana, &ivan}), before);
    EXPECT_EQ(StoredAmount(dataId, storage, {}), 0);
    // Each of them, on either map server, sees the storage empty now.
    for (const MapVisit* viewer : {&hana.visit, &there}) {
        ASSERT_FALSE(viewer->storageShown.empty());
        EXPECT_TRUE(std::ranges::none_of(viewer->storageShown.back(),
                                         [](const CharacterItemPtr& item) { return NotEmptySlot(item); }));
    }

    // Put out of the guild on the first map server, Ivan loses it on the other, and its storage with it.
    ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::KickMemberFromGuild, {.memberId = ivanId}), UITextKeys::NONE);
    EXPECT_TRUE(there.PumpUntil([&] {
        return updates([&](const UpdateGuildMessage& update) {
                   return update.type == Type::Terminate && update.id == guildId;
               }) > 0;
    }));
    EXPECT_EQ(there.Ask(GameNetworkingConsts::OpenStorage, {.storageType = StorageType::Guild}),
              UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE);

    there.Leave();
    hana.visit.Leave();
    jon.visit.Leave();
    vale->StopServer();
    StepSeconds(1);
}

TEST_F(MapCluster, AMapServerKilledWhileACharacterMovesStorageLosesNoItemAndMakesNone) {
    StartAll("hollow");
    const std::string valeId = CentralFixture::MapIdOf("vale");
    const int valePort = base + 7;
    std::unique_ptr<ServerProcess> vale = StartMapServer(valeId, valePort);
    ConnectDatabase();
    CentralNetworkManager* central = Connect();
    ASSERT_EQ(CentralFixture::Register(*central, "kim", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*central, "kim", "secret");
    ASSERT_EQ(CentralFixture::Create(*central, "Keeper"), UITextKeys::NONE);
    const PlayerCharacterDataPtr keeper = CentralFixture::Characters(*central).characters.at(0);
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = keeper->Id()};

    // Items of their own in the account's storage, each to be found in one place only, whatever happens. None is
    // of a kind that the character carries, so that none joins a stack of another.
    const StorageId storage{StorageType::Player, login.userId};
    std::set<int32_t> carried;
    const auto made = Stored(localDatabase->ReadCharacterAsync({.UserId = login.userId, .CharacterId = keeper->Id()}));
    ASSERT_TRUE(made.IsDone() && made.Response.CharacterData);
    for (const auto* list : {&made.Response.CharacterData->NonEquipItems(), &made.Response.CharacterData->EquipItems()})
        for (const CharacterItemPtr& item : *list)
            if (NotEmptySlot(item))
                carried.insert(item->dataId);
    std::vector<CharacterItemPtr> items;
    for (const auto& [dataId, item] : GameInstance::Items) {
        if (!carried.contains(dataId))
            items.push_back(CharacterItem::Create(dataId));
        if (items.size() == 6)
            break;
    }
    ASSERT_EQ(items.size(), 6u);
    ASSERT_TRUE(Stored(localDatabase->ReadStorageItemsAsync({.StorageType = storage.storageType,
                                                             .StorageOwnerId = storage.storageOwnerId,
                                                             .ReadForUpdate = true}))
                    .IsDone());
    ASSERT_TRUE(Stored(localDatabase->UpdateStorageItemsAsync({.StorageType = storage.storageType,
                                                               .StorageOwnerId = storage.storageOwnerId,
                                                               .StorageItems = items}))
                    .IsDone());
    /// Where each item is, as stored: the places that hold one of its kind. A move gives it a new id in the bag.
    const auto places = [&] {
        std::map<int32_t, int> found;
        const auto held = Stored(localDatabase->ReadStorageItemsAsync(
            {.StorageType = storage.storageType, .StorageOwnerId = storage.storageOwnerId}));
        EXPECT_TRUE(held.IsDone());
        for (const CharacterItemPtr& item : held.Response.StorageCharacterItems)
            if (NotEmptySlot(item))
                found[item->dataId] += item->amount;
        const auto read =
            Stored(localDatabase->ReadCharacterAsync({.UserId = login.userId, .CharacterId = keeper->Id()}));
        EXPECT_TRUE(read.IsDone() && read.Response.CharacterData);
        if (read.Response.CharacterData) {
            for (const CharacterItemPtr& item : read.Response.CharacterData->NonEquipItems())
                if (NotEmptySlot(item))
                    found[item->dataId] += item->amount;
            for (const CharacterItemPtr& item : read.Response.CharacterData->EquipItems())
                if (NotEmptySlot(item))
                    found[item->dataId] += item->amount;
        }
        return found;
    };
    const auto expectEachOnce = [&](std::string_view when) {
        const std::map<int32_t, int> found = places();
        for (const CharacterItemPtr& item : items)
            EXPECT_EQ(ValueOr(found, item->dataId), 1) << "item " << item->dataId << " " << when;
    };

    // The map server that was killed leaves the central server a while after its end, and lets the user in after that.
    const auto enterAgain = [&](MapVisit& visit) {
        const ResponseSelectCharacterMessage selected = SelectWhenServed(*central, keeper->Id());
        EXPECT_EQ(selected.networkPort, valePort);
        return Eventually(
            [&] {
                visit.ready.reset();
                visit.entered.reset();
                visit.Leave();
                visit.Enter(selected.networkAddress, selected.networkPort, own);
                return visit.ready == AckResponseCode::Success;
            },
            90);
    };
    // The move is sent, and the map server is killed a moment later: at once, while it reads the storage, while it
    // writes, after it has written.
    int moved = 0;
    for (const int delayMilliseconds : {200, 40, 12, 9, 6, 3, 0}) {
        const auto held = Stored(localDatabase->ReadStorageItemsAsync(
            {.StorageType = storage.storageType, .StorageOwnerId = storage.storageOwnerId}));
        const auto& slots = held.Response.StorageCharacterItems;
        const int index = static_cast<int>(
            std::ranges::find_if(slots, [](const CharacterItemPtr& item) { return NotEmptySlot(item); }) -
            slots.begin());
        ASSERT_LT(index, static_cast<int>(slots.size()));
        MapVisit visit;
        ASSERT_TRUE(enterAgain(visit));
        ASSERT_EQ(visit.Ask(GameNetworkingConsts::OpenStorage, {.storageType = StorageType::Player}), UITextKeys::NONE);
        ASSERT_TRUE(Eventually([&] {
            visit.Pump();
            return visit.storagesOpened > 0;
        }));
        // A server killed between its read for the move and its write leaves the storage held a while, and the moves
        // that follow are refused until the hold lapses.
        const std::shared_ptr<std::optional<UITextKeys>> answer =
            visit.Send(GameNetworkingConsts::MoveItemFromStorage, {.storageType = storage.storageType,
                                                                   .storageOwnerId = storage.storageOwnerId,
                                                                   .storageItemIndex = index,
                                                                   .storageItemAmount = 1,
                                                                   .inventoryItemIndex = -1});
        visit.Pump();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMilliseconds);
        while (std::chrono::steady_clock::now() < until && !answer->has_value())
            visit.Pump();
        vale->Kill();
        moved += *answer == UITextKeys::NONE ? 1 : 0;
        expectEachOnce(fmt::format("after a kill {} ms after the move", delayMilliseconds));
        const auto left = Stored(localDatabase->ReadStorageItemsAsync(
            {.StorageType = storage.storageType, .StorageOwnerId = storage.storageOwnerId}));
        std::cout << "Killed " << delayMilliseconds << " ms after the move, "
                  << (answer->has_value() ? fmt::format("answered {}", static_cast<int>(**answer)) : "unanswered")
                  << ", "
                  << std::ranges::count_if(left.Response.StorageCharacterItems,
                                           [](const CharacterItemPtr& item) { return NotEmptySlot(item); })
                  << " items left in the storage\n";
        visit.Leave();
        vale = StartMapServer(valeId, valePort);
    }
    // The map server comes back with the character as it was stored.
    MapVisit visit;
    ASSERT_TRUE(enterAgain(visit));
    visit.Leave();
    StepSeconds(1);
    expectEachOnce("after the last restart");
    std::cout << moved << " of the moves were done and answered before their server was killed\n";
}

/// The Hollow on a map server of its own, the vale served here, and ada's character in the vale, about to warp to the
/// Hollow.
class HollowBesideVale : public MapCluster {
public:
    void SetUp() override {
        MapCluster::SetUp();
        if (HasFatalFailure())
            return;
        StartAll(CentralFixture::MapIdOf("keep"));
        hollowPort = base + 7;
        hollow = StartMapServer(hollowId, hollowPort);
        vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
        Open(ada, "ada");
    }
    /// The player goes and the Hollow's server stops before the cluster does, as they would at the end of a test that
    /// started them.
    void TearDown() override {
        ada.visit.Leave();
        hollow.reset();
        MapCluster::TearDown();
    }

    const std::string hollowId = CentralFixture::MapIdOf("hollow");
    int hollowPort = 0;
    std::unique_ptr<ServerProcess> hollow;
    MapNetworkManager* vale = nullptr;
    Account ada;
};

// A map server that has died is named by the central server until it misses it; a warp there meanwhile leaves the
// character where it stands, told that the map is not ready, rather than sending its player to a dead address.
TEST_F(HollowBesideVale, AWarpToAMapServerThatHasDiedButIsStillNamedLeavesTheCharacterWhereItStands) {
    ASSERT_TRUE(AwaitServed(*vale, "hollow"));

    hollow->Kill();
    ASSERT_TRUE(Eventually([&] { return Engine::UdpPortProbe("127.0.0.1", hollowPort).IsRefused(); }, 10));
    ASSERT_TRUE(vale->IsMapServed(hollowId)) << "the central server has dropped the map already";
    BasePlayerCharacterEntity* entity = EntityOf(*vale, ada);
    ASSERT_TRUE(entity);
    vale->WarpCharacter(entity, hollowId, {2, 0, 2}, false, {});
    bool isToldWhy = false;
    (void)ada.visit.PumpUntil([&] {
        for (const std::string& line : TakeWarnings())
            isToldWhy = isToldWhy || line.find("nothing serves") != std::string::npos;
        return isToldWhy || ada.visit.warp.has_value();
    });
    EXPECT_TRUE(isToldWhy);
    EXPECT_FALSE(ada.visit.warp);
    // It plays on here.
    EXPECT_EQ(EntityOf(*vale, ada), entity);
}

TEST_F(HollowBesideVale, APlayerWhoseNewMapServerWasKilledDuringTheWarpLogsInAgainWithinTenSeconds) {
    ASSERT_TRUE(Eventually([&] { return MapVisit::Answers("127.0.0.1", hollowPort); }, 60));
    // The game leaves the central server once it is on a map.
    for (CentralNetworkManager* central : Engine::World::FindAll<CentralNetworkManager>())
        Engine::Destroy(&central->Owner());

    // The map server of the character's new map is killed as the character is handed over to it.
    BasePlayerCharacterEntity* entity = EntityOf(*vale, ada);
    ASSERT_TRUE(entity);
    std::optional<MMOWarpMessage> warp;
    ASSERT_TRUE(Eventually(
        [&] {
            if (!vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(ada.login.userId))
                return true;
            vale->WarpCharacter(entity, hollowId, {2, 0, 2}, false, {});
            return ada.visit.PumpUntil([&] { return ada.visit.warp.has_value(); });
        },
        30));
    ASSERT_TRUE(ada.visit.warp);
    hollow->Kill();
    ada.visit.Leave();
    EXPECT_FALSE(MapVisit::Answers(ada.visit.warp->networkAddress, ada.visit.warp->networkPort));
    const auto failed = std::chrono::steady_clock::now();

    // The server comes back at once, as after any crash, and the player logs in again and plays there.
    hollow = StartMapServer(hollowId, hollowPort);
    CentralNetworkManager* central = Connect();
    const ResponseUserLoginMessage again = CentralFixture::LogIn(*central, "ada", "secret");
    ASSERT_EQ(again.message, UITextKeys::NONE);
    MapVisit there;
    ASSERT_TRUE(Eventually(
        [&] {
            const ResponseSelectCharacterMessage selected = CentralFixture::Select(*central, ada.character->Id());
            if (selected.message != UITextKeys::NONE)
                return false;
            EXPECT_EQ(selected.networkPort, hollowPort);
            there.ready.reset();
            there.entered.reset();
            there.Leave();
            there.Enter(
                selected.networkAddress, selected.networkPort,
                {.userId = again.userId, .userToken = again.accessToken, .selectedCharacterId = ada.character->Id()});
            return there.ready == AckResponseCode::Success;
        },
        60));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - failed).count();
    std::cout << "Back in the game " << seconds << " s after the failed hand-over\n";
    EXPECT_LE(seconds, 10);
    EXPECT_EQ(there.Ask(GameNetworkingConsts::OpenStorage, {.storageType = StorageType::Player}), UITextKeys::NONE);
    there.Leave();
}

TEST_F(MapCluster, OverTheRestDatabaseClientAPlayersGoldReachesTheStoreBehindTheApi) {
    StartAllOverRest("hollow");
    CentralNetworkManager* player = Connect();
    // The map here keeps its data behind the API as a map server process would: the REST client on the server
    // instance's object, chosen in place of the database service.
    auto* rest = RestClientHere();
    Engine::World::KeepAcrossScenes(rest->Owner());
    auto* instance = rest->Owner().AddComponent<MMOServerInstance>();
    instance->useCustomDatabaseClient = true;
    ASSERT_EQ(instance->DatabaseClient(), rest);
    auto* vale = Engine::World::Create("Map")->AddComponent<MapNetworkManager>();
    vale->networkPort = base + 8;
    vale->clusterServerPort = base + 2;
    vale->clusterConnectKey = CLUSTER_KEY;
    vale->SetDatabaseClient(instance->DatabaseClient());
    ASSERT_TRUE(vale->StartMapServer(CentralFixture::MapIdOf("vale")));

    ASSERT_EQ(CentralFixture::Register(*player, "gail", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "gail", "secret");
    ASSERT_EQ(login.message, UITextKeys::NONE);
    ASSERT_EQ(CentralFixture::Create(*player, "Saver"), UITextKeys::NONE);
    const PlayerCharacterDataPtr saver = CentralFixture::Characters(*player).characters.at(0);
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, saver->Id());
    ASSERT_EQ(selected.message, UITextKeys::NONE);
    MapVisit visit;
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = saver->Id()};
    visit.Enter(selected.networkAddress, selected.networkPort, own);
    ASSERT_EQ(visit.ready, AckResponseCode::Success);
    auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(
        vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(login.userId));
    ASSERT_TRUE(entity);
    const int32_t gold = entity->Gold() + 321;
    entity->SetGold(gold);

    // On to the map server that the map-spawn server started, which reads the character through the API too, and
    // saves it there when the player leaves.
    // The map-spawn server's map comes up in its own time: the warp goes once the central server has told of it.
    ASSERT_TRUE(Eventually([&] { return vale->IsMapServed(CentralFixture::MapIdOf("hollow")); }, 60));
    vale->WarpCharacter(entity, CentralFixture::MapIdOf("hollow"), {3, 0, 4}, false, {});
    ASSERT_TRUE(visit.AwaitWarp());
    visit.Leave();
    MapVisit there;
    there.Enter(visit.warp->networkAddress, visit.warp->networkPort, own);
    ASSERT_EQ(there.ready, AckResponseCode::Success);
    there.Leave();
    EXPECT_TRUE(Eventually(
        [&] {
            const auto read = Finished(rest->ReadCharacterAsync({.UserId = login.userId, .CharacterId = saver->Id()}));
            return read.IsDone() && read.Response.CharacterData->Gold() == gold &&
                   read.Response.CharacterData->CurrentMapName() == CentralFixture::MapIdOf("hollow");
        },
        30));

    vale->StopServer();
    StepSeconds(1);
    Engine::Destroy(&player->Owner());
    Engine::Destroy(&vale->Owner());
    Engine::Destroy(&rest->Owner());
    Step();
    StopAll();
    // In the API's own database, after every process has gone.
    const auto store = DatabaseStore::Open({.sqlitePath = (folder / "api.sqlite3").string()});
    const PlayerCharacterDataPtr stored = Finished(store->ReadCharacter(login.userId, saver->Id()));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Gold(), gold);
    EXPECT_EQ(stored->CurrentMapName(), CentralFixture::MapIdOf("hollow"));
    EXPECT_EQ(stored->CharacterName(), "Saver");
}

TEST_F(MapCluster, ServersOverTheRestDatabaseClientWillNotStartWithoutItsKey) {
    for (const char* role : {"-startCentralServer", "-startMapServer"}) {
        SCOPED_TRACE(role);
        ServerProcess server({.arguments = {role, "-useCustomDatabaseClient", "-mapId", CentralFixture::MapIdOf("vale"),
                                            "-centralPort", std::to_string(base + 1)},
                              .environment = Secrets(),
                              .folder = folder / "no-key"});
        // It ends by itself, having said what it lacks.
        EXPECT_FALSE(server.WaitFor("Serving", 60)) << server.Output();
        EXPECT_FALSE(server.IsRunning());
        EXPECT_EQ(server.ExitCode(), EXIT_FAILURE) << server.Output();
        const std::string& output = server.Output();
        const std::string reason = "set \"dbSecretKey\" in the server configuration file";
        const size_t said = output.find(reason);
        EXPECT_NE(said, std::string::npos) << output;
        // Once, and before anything else was started.
        EXPECT_EQ(output.find(reason, said + 1), std::string::npos) << output;
        EXPECT_THAT(output, testing::Not(testing::HasSubstr("Waiting for")));
    }
}

TEST_F(MapCluster, ATripPaidForThatTheMapServerCannotMakeKeepsNeitherTheFareNorTheScroll) {
    StartAll(CentralFixture::MapIdOf("keep"));
    const std::string hollowId = CentralFixture::MapIdOf("hollow");
    const int hollowPort = base + 7;
    std::unique_ptr<ServerProcess> hollow = StartMapServer(hollowId, hollowPort);
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    Account ivy;
    Open(ivy, "ivy");
    ASSERT_TRUE(Eventually([&] { return vale->IsMapServed(hollowId); }, 60));
    BasePlayerCharacterEntity* entity = EntityOf(*vale, ivy);
    ASSERT_TRUE(entity);
    // A scroll that reads the way to the other map.
    auto* scroll = const_cast<WarpToMapItem*>(Assets::Load<WarpToMapItem>("items/supplies/homeward-scroll"));
    ASSERT_TRUE(scroll);
    const BaseMapInfo* home = scroll->warpToMapInfo;
    scroll->warpToMapInfo = const_cast<BaseMapInfo*>(Assets::Load<BaseMapInfo>("maps/hollow"));
    const Engine::ScopeExit restore([&] { scroll->warpToMapInfo = const_cast<BaseMapInfo*>(home); });
    // Beside those that it may have from the start.
    const int32_t had = CountNonEquipItems(*entity, scroll->DataId()) + 3;
    IncreaseItems(*entity, CharacterItem::Create(*scroll, 1, 3));
    const auto scrolls = [&] { return CountNonEquipItems(*entity, scroll->DataId()); };
    const auto read = [&] {
        const int index = IndexOfNonEquipItem(*entity, scroll->DataId());
        ASSERT_GE(index, 0);
        scroll->UseItem(*entity, index, entity->NonEquipItems()[index]);
    };

    // The other map's server goes, and the central server tells this one: the trip is refused, and the scroll is not
    // taken at all.
    hollow->Stop();
    ASSERT_TRUE(Eventually([&] { return !vale->IsMapServed(hollowId); }, 30));
    read();
    EXPECT_FALSE(entity->IsWarping());
    EXPECT_EQ(scrolls(), had);
    EXPECT_EQ(EntityOf(*vale, ivy), entity);

    // And so it is stored, on this map, at its next save.
    EXPECT_TRUE(Eventually(
        [&] {
            const auto saved = Stored(
                localDatabase->ReadCharacterAsync({.UserId = ivy.login.userId, .CharacterId = ivy.character->Id()}));
            return saved.IsDone() && saved.Response.CharacterData &&
                   CountNonEquipItems(*saved.Response.CharacterData, scroll->DataId()) == had;
        },
        30))
        << "no save of the " << had << " scrolls";
    const auto stored =
        Stored(localDatabase->ReadCharacterAsync({.UserId = ivy.login.userId, .CharacterId = ivy.character->Id()}));
    ASSERT_TRUE(stored.IsDone());
    EXPECT_EQ(CountNonEquipItems(*stored.Response.CharacterData, scroll->DataId()), had);
    EXPECT_EQ(stored.Response.CharacterData->CurrentMapName(), CentralFixture::MapIdOf("vale"));
    ivy.visit.Leave();
    vale->StopServer();
    StepSeconds(1);
}

TEST_F(MapCluster, ALeaderWhosePlayerGoesWhileItsInstanceOpensGetsTheFareBackOnceAndStaysOnItsMap) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    const auto instancesOpened = [&] {
        const std::string log = ServerLog();
        size_t count = 0;
        for (size_t at = log.find("InstanceMapServer registered"); at != std::string::npos;
             at = log.find("InstanceMapServer registered", at + 1))
            ++count;
        return count;
    };
    // The character of 500 gold pays 200 of them to open an instance for its party.
    const auto payForInstance = [&](BasePlayerCharacterEntity& entity) {
        entity.SetGold(500);
        std::optional<Payment> fare = Payment::Take(entity, [&] {
            entity.SetGold(entity.Gold() - 200);
            return true;
        });
        ASSERT_TRUE(fare);
        vale->WarpPaidCharacter(WarpPortalType::EnterInstance, &entity, CentralFixture::MapIdOf("hollow"), {1, 0, 1},
                                false, {}, std::move(*fare));
        EXPECT_EQ(entity.Gold(), 300);
        EXPECT_TRUE(entity.IsWarping());
    };
    const auto storedGold = [&](const Account& account) {
        const auto stored = Stored(localDatabase->ReadCharacterAsync(
            {.UserId = account.login.userId, .CharacterId = account.character->Id()}));
        const PlayerCharacterDataPtr& character = stored.Response.CharacterData;
        EXPECT_TRUE(stored.IsDone() && character);
        if (!character)
            return -1;
        EXPECT_EQ(character->CurrentMapName(), CentralFixture::MapIdOf("vale"));
        return character->Gold();
    };

    // What the map server served here says, from whichever thread.
    std::mutex heardLock;
    std::vector<std::string> said;
    const Engine::Log::Listener listener([&](const Engine::Log::Entry& entry) {
        const std::lock_guard lock(heardLock);
        said.push_back(entry.message);
    });
    const auto heard = [&](const std::string& text) {
        const std::lock_guard lock(heardLock);
        return std::ranges::any_of(said, [&](const std::string& line) { return line.find(text) != line.npos; });
    };

    // The character's last save comes before the instance has opened, or it lingers until after.
    for (const int32_t linger : {0, 600000}) {
        SCOPED_TRACE(linger);
        vale->playerCharacterDespawnMillisecondsDelay = linger;
        Account leader;
        Open(leader, linger == 0 ? "leadnow" : "leadlater");
        BasePlayerCharacterEntity* entity = EntityOf(*vale, leader);
        ASSERT_TRUE(entity);
        const size_t opened = instancesOpened();
        payForInstance(*entity);
        leader.visit.Leave();
        ASSERT_TRUE(Eventually([&] { return instancesOpened() > opened; }, 60));
        // The map server hears of it, and lets the character go.
        const std::string letGo = "Not warping the party of character \"" + leader.character->CharacterName() + "\" (" +
                                  leader.character->Id() + ")";
        ASSERT_TRUE(Eventually([&] { return heard(letGo); }, 30)) << "the map server did not say: " << letGo;
        vale->EndLingering();
        ASSERT_TRUE(Eventually([&] { return vale->LingeringCount() == 0; }, 30));
        EXPECT_EQ(storedGold(leader), 500);
    }

    // An instance that does not open in time gives the fare back to the player who waits, once.
    vale->playerCharacterDespawnMillisecondsDelay = 0;
    vale->mapSpawnMillisecondsTimeout = 1;
    Account waiter;
    Open(waiter, "waiter");
    BasePlayerCharacterEntity* entity = EntityOf(*vale, waiter);
    ASSERT_TRUE(entity);
    payForInstance(*entity);
    ASSERT_TRUE(Eventually([&] { return !entity->IsWarping(); }, 30));
    EXPECT_EQ(entity->Gold(), 500);
    waiter.visit.Leave();
    ASSERT_TRUE(Eventually([&] { return vale->LingeringCount() == 0 && !EntityOf(*vale, waiter); }, 30));
    EXPECT_EQ(storedGold(waiter), 500);
    vale->StopServer();
    StepSeconds(1);
}

} // namespace
} // namespace Orvane::MMO::Testing
