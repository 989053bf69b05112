#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "host/HostTest.h"
#include "mmo/guildwar/DefenderGuildNpcDialogCondition.h"
#include "mmo/guildwar/GuildWarClock.h"
#include "mmo/guildwar/GuildWarMapInfo.h"
#include "mmo/guildwar/GuildWarMonsterCharacterEntity.h"
#include "mmo/guildwar/GuildWarNetworkManagerComponent.h"
#include "mmo/guildwar/GuildWarService.h"
#include "mmo/guildwar/GuildWarTypes.h"
#include "network/messages/ChatMessage.h"
#include "records/rules/ItemStacks.h"

namespace Orvane::MMO {
namespace {

constexpr const char* KEY = "castle-key";
constexpr int64_t MONDAY_NOON = 1767614400; // 2026-01-05 12:00:00 UTC, a Monday

/// A LAN host on a castle that opens on Mondays from 20:00 to 22:00, with rounds of 15 minutes. Alice leads
/// the Lanterns and Bob the Embers, who held the castle at the end of the last war. The clock is the test's.
class GuildWarEvent : public HostTest {
protected:
    void SetUp() override {
        RegisterGuildWarTypes();
        GuildWarClock::Override([this] { return unixSeconds; }, [this] { return LocalClockTime{1, hour}; });
        service.Occupy({.mapName = "castle", .guildId = 2, .guildName = "Embers", .guildOptions = "{}"});
        AddFiles({
            {"scenes/castle.json", R"({"type": "Scene", "children": [{"name": "Ground",
                "components": {"BoxCollider": {"center": [0, -0.5, 0], "size": [400, 1, 400]}}}]})"},
            {"maps/castle.json", R"({"type": "GuildWarMapInfo", "id": "castle", "scene": "castle",
                "monday": {"isOn": true, "startTime": 20, "endTime": 22},
                "defenderWinMessage": "{0} held the castle", "winRewardGold": 300, "participantRewardGold": 40,
                "winRewardItems": [{"item": "items/pebble", "amount": 3}]})"},
            {"monsters/heart.json", R"({"type": "MonsterCharacter", "stats": {"baseStats": {"hp": 50}}})"},
            {"entities/heart.json", R"({"components": {
                "NetIdentity": {}, "CapsuleCollider": {"radius": 0.5, "height": 4}, "CharacterModel2D": {},
                "GuildWarCastleHeart": {"characterDatabase": "monsters/heart"}}})"},
            {"monsters/wolf.json", R"({"type": "MonsterCharacter", "allyId": 7, "stats": {"baseStats": {"hp": 30}}})"},
            {"monsters/cub.json", R"({"type": "MonsterCharacter", "allyId": 7})"},
            {"monsters/bat.json", R"({"type": "MonsterCharacter", "allyId": 8})"},
            {"entities/wolf.json", R"({"components": {
                "NetIdentity": {}, "CapsuleCollider": {"radius": 0.5, "height": 2}, "CharacterModel2D": {},
                "MonsterCharacterEntity": {"characterDatabase": "monsters/wolf"}}})"},
        });
        LoadGame();
        Play(OnCastle("Alice"));
        bob = &AddGuest({.character = OnCastle("Bob")});
        player->SetGold(1000);
        bob->entity->SetGold(1000);
        ASSERT_EQ(Code(Id::CreateGuild, {.guildName = "Lanterns"}), NONE);
        ASSERT_EQ(Code(*bob, Id::CreateGuild, {.guildName = "Embers"}), NONE);
        war = manager->GetComponent<GuildWarNetworkManagerComponent>();
        ASSERT_TRUE(war);
    }

    void TearDown() override { GuildWarClock::Override({}, {}); }

    void AddManagerComponents(Engine::SceneObject& network) override {
        auto* component = network.AddComponent<GuildWarNetworkManagerComponent>();
        component->guildWarServiceUrl = service.Url();
        component->guildWarSecretKey = KEY;
    }

    static PlayerCharacterDataPtr OnCastle(const std::string& name) {
        PlayerCharacterDataPtr character = NewCharacter(name);
        character->SetCurrentMapName("castle");
        character->SetRespawnMapName("castle");
        character->SetRespawnPosition({0, 0, -10});
        character->SetCurrentPosition({5, 0, 5});
        return character;
    }

    /// Moves the clock on and lets the checks of those seconds run.
    void Pass(int64_t seconds) {
        unixSeconds += seconds;
        StepSeconds(1.5);
        EXPECT_TRUE(Settle([this] { return !war->IsUpdating(); }));
    }

    /// Steps while the service answers on its own thread.
    static bool Settle(const std::function<bool()>& condition) {
        return StepUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return condition();
        });
    }

    /// Whether the dialog condition of the castle's holder lets this character pass.
    bool PassesHolderCondition(IPlayerCharacterData* character, std::vector<uint8_t> roles = {}) {
        DefenderGuildNpcDialogCondition condition;
        condition.mapInfo = Assets::Load<GuildWarMapInfo>("maps/castle");
        condition.availableRoles = std::move(roles);
        const Task<bool> pass = condition.IsPass(Ref(character));
        EXPECT_TRUE(Settle([&] { return !pass.IsRunning(); }));
        return pass.Result();
    }

    /// Spawns a monster from its entity template, a few steps in front of the players.
    template <class T = BaseMonsterCharacterEntity>
    T* SpawnMonster(const std::string& entity, Vector3 position = {0, 0, 3}) {
        Ref<BaseMonsterCharacterEntity> monster =
            manager->Objects().Take(*Assets::Load<BaseMonsterCharacterEntity>(entity), position);
        manager->Objects().Spawn(*monster);
        StepSeconds(1);
        return Cast<T>(monster.Get());
    }

    std::vector<std::string> Announced(Guest& guest) {
        std::vector<std::string> lines;
        for (const ChatMessage& line : guest.Take<ChatMessage>(Id::Chat)) {
            lines.push_back(line.message);
        }
        return lines;
    }

    Testing::GuildWarService service{KEY};
    int64_t unixSeconds = MONDAY_NOON;
    int hour = 19;
    Guest* bob = nullptr;
    GuildWarNetworkManagerComponent* war = nullptr;
};

TEST_F(GuildWarEvent, TwoGuildsFightARoundAndTheCastleChangesHands) {
    using testing::Contains;
    Pass(1);
    EXPECT_FALSE(war->GuildWarRunning());
    Announced(*bob);

    // The war opens: the castle's holder comes from the service and Alice, of another guild, goes home.
    hour = 20;
    Pass(1);
    ASSERT_TRUE(war->GuildWarRunning());
    EXPECT_EQ(war->DefenderGuildId(), 2);
    EXPECT_EQ(war->DefenderGuildName(), "Embers");
    EXPECT_EQ(war->LastOccupyTime(), unixSeconds);
    EXPECT_THAT(Announced(*bob), Contains("Guild war started !!"));
    EXPECT_NEAR(player->Owner().Position().z, -10, 0.5);
    EXPECT_NEAR(bob->entity->Owner().Position().z, 5, 0.5);
    // Starting set the round's clock: the same pass ended no round, and nothing was recorded.
    EXPECT_EQ(service.Occupations().size(), 1u);

    // The heart takes harm from the Lanterns only: the Embers defend it.
    Ref<BaseMonsterCharacterEntity> heart =
        manager->Objects().Take(*Assets::Load<BaseMonsterCharacterEntity>("entities/heart"), Vector3{0, 0, 3});
    manager->Objects().Spawn(*heart);
    StepSeconds(1);
    ASSERT_TRUE(Cast<GuildWarCastleHeart>(heart.Get()));
    EXPECT_EQ(heart->GetInfo().type, EntityTypes::GuildWarMonster);
    EXPECT_TRUE(heart->CanReceiveDamageFrom(player->GetInfo()));
    EXPECT_FALSE(heart->CanReceiveDamageFrom(bob->entity->GetInfo()));

    // Alice destroys the heart: the castle passes to the Lanterns, Bob goes home, and the service hears of it.
    // A host keeps no mail: each has the reward at once, the winners theirs and everyone else the participants'.
    const int32_t aliceGold = player->Gold();
    const int32_t bobGold = bob->entity->Gold();
    unixSeconds += 5 * 60;
    heart->SetCurrentHp(0);
    heart->ValidateRecovery(player->GetInfo());
    EXPECT_TRUE(Settle([this] { return service.Occupations().size() == 2; }));
    // The castle's monsters are restored, but the fallen heart stays down until its own respawn.
    ASSERT_TRUE(heart);
    EXPECT_TRUE(heart->IsDead());
    StepSeconds(0.5);
    EXPECT_EQ(war->DefenderGuildId(), 1);
    EXPECT_EQ(war->DefenderGuildName(), "Lanterns");
    EXPECT_EQ(war->LastOccupyTime(), unixSeconds);
    EXPECT_THAT(Announced(*bob), Contains("Lanterns can occupy the castle and win this round."));
    EXPECT_NEAR(bob->entity->Owner().Position().z, -10, 0.5);
    EXPECT_EQ(player->Gold(), aliceGold + 300);
    EXPECT_EQ(bob->entity->Gold(), bobGold + 40);
    EXPECT_EQ(CountNonEquipItems(*player, DataIdOf("items/pebble")), 3);
    EXPECT_EQ(CountNonEquipItems(*bob->entity, DataIdOf("items/pebble")), 0);
    ASSERT_EQ(service.Occupations().size(), 2u);
    EXPECT_EQ(service.Occupations().back().guildId, 1);
    EXPECT_EQ(service.Occupations().back().guildName, "Lanterns");
    EXPECT_TRUE(service.Occupations().back().attackerWin);

    // Only the holders pass the holder's dialog condition, and of them only the roles it names. Cid has no guild.
    Guest& cid = AddGuest({.character = OnCastle("Cid")});
    EXPECT_TRUE(PassesHolderCondition(player.Get()));
    EXPECT_TRUE(PassesHolderCondition(player.Get(), {player->GuildRole()}));
    EXPECT_FALSE(PassesHolderCondition(player.Get(), {static_cast<uint8_t>(player->GuildRole() + 1)}));
    EXPECT_FALSE(PassesHolderCondition(bob->entity.Get()));
    EXPECT_FALSE(PassesHolderCondition(cid.entity.Get()));

    // Fifteen minutes later the round ends and the Lanterns keep the castle, and are rewarded again.
    Pass(14 * 60);
    EXPECT_EQ(service.Occupations().size(), 2u);
    Pass(60);
    EXPECT_EQ(player->Gold(), aliceGold + 600);
    EXPECT_EQ(bob->entity->Gold(), bobGold + 80);
    EXPECT_EQ(cid.entity->Gold(), 40);
    EXPECT_THAT(Announced(*bob), Contains("Current guild war round ended !!"));
    EXPECT_THAT(Announced(*bob), testing::IsEmpty());
    ASSERT_EQ(service.Occupations().size(), 3u);
    EXPECT_FALSE(service.Occupations().back().attackerWin);

    // At 22:00 the war closes; the Lanterns win the last round too and stay the holders.
    hour = 22;
    Pass(1);
    EXPECT_FALSE(war->GuildWarRunning());
    EXPECT_EQ(war->DefenderGuildId(), 1);
    ASSERT_EQ(service.Occupations().size(), 4u);
    EXPECT_EQ(service.Occupations().back().guildId, 1);

    // A service that answers guild 0 for a castle nobody holds lets nobody without a guild pass for its holder.
    service.Occupy({.mapName = "castle", .guildId = 0});
    EXPECT_FALSE(PassesHolderCondition(cid.entity.Get()));
}

TEST_F(GuildWarEvent, TheCastleSidesWithItsHoldersAgainstEveryoneElse) {
    const GuildWarMapInfo* castle = Assets::Load<GuildWarMapInfo>("maps/castle");
    GuildWarCastleHeart* heart = SpawnMonster<GuildWarCastleHeart>("entities/heart");
    BaseMonsterCharacterEntity* wolf = SpawnMonster("entities/wolf", {6, 0, 3});
    ASSERT_TRUE(heart && wolf);
    BasePlayerCharacterEntity* alice = player.Get();
    BasePlayerCharacterEntity* bobs = bob->entity.Get();
    BasePlayerCharacterEntity* cid = AddGuest({.character = OnCastle("Cid")}).entity.Get();
    ASSERT_EQ(alice->GuildId(), 1);
    ASSERT_EQ(bobs->GuildId(), 2);

    const auto Player = [](std::string id, int32_t guildId) {
        return EntityInfo{.type = EntityTypes::Player, .id = std::move(id), .guildId = guildId};
    };
    const auto Monster = [](std::string_view definition) {
        return EntityInfo{.type = EntityTypes::Monster, .id = "900", .dataId = DataIdOf(definition)};
    };
    const auto SummonOf = [](const EntityInfo& summoner) {
        return EntityInfo{.type = EntityTypes::Monster,
                          .id = "901",
                          .hasSummoner = true,
                          .summonerType = summoner.type,
                          .summonerId = summoner.id,
                          .summonerGuildId = summoner.guildId};
    };
    const EntityInfo warden{.type = EntityTypes::GuildWarMonster, .id = "902"};
    const EntityInfo chest{.type = "", .id = "903"};
    const EntityInfo nobody{.type = EntityTypes::Player, .guildId = 1};
    const EntityInfo unknownMonster{.type = EntityTypes::Monster, .id = "904", .dataId = 123456};

    const struct {
        const char* what;
        bool defended;
        const DamageableEntity* seer;
        EntityInfo target;
        bool ally;
        bool enemy;
    } cases[] = {
        {"a guildmate", true, alice, Player("Ann", 1), true, false},
        {"another guild's player", true, alice, Player("Ben", 2), false, true},
        {"a player without guild, to Alice", true, alice, Player("Cal", 0), false, true},
        {"a player without guild, to Cid", true, cid, Player("Cal", 0), false, true},
        {"a warden, to an attacker", true, alice, warden, false, true},
        {"a warden, to a holder", true, bobs, warden, true, false},
        {"a warden, to a holder of no castle", false, bobs, warden, false, true},
        {"a wild monster, to a player", true, alice, Monster("monsters/cub"), false, true},
        {"a guildmate's summon", true, alice, SummonOf(Player("Ann", 1)), true, false},
        {"another guild's summon", true, alice, SummonOf(Player("Ben", 2)), false, true},
        {"a thing, to a player", true, alice, chest, false, false},
        {"nobody, to a player", true, alice, nobody, false, false},
        {"a holder, to the heart", true, heart, Player("Ben", 2), true, false},
        {"an attacker, to the heart", true, heart, Player("Ann", 1), false, true},
        {"a player without guild, to the heart", true, heart, Player("Cal", 0), false, true},
        {"a holder, to the heart of no castle", false, heart, Player("Ben", 2), false, true},
        {"a holder's summon, to the heart", true, heart, SummonOf(Player("Ben", 2)), true, false},
        {"a wild monster, to the heart", true, heart, Monster("monsters/cub"), false, true},
        {"a warden, to the heart", true, heart, warden, true, false},
        {"a thing, to the heart", true, heart, chest, true, false},
        {"nobody, to the heart", true, heart, nobody, false, false},
        {"a player, to a wild monster", true, wolf, Player("Ann", 1), false, true},
        {"a warden, to a wild monster", true, wolf, warden, true, false},
        {"a monster of its pack", true, wolf, Monster("monsters/cub"), true, false},
        {"a monster of another pack", true, wolf, Monster("monsters/bat"), false, false},
        {"a monster of no known kind", true, wolf, unknownMonster, false, false},
        {"a player's summon, to a wild monster", true, wolf, SummonOf(Player("Ann", 1)), false, false},
        {"a thing, to a wild monster", true, wolf, chest, false, false},
    };
    // The war opens with the Embers holding the castle; before it opened, nobody held it.
    const auto Check = [&](bool defended) {
        for (const auto& row : cases) {
            if (row.defended != defended) {
                continue;
            }
            SCOPED_TRACE(row.what);
            EXPECT_EQ(castle->IsAlly(row.seer, row.target), row.ally);
            EXPECT_EQ(castle->IsEnemy(row.seer, row.target), row.enemy);
        }
    };
    ASSERT_EQ(war->DefenderGuildId(), 0);
    Check(false);
    hour = 20;
    Pass(1);
    ASSERT_EQ(war->DefenderGuildId(), 2);
    Check(true);
}

TEST_F(GuildWarEvent, WithoutAHolderRoundsEndAndFailedTakingsOnlyRestartTheRound) {
    using testing::Contains;
    using testing::Not;
    int statuses = 0;
    bob->client.RegisterMessage(war->guildWarMessageTypes.statusMsgType, [&](Engine::MessageContext&) { ++statuses; });
    // The service cannot be reached when the war opens, so it opens without a holder and everyone goes home.
    war->GuildWarRestClientForServer().apiUrl = "http://127.0.0.1:1";
    auto* heart = SpawnMonster<GuildWarCastleHeart>("entities/heart");
    ASSERT_TRUE(heart);
    heart->SetCurrentHp(10);
    hour = 20;
    Pass(1);
    war->GuildWarRestClientForServer().apiUrl = service.Url();
    ASSERT_TRUE(war->GuildWarRunning());
    EXPECT_EQ(war->DefenderGuildId(), 0);
    EXPECT_EQ(war->DefenderGuildName(), "");
    EXPECT_NEAR(bob->entity->Owner().Position().z, -10, 0.5);
    EXPECT_EQ(heart->CurrentHp(), heart->MaxHp());
    Announced(*bob);

    // A round without a holder ends with its announcement and a new round only: no win, no record, nobody sent home.
    bob->entity->Teleport({5, 0, 5}, bob->entity->Owner().Rotation());
    StepSeconds(0.5);
    statuses = 0;
    Pass(15 * 60);
    EXPECT_EQ(war->LastOccupyTime(), unixSeconds);
    const std::vector<std::string> heard = Announced(*bob);
    EXPECT_THAT(heard, Contains("Current guild war round ended !!"));
    EXPECT_THAT(heard, Not(Contains(testing::HasSubstr("held the castle"))));
    EXPECT_EQ(service.Occupations().size(), 1u);
    EXPECT_NEAR(bob->entity->Owner().Position().z, 5, 0.5);
    EXPECT_EQ(statuses, 1);

    // A heart that falls to nobody's guild, or to a guild that does not exist, passes the castle to nobody.
    for (const int32_t guildId : {0, 77}) {
        SCOPED_TRACE(guildId);
        statuses = 0;
        unixSeconds += 60;
        war->CastleOccupied(guildId);
        StepSeconds(0.5);
        EXPECT_EQ(war->LastOccupyTime(), unixSeconds);
        EXPECT_EQ(war->DefenderGuildId(), 0);
        EXPECT_THAT(Announced(*bob), testing::IsEmpty());
        EXPECT_EQ(service.Occupations().size(), 1u);
        EXPECT_EQ(statuses, 1);
    }

    // With the castle's monsters left as they are, a hurt heart stays hurt when the castle changes hands.
    war->recoverMonstersWhenRoundEnd = false;
    heart->SetCurrentHp(10);
    war->CastleOccupied(1);
    EXPECT_TRUE(Settle([this] { return service.Occupations().size() == 2; }));
    EXPECT_EQ(war->DefenderGuildId(), 1);
    EXPECT_EQ(heart->CurrentHp(), 10);
}

TEST_F(GuildWarEvent, ANewConnectionHearsTheStatusAndOnlyPlayersLearnWhereTheServiceIs) {
    const Engine::RequestType<Engine::EmptyMessage, ResponseClientConfigMessage> config{
        war->guildWarMessageTypes.getClientConfigRequestType};
    const auto answered = Ask(config);
    EXPECT_EQ(answered.code, AckResponseCode::Success);
    EXPECT_EQ(answered.response.message, NONE);
    EXPECT_EQ(answered.response.serviceUrl, war->guildWarServiceUrlForClient);

    // A connection that has not entered the game hears the status at once, and is told that it is not logged in,
    // with no address.
    Engine::NetClient stranger;
    std::vector<GuildWarStatusMessage> statuses;
    stranger.RegisterMessage(war->guildWarMessageTypes.statusMsgType, [&](Engine::MessageContext& message) {
        statuses.push_back(message.reader.Read<GuildWarStatusMessage>());
    });
    stranger.RegisterResponse(config);
    stranger.connectKey = manager->connectKey;
    ASSERT_TRUE(stranger.StartLocal(manager->Server()));
    const auto Pump = [&](const std::function<bool()>& condition) {
        return Settle([&] {
            stranger.Update();
            stranger.Flush();
            return condition();
        });
    };
    ASSERT_TRUE(Pump([&] { return stranger.IsConnected() && !statuses.empty(); }));
    EXPECT_FALSE(statuses.front().running);
    const auto refused = stranger.Ask(config);
    ASSERT_TRUE(Pump([&] { return !refused.IsRunning(); }));
    EXPECT_EQ(refused.Result().code, AckResponseCode::Error);
    EXPECT_EQ(refused.Result().response.message, UITextKeys::UI_ERROR_NOT_LOGGED_IN);
    EXPECT_EQ(refused.Result().response.serviceUrl, "");
    stranger.Stop();
}

TEST_F(GuildWarEvent, TheFallenComeBackAtTheirRespawnPointByThemselves) {
    bob->entity->SetCurrentHp(0);
    bob->entity->ValidateRecovery(player->GetInfo());
    ASSERT_TRUE(bob->entity->IsDead());
    StepSeconds(BasePlayerCharacterEntity::AUTO_RESPAWN_DELAY_SECONDS - 1);
    EXPECT_TRUE(bob->entity->IsDead());
    EXPECT_NEAR(bob->entity->Owner().Position().z, 5, 0.5);
    StepSeconds(2);
    EXPECT_FALSE(bob->entity->IsDead());
    EXPECT_NEAR(bob->entity->Owner().Position().z, -10, 0.5);

    // One who came back sooner, by the respawn window, and fell again has the whole wait again.
    bob->entity->SetCurrentHp(0);
    bob->entity->ValidateRecovery(player->GetInfo());
    StepSeconds(BasePlayerCharacterEntity::AUTO_RESPAWN_DELAY_SECONDS - 2);
    ASSERT_EQ(Code(*bob, Id::Respawn, {.option = 0}), NONE);
    bob->entity->SetCurrentHp(0);
    bob->entity->ValidateRecovery(player->GetInfo());
    StepSeconds(BasePlayerCharacterEntity::AUTO_RESPAWN_DELAY_SECONDS - 1);
    EXPECT_TRUE(bob->entity->IsDead());
    StepSeconds(2);
    EXPECT_FALSE(bob->entity->IsDead());
}

} // namespace
} // namespace Orvane::MMO
