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
                "defenderWinMessage": "{0} held the castle"})"},
            {"monsters/heart.json", R"({"type": "MonsterCharacter", "stats": {"baseStats": {"hp": 50}}})"},
            {"entities/heart.json", R"({"components": {
                "NetIdentity": {}, "CapsuleCollider": {"radius": 0.5, "height": 4}, "CharacterModel2D": {},
                "GuildWarCastleHeart": {"characterDatabase": "monsters/heart"}}})"},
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
    unixSeconds += 5 * 60;
    heart->SetCurrentHp(0);
    heart->ValidateRecovery(player->GetInfo());
    EXPECT_TRUE(Settle([this] { return service.Occupations().size() == 2; }));
    StepSeconds(0.5);
    EXPECT_EQ(war->DefenderGuildId(), 1);
    EXPECT_EQ(war->DefenderGuildName(), "Lanterns");
    EXPECT_EQ(war->LastOccupyTime(), unixSeconds);
    EXPECT_THAT(Announced(*bob), Contains("Lanterns can occupy the castle and win this round."));
    EXPECT_NEAR(bob->entity->Owner().Position().z, -10, 0.5);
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

    // Fifteen minutes later the round ends and the Lanterns keep the castle. A host has no mail to reward with,
    // which stops neither the expelling nor the record.
    Pass(14 * 60);
    EXPECT_EQ(service.Occupations().size(), 2u);
    Pass(60);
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

} // namespace
} // namespace Orvane::MMO
