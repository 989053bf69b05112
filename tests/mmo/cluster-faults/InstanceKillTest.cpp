// The server of an instance killed with SIGKILL under its player. The player walks to the keeper of the vale and asks
// her, through its character's own calls, to open a Hollow of its own; the map-spawn server starts a map server for
// the instance, and the player goes in. There it banks gold, mails gold to another player and moves items between its
// bag and its account's storage, keeping a ledger of what the servers acknowledged, and walks, until the instance's
// process is killed at a moment drawn from a seed. An instance never comes back: the player logs in again, is sent
// back to the vale, where it stood when it asked for the instance, and plays on there; then it opens another.
// Once everyone has left, what is stored matches the ledger and each item is in one place.

#include "ProcessCluster.h"
#include "engine/net/NetGameManager.h"
#include "engine/net/objects/NetIdentity.h"
#include "engine/net/objects/NetObjects.h"
#include "engine/scene/Assets.h"
#include "entities/BaseGameEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "entities/characters/CharacterInputState.h"
#include "entities/movement/protocol/EntityMovementFunctions.h"
#include "entities/movement/protocol/MovementMessages.h"
#include "gamedata/items/BaseItem.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/servers/config/ServerConfig.h"
#include "mmo/servers/map/MapServerMessages.h"
#include "network/GameNetworkingConsts.h"
#include "network/requests/GameRequests.h"
#include "records/PlayerCharacterData.h"
#include "records/entries/CharacterItem.h"
#include "support/ServerProcess.h"
#include "world/dialogs/NpcDialog.h"
#include "world/npc/NpcEntity.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <regex>
#include <set>

namespace Orvane::MMO::Testing {
namespace {

using Engine::AckResponseCode;
using Orvane::Testing::ServerProcess;
using Clock = std::chrono::steady_clock;

constexpr int32_t BANKED = 100000;
constexpr size_t ITEMS = 3;
/// The keeper's instances are for characters of level 4 and more.
constexpr int32_t LEVEL = 4;
/// How fast the player walks, a step each 50 ms.
constexpr float WALK_SPEED = 2;
constexpr double STEP_SECONDS = 0.05;
/// Where the vale's keeper stands.
constexpr Vector3 KEEPER{-4.2f, 0, 6.4f};

/// The numbers by which the map server knows the calls of a character's conversations, as the game's own character
/// has them, and the keeper's dialogs: the one she starts with, the menu of it that opens an instance, and the dialog
/// that it leads to.
struct Keeper {
    uint16_t npcActivate = 0;
    uint16_t selectMenu = 0;
    uint16_t showDialog = 0;
    int32_t greeting = 0;
    uint8_t instanceMenu = 0;
    int32_t instanceDialog = 0;
    /// What she asks for it.
    int32_t fare = 0;

    static Keeper OfTheGame() {
        Keeper found;
        auto* player = Engine::Instantiate(*Assets::Load<SceneObject>("entities/players/warrior"));
        auto& identity = *player->GetComponent<Engine::NetIdentity>();
        const auto calls = player->GetComponent<BasePlayerCharacterEntity>()->NpcAction()->RemoteCalls();
        found.npcActivate = identity.ElementIndex(calls.npcActivate).value();
        found.selectMenu = identity.ElementIndex(calls.selectNpcDialogMenu).value();
        found.showDialog = identity.ElementIndex(calls.showNpcDialog).value();
        Engine::Destroy(player);
        auto* keeper = Engine::Instantiate(*Assets::Load<SceneObject>("entities/npcs/keeper"));
        const auto* greeting = dynamic_cast<const NpcDialog*>(keeper->GetComponent<NpcEntity>()->StartDialog());
        Engine::Destroy(keeper);
        EXPECT_TRUE(greeting);
        if (!greeting)
            return found;
        found.greeting = greeting->DataId();
        for (size_t i = 0; i < greeting->menus.size(); ++i) {
            const auto* next = dynamic_cast<const NpcDialog*>(greeting->menus[i].dialog);
            if (next && next->type == NpcDialogType::Warp && next->warpPortalType == WarpPortalType::EnterInstance) {
                found.instanceMenu = static_cast<uint8_t>(i);
                found.instanceDialog = next->DataId();
                found.fare = next->confirmRequirement.gold;
            }
        }
        EXPECT_NE(found.instanceDialog, 0) << "the keeper opens no instance";
        return found;
    }
};

/// The requests that the player sends, by the number that it draws.
constexpr int DEPOSIT = 0;
constexpr int WITHDRAWAL = 1;
constexpr int GOLD_MAIL = 2;
constexpr int ITEM_MOVE = 3;

/// The scripted player, and what the map server showed it: the NPCs, by object, where they stand, the dialog that it
/// last showed, and the way to another map server.
struct Player : ClusterPlayer {
    std::map<uint32_t, Vector3> npcs;
    std::optional<int32_t> shownDialog;
    std::optional<MMOWarpMessage> warp;
};

class InstanceKills : public ProcessCluster<> {
public:
    void SetUp() override {
        ProcessCluster::SetUp();
        if (HasFatalFailure())
            return;
        keeper = Keeper::OfTheGame();
        folder = ServerProcess::TestFolder("instance-kills");
        StartCluster({.database = "database service",
                      .central = "central server",
                      .map = "map server",
                      .mapSpawn = "map-spawn server"});
        driver.tell = [](const std::string& text) { std::cout << "  " << text << "\n"; };
    }

    /// Walks the player and kills the instance when its moment has come, while the test waits.
    void Pump() override {
        if (alsoPump)
            alsoPump();
        if (killIfDue)
            killIfDue();
    }

    /// Logs in at the central server, registering and making the character when new, and selects the character: the
    /// address of the map server that it is sent to, if any.
    std::optional<MMOWarpMessage> CentralLogin(Player& player, bool isNew) {
        return driver.CentralLogin(player, isNew);
    }
    /// Enters the map server with the player's login, as the game does, and opens the account's storage.
    bool Enter(Player& player, const MMOWarpMessage& server);
    /// Steps the player's character toward the place, as its game would.
    void Walk(Player& player, Vector3 toward, float speed);
    void SendTo(Player& player, uint16_t call, const auto&... arguments) {
        player.map->Send({}, Engine::LayerMessage::ELEMENT, *player.objectId, call, arguments...);
    }

    Keeper keeper;
    std::function<void()> alsoPump;
    std::function<void()> killIfDue;
};

bool InstanceKills::Enter(Player& player, const MMOWarpMessage& server) {
    if (player.map)
        player.map->Stop();
    player.npcs.clear();
    player.shownDialog.reset();
    player.warp.reset();
    player.isIn = false;
    ClusterPlayerDriver::Listening listening;
    listening.waitsForCharacter = true;
    listening.onSpawn = [&player](const Engine::SpawnHeader& header, bool isOwn) {
        if (!isOwn)
            player.npcs[header.objectId] = header.position;
    };
    listening.listen = [this, &player](Engine::NetClient& client) {
        client.RegisterMessage(GameNetworkingConsts::EntityState, [&player](Engine::MessageContext& message) {
            if (message.reader.Read<uint32_t>() != player.objectId ||
                message.reader.Read<CharacterInputState>() != CharacterInputState::IsMoving)
                return;
            const SyncTransformMessage transform = ReadSyncTransformMessage3D(message.reader);
            // The map server puts back a character that went further than it may, until the player confirms it.
            if (Has(transform.movementState, MovementState::IsTeleport)) {
                player.at = transform.position;
                player.isConfirmingTeleport = true;
            }
        });
        client.RegisterMessage(Engine::LayerMessage::ELEMENT, [this, &player](Engine::MessageContext& message) {
            if (message.reader.Read<Engine::NetObjectId>() != player.objectId)
                return;
            if (message.reader.Read<uint16_t>() == keeper.showDialog)
                player.shownDialog = message.reader.Read<int32_t>();
        });
        client.RegisterMessage(GameNetworkingConsts::Warp, [&player](Engine::MessageContext& message) {
            player.warp = message.reader.Read<MMOWarpMessage>();
        });
    };
    return driver.Enter(player, server, listening);
}

void InstanceKills::Walk(Player& player, Vector3 toward, float speed) {
    const double seconds = SecondsSince(player.stepped);
    if (!player.objectId || !player.map || !player.map->IsConnected() || seconds < STEP_SECONDS)
        return;
    player.stepped = Clock::now();
    const float dx = toward.x - player.at.x;
    const float dz = toward.z - player.at.z;
    const float left = std::sqrt(dx * dx + dz * dz);
    const float step = std::min(left, speed * static_cast<float>(std::min(seconds, 0.2)));
    MovementState movement = MovementState::IsGrounded;
    if (left > 0.001f) {
        player.at.x += dx / left * step;
        player.at.z += dz / left * step;
        movement |= MovementState::Forward;
    }
    player.SendPlace(movement, static_cast<float>(std::atan2(dx, dz) * 180 / std::numbers::pi));
}

float Distance2D(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST_F(InstanceKills, APlayerWhoseInstanceWasKilledLogsInAgainOnTheMapItCameFromAndKeepsEveryAcknowledgedChange) {
    std::mt19937 random(KillSeed());
    constexpr int KILLS = 3;

    Player ada;
    ada.name = "ada";
    // Who the mails go to; its player does not come.
    Player bo;
    bo.name = "bo";
    std::optional<MMOWarpMessage> vale = CentralLogin(ada, true);
    ASSERT_TRUE(vale);
    ASSERT_TRUE(CentralLogin(bo, true));
    // A character of the keeper's level, with gold in its account's bank and items of kinds that nobody carries in
    // its account's storage.
    const auto made =
        Stored(Database()->ReadCharacterAsync({.UserId = ada.login.userId, .CharacterId = ada.character->Id()}));
    ASSERT_TRUE(made && made->IsDone() && made->Response.CharacterData);
    const PlayerCharacterDataPtr character = made->Response.CharacterData;
    character->SetLevel(LEVEL);
    ASSERT_TRUE(Stored(Database()->UpdateCharacterAsync({.CharacterData = character}))->IsDone());
    const std::vector<int32_t> kinds = TradeDriver::KindsToTrade(KindsCarried(*character), ITEMS);
    ASSERT_EQ(kinds.size(), ITEMS);
    ASSERT_TRUE(driver.Stock(ada, BANKED, kinds));
    ada.gold = character->Gold();
    const int32_t startingGold = ada.bank + ada.gold;
    ASSERT_TRUE(Enter(ada, *vale));

    // Where the walk goes: to the keeper on the vale, and on along the instance's floor.
    std::optional<Vector3> walkingTo;
    // The connections to the killed instances, left running as the old games that the player closed, until each
    // finds its server gone; and when it did.
    struct Lost {
        std::unique_ptr<Engine::NetClient> client;
        Clock::time_point killedAt;
        std::optional<double> noticed;
    };
    std::vector<Lost> lost;
    std::optional<Clock::time_point> killedAt;
    alsoPump = [&] {
        if (walkingTo)
            Walk(ada, *walkingTo, WALK_SPEED);
        ada.Pump();
        for (Lost& old : lost) {
            if (old.client->IsRunning())
                old.client->Update();
            if (!old.noticed && (!old.client->IsRunning() || !old.client->IsConnected()))
                old.noticed = SecondsSince(old.killedAt);
        }
    };

    // One request of the player's, chosen at random, and its answer if it comes before the instance goes.
    const auto act = [&] {
        Engine::NetClient& client = *ada.map;
        ada.Settle();
        const int choice = std::uniform_int_distribution(0, ITEM_MOVE)(random);
        const auto sent = std::make_shared<Sent>(Sent{.amount = std::uniform_int_distribution(1, 500)(random)});
        const auto keep = AnswerTo(sent);
        if (choice == DEPOSIT) {
            sent->request = Request::Deposit;
            client.SendRequest(GameNetworkingConsts::DepositUserGold, {.gold = sent->amount}, keep);
        } else if (choice == WITHDRAWAL) {
            sent->request = Request::Withdrawal;
            client.SendRequest(GameNetworkingConsts::WithdrawUserGold, {.gold = sent->amount}, keep);
        } else if (choice == GOLD_MAIL) {
            sent->request = Request::GoldMail;
            sent->receiver = &bo;
            client.SendRequest(GameNetworkingConsts::SendMail,
                               {.receiverName = bo.name + "char", .title = "from the Hollow", .gold = sent->amount},
                               keep);
        } else {
            // One of the test's items, from the storage to the bag or back, as stored now.
            if (!driver.SendItemMove(ada, kinds, [&] { return std::bernoulli_distribution(0.5)(random); }, sent))
                return;
        }
        // A request on its way as the instance is killed goes unanswered.
        (void)Within(12, [&] { return sent->code.has_value() || !client.IsConnected() || killedAt; });
        if (!sent->IsKnown())
            ada.Doubt(sent);
        else if (sent->IsDone())
            ada.Count(*sent);
    };

    std::optional<int32_t> freedPort;
    double longestReturn = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        // To the keeper, and through her dialogs into a Hollow of the player's own.
        const auto near =
            std::ranges::min_element(ada.npcs, {}, [](const auto& npc) { return Distance2D(npc.second, KEEPER); });
        ASSERT_TRUE(near != ada.npcs.end() && Distance2D(near->second, KEEPER) < 0.5f) << "the keeper is not shown";
        const uint32_t keeperObject = near->first;
        const Vector3 beside{KEEPER.x + 1.2f, ada.at.y, KEEPER.z - 1.2f};
        walkingTo = beside;
        ASSERT_TRUE(Within(30, [&] { return Distance2D(ada.at, beside) < 0.05f && !ada.isConfirmingTeleport; }));
        walkingTo.reset();
        // The place that the map server last heard before the way in is the way back.
        (void)Within(0.5, [] { return false; });
        const Vector3 wayBack = ada.at;
        // The keeper asks her fare of what the character carries, which its deposits and mails may have brought
        // below it: the player takes it from the bank first, as one who is short of gold would.
        const auto fare = std::make_shared<Sent>(Sent{.request = Request::Withdrawal, .amount = keeper.fare});
        ada.Settle();
        ada.map->SendRequest(GameNetworkingConsts::WithdrawUserGold, {.gold = fare->amount}, AnswerTo(fare));
        ASSERT_TRUE(Within(12, [&] { return fare->code.has_value(); })) << "no answer to the withdrawal of the fare";
        ASSERT_TRUE(fare->IsDone()) << "the fare was not withdrawn: " << static_cast<int>(fare->message);
        ada.Count(*fare);
        ada.shownDialog.reset();
        SendTo(ada, keeper.npcActivate, keeperObject);
        ASSERT_TRUE(Within(10, [&] { return ada.shownDialog == keeper.greeting; }));
        SendTo(ada, keeper.selectMenu, keeper.instanceMenu);
        ASSERT_TRUE(Within(10, [&] { return ada.shownDialog == keeper.instanceDialog; }));
        SendTo(ada, keeper.selectMenu, NpcDialog::CONFIRM_MENU_INDEX);
        ASSERT_TRUE(Within(60, [&] { return ada.warp.has_value(); })) << "no way into an instance";
        ada.gold -= keeper.fare;
        const MMOWarpMessage instance = *ada.warp;
        ASSERT_NE(instance.networkPort, mapPort);
        // The map-spawn server tells which process serves the instance.
        const std::regex started(
            fmt::format(R"(an instance of map "[^"]*" on port {} \(process (\d+)\))", instance.networkPort));
        const std::string& spawnLog = processes["map-spawn server"]->Output();
        std::optional<pid_t> pid;
        // The last server started on the port: an earlier one that was killed had it before.
        for (auto line = std::sregex_iterator(spawnLog.begin(), spawnLog.end(), started);
             line != std::sregex_iterator(); ++line)
            pid = std::stoi((*line)[1]);
        ASSERT_TRUE(pid) << spawnLog;
        std::string commandLine;
        std::getline(std::ifstream(fmt::format("/proc/{}/cmdline", *pid)), commandLine);
        ASSERT_NE(commandLine.find(std::to_string(instance.networkPort)), std::string::npos) << "process " << *pid;
        // The port of the instance killed before is free again for the next.
        if (freedPort)
            EXPECT_EQ(instance.networkPort, *freedPort);
        ASSERT_TRUE(Enter(ada, instance)) << "into the instance on port " << instance.networkPort;
        std::cout << "Instance " << kill + 1 << " on port " << instance.networkPort << " (process " << *pid << ")\n";

        // The player banks, mails, moves items and walks there until the instance's process is killed.
        const double after = std::uniform_real_distribution(0.2, 3.0)(random);
        const Vector3 start = ada.at;
        walkingTo = Vector3{start.x + 3, start.y, start.z};
        killedAt.reset();
        const auto entered = Clock::now();
        killIfDue = [&] {
            if (!killedAt && SecondsSince(entered) >= after) {
                ::kill(*pid, SIGKILL);
                killedAt = Clock::now();
            }
        };
        while (!killedAt && ada.map->IsConnected())
            act();
        ASSERT_TRUE(killedAt);
        killIfDue = {};
        walkingTo.reset();
        std::cout << "Kill " << kill + 1 << ": " << after << " s into the instance, " << ada.unsettled.size()
                  << " requests unanswered\n";

        // The player's game finds the server gone once it has heard nothing of it for a while; the player, who sees
        // the game stand still, starts it again at once and logs in.
        lost.push_back({.client = std::move(ada.map), .killedAt = *killedAt});
        std::optional<MMOWarpMessage> back;
        ASSERT_TRUE(Within(60, [&] {
            back = CentralLogin(ada, false);
            return back && Enter(ada, *back);
        })) << "after the instance's kill";
        const double seconds = SecondsSince(*killedAt);
        longestReturn = std::max(longestReturn, seconds);
        std::cout << "  back in " << seconds << " s after the kill\n";
        EXPECT_LE(seconds, 10);
        // On the map that it came from, where it stood when it asked for the instance: nothing that it did there is
        // lost but its walk inside the instance, which an instance never keeps.
        EXPECT_EQ(back->networkPort, mapPort);
        EXPECT_LT(Distance2D(ada.at, wayBack), 0.05f) << ada.at.x << ", " << ada.at.z;
        const auto stored =
            Stored(Database()->ReadCharacterAsync({.UserId = ada.login.userId, .CharacterId = ada.character->Id()}));
        ASSERT_TRUE(stored && stored->IsDone() && stored->Response.CharacterData);
        EXPECT_EQ(stored->Response.CharacterData->CurrentMapName(), CentralFixture::MapIdOf("vale"));
        // The map-spawn server has let the instance go and its port with it: it says so once for each kill.
        ASSERT_TRUE(Within(10, [&] {
            const std::string& log = processes["map-spawn server"]->Output();
            const std::string ended = fmt::format("ended (signal {})", SIGKILL);
            int count = 0;
            for (size_t at = log.find(ended); at != std::string::npos; at = log.find(ended, at + 1))
                ++count;
            return count > kill;
        })) << "the map-spawn server did not see the instance's process end";
        freedPort = instance.networkPort;
        // It plays on there.
        act();
    }

    // An old game finds its server gone once it has heard nothing of it for the transport's timeout.
    EXPECT_TRUE(
        Within(30, [&] { return std::ranges::all_of(lost, [](const Lost& old) { return old.noticed.has_value(); }); }));
    for (Lost& old : lost) {
        std::cout << "The old game noticed its instance's kill in " << old.noticed.value_or(-1) << " s\n";
        old.client->Stop();
    }
    // The player leaves, and the map server saves the character once it has lingered; then what is stored is read.
    const std::string saved =
        fmt::format("Character \"{}\" ({}) was saved as it left", ada.character->CharacterName(), ada.character->Id());
    const auto savedCount = [&] {
        size_t count = 0;
        for (const auto& [name, process] : processes)
            count += process->Printed(saved);
        return count;
    };
    const size_t savedBefore = savedCount();
    alsoPump = {};
    ada.map->Stop();
    EXPECT_TRUE(Within(30, [&] { return savedCount() > savedBefore; })) << "no line: " << saved;
    ada.Settle();
    const auto bank = Stored(Database()->GetGoldAsync({.UserId = ada.login.userId}));
    const auto read =
        Stored(Database()->ReadCharacterAsync({.UserId = ada.login.userId, .CharacterId = ada.character->Id()}));
    const auto mails = Stored(Database()->MailListAsync({.UserId = bo.login.userId}));
    ASSERT_TRUE(bank && bank->IsDone() && read && read->IsDone() && read->Response.CharacterData && mails &&
                mails->IsDone());
    int32_t mailed = 0;
    for (const MailListEntry& entry : mails->Response.List) {
        const auto mail = Stored(Database()->GetMailAsync({.MailId = entry.id, .UserId = bo.login.userId}));
        ASSERT_TRUE(mail && mail->IsDone());
        mailed += mail->Response.Mail.gold;
    }
    const int32_t gold = read->Response.CharacterData->Gold();
    std::cout << ada.acknowledged << " acknowledged, gold " << gold << " (ledger " << ada.gold << "), bank "
              << bank->Response.Gold << " (ledger " << ada.bank << "), mailed " << mailed << " (ledger " << bo.inbox
              << "), " << ada.goldInDoubt << " gold unanswered; back in at most " << longestReturn
              << " s after a kill\n";
    EXPECT_LE(std::abs(gold - ada.gold), ada.goldInDoubt);
    EXPECT_LE(std::abs(bank->Response.Gold - ada.bank), ada.goldInDoubt);
    EXPECT_LE(std::abs(mailed - bo.inbox), bo.inboxInDoubt);
    // The fares went to the keeper; no gold was made.
    const int32_t fares = KILLS * keeper.fare;
    EXPECT_EQ(ada.gold + ada.bank + bo.inbox, startingGold - fares);
    const int32_t storedGold = gold + bank->Response.Gold + mailed;
    EXPECT_LE(storedGold, startingGold - fares);
    EXPECT_GE(storedGold, startingGold - fares - ada.goldInDoubt);
    EXPECT_GT(ada.acknowledged, 0);
    const auto where = driver.ItemPlaces({&ada}, kinds);
    ASSERT_TRUE(where);
    ExpectEachItemInOnePlace(*where, kinds);
    for (const std::string& error : TakeErrors())
        EXPECT_THAT(error, testing::EndsWith("status: Timeout"));
}

} // namespace
} // namespace Orvane::MMO::Testing
