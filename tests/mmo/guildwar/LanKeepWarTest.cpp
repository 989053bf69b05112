#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "mmo/guildwar/GuildWarMapInfo.h"
#include "mmo/guildwar/GuildWarMonsterCharacterEntity.h"
#include "mmo/guildwar/GuildWarNetworkManagerComponent.h"
#include "mmo/guildwar/GuildWarTypes.h"
#include "network/actions/ClientGenericActions.h"
#include "scenarios/Scenario.h"
#include "support/LanDevice.h"
#include "support/Peer.h"

namespace Orvane::MMO {
namespace {

using Testing::Until;
namespace Id = GameNetworkingConsts;

/// One player's device, with the guild war on its network manager as the game has it. The castle's war is on at
/// every hour, and no guild-war service answers, so each war starts without a holder.
class Device : public Testing::LanDevice {
public:
    std::vector<std::string> chat;

    Device() { RegisterGuildWarTypes(); }

    void SetUp() override {
        AddFiles({
            {"scenes/castle.json", R"({"type": "Scene", "children": [{"name": "Ground",
                "components": {"BoxCollider": {"center": [0, -0.5, 0], "size": [400, 1, 400]}}}]})"},
            {"maps/castle.json", R"({"type": "GuildWarMapInfo", "id": "castle", "scene": "castle",
                "sunday": {"isOn": true, "startTime": 0, "endTime": 24},
                "monday": {"isOn": true, "startTime": 0, "endTime": 24},
                "tuesday": {"isOn": true, "startTime": 0, "endTime": 24},
                "wednesday": {"isOn": true, "startTime": 0, "endTime": 24},
                "thursday": {"isOn": true, "startTime": 0, "endTime": 24},
                "friday": {"isOn": true, "startTime": 0, "endTime": 24},
                "saturday": {"isOn": true, "startTime": 0, "endTime": 24},
                "battleDuration": 15, "winRewardGold": 300, "participantRewardGold": 40})"},
            {"monsters/heart.json", R"({"type": "MonsterCharacter", "stats": {"baseStats": {"hp": 50}}})"},
            {"entities/heart.json", R"({"components": {
                "NetIdentity": {}, "CapsuleCollider": {"radius": 0.5, "height": 4}, "CharacterModel2D": {},
                "GuildWarCastleHeart": {"characterDatabase": "monsters/heart"}}})"},
        });
        LoadGame();
        ClientGenericActions::onClientReceiveChatMessage.Add(
            [this](const ChatMessage& line) { chat.push_back(line.message); });
    }

    /// Hosts or joins on the castle, a little inside its gate; home is at its far end.
    void StartOnCastle(StartType type, const std::string& name, int port) {
        PlayerCharacterDataPtr character = NewCharacter(name);
        character->SetCurrentMapName("castle");
        character->SetCurrentPosition({5, 0, 5});
        character->SetRespawnMapName("castle");
        character->SetRespawnPosition({0, 0, -10});
        character->SetGold(1000);
        manager->selectedCharacter = character;
        manager->startType = type;
        manager->networkAddress = "127.0.0.1";
        game->GetNetworkSetting()->networkPort = port;
        ASSERT_TRUE(manager->StartGame());
    }

    static bool IsPlayingOnCastle() { return Own() && Own()->IsSpawned() && Engine::Scenes::Current() == "castle"; }
    static GuildWarNetworkManagerComponent& War() { return *GuildWarNetworkManagerComponent::Current(); }

    /// The castle's heart as this device sees it, or null.
    static GuildWarMonsterCharacterEntity* Heart() {
        const auto hearts = World::FindAll<GuildWarMonsterCharacterEntity>();
        return hearts.empty() ? nullptr : hearts.front();
    }

    bool Heard(const std::string& line) const { return std::ranges::find(chat, line) != chat.end(); }

protected:
    void AddManagerComponents(Engine::SceneObject& network) override {
        // Nothing listens there: the holder is asked for and not told.
        network.AddComponent<GuildWarNetworkManagerComponent>()->guildWarServiceUrl = "http://127.0.0.1:1";
    }
};

/// Alice hosts the castle in this process; Bob, without a guild, joins from a process of his own.
class LanKeepWar : public Device {
protected:
    Testing::Peer<Device> bob;
};

TEST_F(LanKeepWar, TheCastleIsFoughtForOverLanAsOnline) {
    StartOnCastle(StartType::Host, "Alice", 0);
    bob.Do([](Device& device, int port) { device.StartOnCastle(StartType::Client, "Bob", port); },
           int{manager->Server().Port()});
    Until([&] { return IsPlayingOnCastle() && bob.Do([](Device&) { return IsPlayingOnCastle(); }); });
    player = Own();

    // The war opens on the host and the guest hears of it: its own copy of the status says so.
    Until([&] { return War().GuildWarRunning(); });
    Until([&] { return bob.Do([](Device&) { return War().GuildWarRunning(); }); });
    EXPECT_EQ(bob.Do([](Device&) { return War().DefenderGuildId(); }), 0);
    Until([&] { return bob.Do([](Device& device) { return device.Heard("Guild war started !!"); }); });

    ASSERT_TRUE(Ask(Id::CreateGuild, {.guildName = "Lanterns"}).IsSuccess());
    const int32_t lanterns = player->GuildId();
    ASSERT_GE(lanterns, 1);
    Ref<BaseMonsterCharacterEntity> heart =
        manager->Objects().Take(*Assets::Load<BaseMonsterCharacterEntity>("entities/heart"), Vector3{0, 0, 3});
    manager->Objects().Spawn(*heart);
    Until([&] { return bob.Do([](Device&) { return Heart() != nullptr; }); });
    // With nobody holding it, the heart is everybody's enemy, on the host as on the guest.
    const auto* castle = Assets::Load<GuildWarMapInfo>("maps/castle");
    EXPECT_TRUE(castle->IsEnemy(player.Get(), heart->GetInfo()));
    EXPECT_TRUE(bob.Do(
        [](Device&) { return Assets::Load<GuildWarMapInfo>("maps/castle")->IsEnemy(Own(), Heart()->GetInfo()); }));
    const int32_t aliceGold = player->Gold();
    const int32_t bobGold = bob.Do([](Device&) { return Own()->Gold(); });

    // Alice destroys the heart: the Lanterns hold the castle, Bob is sent home, and each has the reward.
    heart->SetCurrentHp(0);
    heart->ValidateRecovery(player->GetInfo());
    Until([&] { return bob.Do([](Device&) { return War().DefenderGuildName(); }) == "Lanterns"; });
    EXPECT_EQ(War().DefenderGuildId(), lanterns);
    EXPECT_EQ(bob.Do([](Device&) { return War().DefenderGuildId(); }), lanterns);
    Until([&] {
        return bob.Do(
            [](Device& device) { return device.Heard("Lanterns can occupy the castle and win this round."); });
    });
    Until([&] { return bob.Do([](Device&) { return Own()->Owner().Position().z; }) < -9; });
    EXPECT_EQ(player->Gold(), aliceGold + 300);
    Until([&] { return bob.Do([](Device&) { return Own()->Gold(); }) == bobGold + 40; });

    // The heart, when it stands again, sides with its holders: Alice's ally, still Bob's enemy.
    heart->SetCurrentHp(heart->MaxHp());
    EXPECT_TRUE(castle->IsAlly(player.Get(), heart->GetInfo()));
    EXPECT_FALSE(castle->IsEnemy(player.Get(), heart->GetInfo()));
    EXPECT_TRUE(bob.Do(
        [](Device&) { return Assets::Load<GuildWarMapInfo>("maps/castle")->IsEnemy(Own(), Heart()->GetInfo()); }));
    TakeWarnings();
}

} // namespace
} // namespace Orvane::MMO
