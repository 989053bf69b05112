#include "../guildwar/GuildWarService.h"
#include "MapCluster.h"
#include "gamedata/GameSession.h"
#include "gamedata/characters/Currency.h"
#include "mmo/client/MMOClientInstance.h"
#include "mmo/guildwar/GuildWarClock.h"
#include "mmo/guildwar/GuildWarMapInfo.h"
#include "mmo/guildwar/GuildWarMonsterCharacterEntity.h"
#include "mmo/guildwar/GuildWarNetworkManagerComponent.h"
#include "mmo/servers/map/MapServerAddOns.h"
#include "network/actions/ClientGenericActions.h"
#include "network/handlers/IServerUserHandlers.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane::MMO::Testing {
namespace {

constexpr const char* SERVICE_KEY = "keep-service-key";
constexpr int WEDNESDAY = 3;

/// A player of the keep: the account, the character and the connection to the keep's map server.
struct Fighter {
    ResponseUserLoginMessage login;
    PlayerCharacterDataPtr character;
    MapVisit visit;
    std::vector<GuildWarStatusMessage> statuses;
    BasePlayerCharacterEntity* entity = nullptr;
};

/// The keep served in this process beside the real cluster and the guild-war service, on a clock of the test's:
/// Wednesday, an hour before the war opens.
class GuildWarOnAMapServer : public MapCluster {
protected:
    void SetUp() override {
        MapCluster::SetUp();
        GuildWarClock::Override([this] { return unixSeconds; }, [this] { return LocalClockTime{WEDNESDAY, hour}; });
    }
    void TearDown() override {
        GuildWarClock::Override({}, {});
        MapCluster::TearDown();
    }

    /// Registers, logs in and makes a character that stands in the keep, with its respawn point where given, and
    /// enters the keep's map server with it.
    void Join(Fighter& fighter, const std::string& name, const std::string& respawnMap, Vector3 respawnPosition) {
        CentralNetworkManager* account = Connect();
        ASSERT_EQ(CentralFixture::Register(*account, name, "secret"), UITextKeys::NONE);
        fighter.login = CentralFixture::LogIn(*account, name, "secret");
        ASSERT_EQ(CentralFixture::Create(*account, name + "char"), UITextKeys::NONE);
        const std::string characterId = CentralFixture::Characters(*account).characters.at(0)->Id();
        const auto read =
            Stored(localDatabase->ReadCharacterAsync({.UserId = fighter.login.userId, .CharacterId = characterId}));
        ASSERT_TRUE(read.IsDone());
        fighter.character = read.Response.CharacterData;
        fighter.character->SetCurrentMapName(keepId);
        fighter.character->SetCurrentPosition({0.7f, 0.1f, -12});
        fighter.character->SetRespawnMapName(respawnMap);
        fighter.character->SetRespawnPosition(respawnPosition);
        ASSERT_TRUE(Stored(localDatabase->UpdateCharacterAsync({.CharacterData = fighter.character})).IsDone());

        const ResponseSelectCharacterMessage selected = SelectWhenServed(*account, characterId);
        ASSERT_EQ(selected.message, UITextKeys::NONE);
        ASSERT_EQ(selected.networkPort, base + 8);
        fighter.visit.client.RegisterMessage(
            GuildWarMessageTypes{}.statusMsgType, [&fighter](Engine::MessageContext& message) {
                fighter.statuses.push_back(message.reader.Read<GuildWarStatusMessage>());
            });
        fighter.visit.Enter(selected.networkAddress, selected.networkPort,
                            {.userId = fighter.login.userId,
                             .userToken = fighter.login.accessToken,
                             .selectedCharacterId = characterId});
        ASSERT_EQ(fighter.visit.ready, AckResponseCode::Success);
        fighter.entity = dynamic_cast<BasePlayerCharacterEntity*>(
            keep->ServerUserHandlers()->TryGetPlayerCharacterByUserId(fighter.login.userId));
        ASSERT_TRUE(fighter.entity);
    }

    /// The cluster with the vale's map server, and the keep served here with its war, on the service of the test.
    void ServeKeep() {
        keepId = CentralFixture::MapIdOf("keep");
        StartAll(CentralFixture::MapIdOf("vale"));
        ServerSettings settings;
        settings.guildWarServiceUrl = service.Url();
        settings.guildWarServiceUrlForClient = service.Url();
        settings.secrets.guildWarSecretKey = SERVICE_KEY;
        keep = ServeMapHere(keepId, [&](Engine::SceneObject& owner) { AddMapServerAddOns(owner, settings); });
        war = keep->GetComponent<GuildWarNetworkManagerComponent>();
        // The keep sends those who lose it home to the vale once it has heard that a server runs the vale.
        ASSERT_TRUE(AwaitServed(*keep, "vale"));
    }

    /// Lets both players' connections and the servers run until the condition holds.
    bool Until(const std::function<bool()>& condition, double seconds = 30) {
        return Eventually(
            [&] {
                alice.visit.Pump();
                bob.visit.Pump();
                return condition();
            },
            seconds);
    }

    std::vector<MailListEntry> Inbox(Fighter& fighter) {
        const auto list = fighter.visit.Fetch(GameNetworkingConsts::MailList, {.onlyNewMails = false});
        return list ? list->mails : std::vector<MailListEntry>{};
    }

    static size_t Titled(const std::vector<MailListEntry>& mails, const std::string& title) {
        return std::ranges::count_if(mails, [&](const MailListEntry& mail) { return mail.title == title; });
    }

    GuildWarService service{SERVICE_KEY};
    int64_t unixSeconds = 1767805200; // 2026-01-07 17:00:00 UTC, a Wednesday
    int hour = 19;
    std::string keepId;
    MapNetworkManager* keep = nullptr;
    GuildWarNetworkManagerComponent* war = nullptr;
    Fighter alice;
    Fighter bob;
};

TEST_F(GuildWarOnAMapServer, TheKeepChangesHandsAndItsNewHoldersClaimTheirRewardByMailOnce) {
    const auto* keepInfo = Assets::Load<GuildWarMapInfo>("maps/keep");
    ASSERT_TRUE(keepInfo);
    // Vale is where the losers of the keep go home to.
    ServeKeep();
    ASSERT_TRUE(war);

    // Alice of the Lanterns comes back to the keep's outer yard when she loses; Bob of the Embers goes home to the
    // vale. Both stand inside, out of the gatehouse's safe area.
    Join(alice, "alice", keepId, {0.7f, 0.1f, -15});
    Join(bob, "bob", CentralFixture::MapIdOf("vale"), {0, 0, 0});
    alice.entity->SetGold(1000);
    bob.entity->SetGold(1000);
    ASSERT_EQ(alice.visit.Ask(GameNetworkingConsts::CreateGuild, {.guildName = "Lanterns"}), UITextKeys::NONE);
    ASSERT_EQ(bob.visit.Ask(GameNetworkingConsts::CreateGuild, {.guildName = "Embers"}), UITextKeys::NONE);
    const int32_t lanterns = alice.entity->GuildId();
    const int32_t embers = bob.entity->GuildId();
    ASSERT_GE(lanterns, 1);
    ASSERT_GE(embers, 1);
    ASSERT_NE(lanterns, embers);
    // The Embers held the keep at the end of the last war.
    service.Occupy({.mapName = keepId, .guildId = embers, .guildName = "Embers", .guildOptions = "{}"});
    StepSeconds(1.5);
    EXPECT_FALSE(war->GuildWarRunning());

    // At eight the war opens with the Embers defending: everybody hears it, Alice goes back to the yard.
    hour = 20;
    ASSERT_TRUE(Until([&] { return war->GuildWarRunning() && !war->IsUpdating(); }));
    EXPECT_EQ(war->DefenderGuildId(), embers);
    EXPECT_TRUE(Until([&] {
        return alice.visit.Heard(keepInfo->eventStartedMessage) == 1 && !alice.statuses.empty() &&
               alice.statuses.back().running && alice.statuses.back().defenderGuildId == embers;
    }));
    EXPECT_NEAR(alice.entity->Owner().Position().z, -15, 0.5);
    EXPECT_NEAR(bob.entity->Owner().Position().z, -12, 0.5);

    // Alice destroys the heart: the keep is the Lanterns', both are mailed, and Bob is sent home to the vale.
    GuildWarCastleHeart* heart = nullptr;
    ASSERT_TRUE(Until([&] {
        for (const auto& [objectId, identity] : keep->Objects().Spawned()) {
            if (identity && identity->GetComponent<GuildWarCastleHeart>()) {
                heart = identity->GetComponent<GuildWarCastleHeart>();
            }
        }
        return heart != nullptr;
    }));
    EXPECT_TRUE(heart->CanReceiveDamageFrom(alice.entity->GetInfo()));
    EXPECT_FALSE(heart->CanReceiveDamageFrom(bob.entity->GetInfo()));
    unixSeconds += 5 * 60;
    heart->SetCurrentHp(0);
    heart->ValidateRecovery(alice.entity->GetInfo());
    ASSERT_TRUE(Until([&] { return service.Occupations().size() == 2; }));
    EXPECT_EQ(war->DefenderGuildId(), lanterns);
    EXPECT_EQ(service.Occupations().back().guildId, lanterns);
    EXPECT_EQ(service.Occupations().back().guildName, "Lanterns");
    EXPECT_TRUE(service.Occupations().back().attackerWin);
    ASSERT_TRUE(bob.visit.AwaitWarp());
    EXPECT_NE(bob.visit.warp->networkPort, base + 8);
    EXPECT_TRUE(Until([&] {
        return alice.visit.Heard("Lanterns can occupy the castle and win this round.") == 1 &&
               alice.statuses.back().defenderGuildId == lanterns;
    }));
    const auto bobsMail = Stored(localDatabase->MailListAsync({.UserId = bob.login.userId}));
    ASSERT_TRUE(bobsMail.IsDone());
    EXPECT_EQ(Titled(bobsMail.Response.List, keepInfo->participantMailTitle), 1u);
    EXPECT_EQ(Titled(bobsMail.Response.List, keepInfo->winMailTitle), 0u);

    // Alice claims the winners' mail: its gold and marks arrive once, and a second claim is refused.
    std::vector<MailListEntry> inbox;
    ASSERT_TRUE(Until([&] {
        inbox = Inbox(alice);
        return Titled(inbox, keepInfo->winMailTitle) == 1;
    }));
    EXPECT_EQ(Titled(inbox, keepInfo->participantMailTitle), 0u);
    const MailListEntry won = *std::ranges::find(inbox, keepInfo->winMailTitle, &MailListEntry::title);
    EXPECT_EQ(won.senderName, war->guildWarMailSenderName);
    const Currency* marks = Assets::Load<Currency>("currencies/marks");
    ASSERT_TRUE(marks);
    const auto MarksOf = [&](const IPlayerCharacterData& character) {
        const int index = IndexOfCurrency(character, marks->DataId());
        return index < 0 ? 0 : character.Currencies()[index]->amount;
    };
    const int32_t gold = alice.entity->Gold();
    const int32_t marksBefore = MarksOf(*alice.entity);
    EXPECT_EQ(alice.visit.Ask(GameNetworkingConsts::ClaimMailItems, {.id = won.id}), UITextKeys::NONE);
    EXPECT_EQ(alice.entity->Gold(), gold + keepInfo->winRewardGold);
    EXPECT_EQ(MarksOf(*alice.entity), marksBefore + 20);
    EXPECT_EQ(alice.visit.Ask(GameNetworkingConsts::ClaimMailItems, {.id = won.id}),
              UITextKeys::UI_ERROR_MAIL_CLAIM_ALREADY_CLAIMED);
    EXPECT_EQ(alice.entity->Gold(), gold + keepInfo->winRewardGold);
    EXPECT_EQ(MarksOf(*alice.entity), marksBefore + 20);
    // And so it is stored.
    const auto saved =
        Stored(localDatabase->ReadCharacterAsync({.UserId = alice.login.userId, .CharacterId = alice.entity->Id()}));
    ASSERT_TRUE(saved.IsDone());
    EXPECT_EQ(saved.Response.CharacterData->Gold(), gold + keepInfo->winRewardGold);

    // At ten the war closes: the Lanterns win the last round, are mailed again, and keep the keep.
    hour = 22;
    ASSERT_TRUE(Until([&] { return !war->GuildWarRunning() && service.Occupations().size() == 3; }));
    EXPECT_EQ(service.Occupations().back().guildId, lanterns);
    EXPECT_FALSE(service.Occupations().back().attackerWin);
    EXPECT_EQ(war->DefenderGuildId(), lanterns);
    EXPECT_TRUE(Until([&] {
        return alice.visit.Heard(keepInfo->eventEndedMessage) == 1 && !alice.statuses.back().running &&
               alice.statuses.back().defenderGuildId == lanterns;
    }));
    EXPECT_TRUE(Until([&] { return Titled(Inbox(alice), keepInfo->winMailTitle) == 2; }));
    // The records went with the service's key.
    for (const auto& [target, authorization] : service.Heard()) {
        EXPECT_EQ(authorization, std::string("Bearer ") + SERVICE_KEY) << target;
    }

    alice.visit.Leave();
    bob.visit.Leave();
    keep->StopServer();
    StepSeconds(1);
}

TEST_F(GuildWarOnAMapServer, TheGamesOnlineConnectionHearsTheWarAndLetsItsPlayerHurtTheKeepsWardensOnlyWhileItRuns) {
    ServeKeep();
    ASSERT_TRUE(war);
    // Another guild holds the keep.
    service.Occupy({.mapName = keepId, .guildId = 999, .guildName = "Embers", .guildOptions = "{}"});

    // Alice logs in and picks her character as the game does; she comes back to the keep's yard when she loses.
    CentralNetworkManager* account = Connect();
    ASSERT_EQ(CentralFixture::Register(*account, "alice", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*account, "alice", "secret");
    ASSERT_EQ(CentralFixture::Create(*account, "alicechar"), UITextKeys::NONE);
    const std::string characterId = CentralFixture::Characters(*account).characters.at(0)->Id();
    const auto read = Stored(localDatabase->ReadCharacterAsync({.UserId = login.userId, .CharacterId = characterId}));
    ASSERT_TRUE(read.IsDone());
    read.Response.CharacterData->SetCurrentMapName(keepId);
    read.Response.CharacterData->SetCurrentPosition({0.7f, 0.1f, -12});
    read.Response.CharacterData->SetRespawnMapName(keepId);
    read.Response.CharacterData->SetRespawnPosition({0.7f, 0.1f, -15});
    read.Response.CharacterData->SetGold(1000);
    ASSERT_TRUE(Stored(localDatabase->UpdateCharacterAsync({.CharacterData = read.Response.CharacterData})).IsDone());
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*account, characterId);
    ASSERT_EQ(selected.message, UITextKeys::NONE);
    GameSession::UserId = login.userId;
    GameSession::UserToken = login.accessToken;
    GameSession::SelectedCharacterId = characterId;

    // Server and client share this process, where the game's rules ask the connection made last: the keep's garrison
    // of six is spawned before the client's connection is made.
    ASSERT_TRUE(Eventually([&] {
        size_t garrison = 0;
        for (const auto& [objectId, identity] : keep->Objects().Spawned()) {
            garrison += identity && identity->GetComponent<GuildWarMonsterCharacterEntity>() ? 1 : 0;
        }
        return garrison == 6;
    }));

    // The game's own online connection, made from its content, takes her to the keep's map server.
    auto* online = Engine::Instantiate(*Assets::Load<Engine::SceneObject>("ui/mmo/network"));
    ASSERT_TRUE(online);
    Engine::World::KeepAcrossScenes(*online);
    MMOClientInstance* instance = MMOClientInstance::Singleton();
    ASSERT_TRUE(instance);
    MapNetworkManager* client = instance->MapNetworkManager();
    ASSERT_TRUE(client);
    auto* clientWar = client->GetComponent<GuildWarNetworkManagerComponent>();
    ASSERT_TRUE(clientWar);
    // As in the game, the online connection is the one that the game's rules ask.
    ASSERT_EQ(GuildWarNetworkManagerComponent::Current(), clientWar);
    instance->StartMapClient(selected.sceneName, selected.networkAddress, selected.networkPort);

    // Her own character and a warden, as her connection sees them.
    BasePlayerCharacterEntity* alice = nullptr;
    GuildWarMonsterCharacterEntity* warden = nullptr;
    const auto seen = [&] {
        for (const auto& [objectId, identity] : client->Objects().Spawned()) {
            if (!identity) {
                continue;
            }
            if (auto* player = identity->GetComponent<BasePlayerCharacterEntity>();
                player && player->Id() == characterId) {
                alice = player;
            }
            if (auto* monster = identity->GetComponent<GuildWarMonsterCharacterEntity>()) {
                warden = monster;
            }
        }
        return alice && warden;
    };
    ASSERT_TRUE(Eventually(seen, 60)) << "connected " << client->IsClientConnected() << ", her character "
                                      << (alice != nullptr) << ", a warden " << (warden != nullptr) << ", in "
                                      << Engine::Scenes::Current() << ", client objects "
                                      << client->Objects().Spawned().size() << ", server objects "
                                      << keep->Objects().Spawned().size();
    BasePlayerCharacterEntity* aliceOnServer = dynamic_cast<BasePlayerCharacterEntity*>(
        keep->ServerUserHandlers()->TryGetPlayerCharacterByUserId(login.userId));
    ASSERT_TRUE(aliceOnServer);

    // She founds a guild over the same connection.
    std::optional<UITextKeys> founded;
    client->Client().SendRequest(GameNetworkingConsts::CreateGuild, {.guildName = "Lanterns"},
                                 [&](const Engine::ResponseContext&, AckResponseCode, const CodeResponse& response) {
                                     founded = response.message;
                                 });
    ASSERT_TRUE(Eventually([&] { return founded.has_value(); }));
    ASSERT_EQ(*founded, UITextKeys::NONE);
    ASSERT_TRUE(Eventually([&] { return alice->GuildId() >= 1; }));

    // Before eight the war is off: she was told so on arrival, and the wardens take no harm.
    EXPECT_FALSE(clientWar->GuildWarRunning());
    EXPECT_FALSE(warden->CanReceiveDamageFrom(alice->GetInfo()));

    std::vector<std::string> heard;
    ClientGenericActions::onClientReceiveChatMessage.Add(
        [&](const ChatMessage& line) { heard.push_back(line.message); });
    const ScopeExit deaf([] { ClientGenericActions::onClientReceiveChatMessage.RemoveAllListeners(); });
    const auto* keepInfo = Assets::Load<GuildWarMapInfo>("maps/keep");
    ASSERT_TRUE(keepInfo);
    hour = 20;
    ASSERT_TRUE(Eventually(
        [&] { return clientWar->GuildWarRunning() && std::ranges::count(heard, keepInfo->eventStartedMessage) == 1; }));
    EXPECT_EQ(clientWar->DefenderGuildId(), 999);
    EXPECT_EQ(clientWar->DefenderGuildName(), "Embers");
    // An attacker of another guild can hurt the wardens now, on her screen as on the server.
    EXPECT_TRUE(warden->CanReceiveDamageFrom(alice->GetInfo()));
    EXPECT_TRUE(Eventually([&] { return alice->GetInfo().guildId == aliceOnServer->GuildId(); }));

    // She asks the server where the guild-war service is, as the holder dialog does.
    const auto config = clientWar->GetGuildWarClientConfig();
    ASSERT_TRUE(Eventually([&] { return !config.IsRunning(); }));
    ASSERT_TRUE(config.Result().IsSuccess());
    EXPECT_EQ(config.Result().response.serviceUrl, service.Url());
    EXPECT_EQ(clientWar->GuildWarRestClientForClient().apiUrl, service.Url());

    // At ten it closes, and the wardens are safe again.
    hour = 22;
    ASSERT_TRUE(Eventually([&] { return !clientWar->GuildWarRunning(); }));
    EXPECT_FALSE(warden->CanReceiveDamageFrom(alice->GetInfo()));

    instance->StopMapClient();
    MMOClientInstance::ClearClientData();
    StepSeconds(1);
    keep->StopServer();
    StepSeconds(1);
}

} // namespace
} // namespace Orvane::MMO::Testing
