// The cluster's processes killed with SIGKILL at random moments while scripted players bank gold, mail gold to each
// other and claim it, move items between their bags and their account's storage, and trade gold and items with each
// other through their characters' own calls, each process restarted after its kill. The players keep a ledger of what
// the servers acknowledged; once everything has settled, what is stored matches it: no acknowledged change is lost,
// no gold and no item exists twice, and a trade that a kill cut off is stored whole or not at all. Every player walks
// meanwhile, and a map server's kill loses at most its autosave's period of where that server had said each character
// stood. A player put out by a kill is back in the game within 10 s of the servers answering again.

#include "../client/TradeDriver.h"
#include "ProcessCluster.h"
#include "core/localization/LanguageManager.h"
#include "engine/net/NetGameManager.h"
#include "engine/net/objects/NetObjects.h"
#include "engine/scene/Assets.h"
#include "entities/BaseGameEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "entities/characters/CharacterInputState.h"
#include "entities/movement/protocol/EntityMovementFunctions.h"
#include "entities/movement/protocol/MovementMessages.h"
#include "gamedata/items/BaseItem.h"
#include "mmo/client/MMOClientInstance.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/servers/cluster/ClusterServer.h"
#include "mmo/servers/config/ServerConfig.h"
#include "mmo/servers/map/MapServerMessages.h"
#include "network/GameNetworkingConsts.h"
#include "network/requests/GameRequests.h"
#include "records/PlayerCharacterData.h"
#include "records/entries/CharacterItem.h"
#include "support/ServerProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <thread>

namespace Orvane::MMO::Testing {
namespace {

using Engine::AckResponseCode;
using Orvane::Testing::ServerProcess;
using Clock = std::chrono::steady_clock;

/// Gold that each account's bank holds at the start.
constexpr int32_t BANKED = 100000;
/// Items of their own kinds that each account's storage holds at the start.
constexpr size_t ITEMS = 3;
/// The map server's `autoSaveDuration`, left at its default: how far behind a character's stored place may be.
constexpr double AUTO_SAVE_SECONDS = 2;
/// Beyond it, a stored place may lag by the time that the last save took to be stored, and the states on their way
/// to the players who heard of the place.
constexpr double SAVE_SLACK_SECONDS = 1;
/// After the database service's restart, also by the time that the map server takes to notice that its old connection
/// goes unanswered (up to a second for its next question, then the silence that it waits for) and to connect again.
constexpr double RECONNECT_SLACK_SECONDS = 1 + DatabaseNetworkManager::SILENCE_SECONDS;
/// How fast the players walk, steadily one way, a step each 50 ms.
constexpr float WALK_SPEED = 0.2f;
constexpr double STEP_SECONDS = 0.05;

/// The process kinds that are killed.
enum class Victim { Database, Central, MapSpawn, Map };
constexpr std::array VICTIMS{Victim::Database, Victim::Central, Victim::MapSpawn, Victim::Map};
const char* NameOf(Victim victim) {
    switch (victim) {
    case Victim::Database:
        return "database service";
    case Victim::Central:
        return "central server";
    case Victim::MapSpawn:
        return "map-spawn server";
    case Victim::Map:
        return "map server";
    }
    return "";
}

struct Player;

class ProcessKills : public ProcessCluster<Victim> {
public:
    void SetUp() override {
        ProcessCluster::SetUp();
        if (HasFatalFailure())
            return;
        trades.calls = DealingCalls::OfTheGame();
        folder = ServerProcess::TestFolder("process-kills");
        StartCluster({.database = Victim::Database,
                      .central = Victim::Central,
                      .map = Victim::Map,
                      .mapSpawn = Victim::MapSpawn});
    }

    /// Keeps the players' connections alive while the test waits.
    void Pump() override {
        if (alsoPump)
            alsoPump();
    }

    /// Logs the player in at the central server, registering it and making its character when it is new, and selects
    /// its character. Central connections are opened again after each kill: a login that fails is tried again.
    bool CentralLogin(Player& player, bool isNew);
    /// Enters the map server with the player's login, as the game does.
    bool Enter(Player& player);
    /// Until the player is in again: logged in at the central server, selected and entered.
    bool ComeBack(Player& player, double seconds);

    /// The player whose character the map server's object is, if any.
    std::function<Player*(uint32_t objectId)> ownerOf;

    /// The players' trades with each other.
    TradeDriver trades;
    /// What keeps the players' connections alive while the test waits for anything.
    std::function<void()> alsoPump;
};

/// The requests that the players send, by the number that each draws: the two item moves differ in the way that they
/// take when both the bag and the storage hold one of the test's items.
constexpr int DEPOSIT = 0;
constexpr int WITHDRAWAL = 1;
constexpr int ITEM_MOVE = 2;
constexpr int OTHER_ITEM_MOVE = 3;
constexpr int GOLD_MAIL = 4;
constexpr int MAIL_CLAIM = 5;
constexpr int TRADE = 6;

/// A scripted player of the test: the ledger of its requests and trades, and what the map server said of where its
/// character stood.
struct Player : ClusterPlayer {
    /// A player that only walks: its character is saved by the map server's autosave alone, where the requests of
    /// the others save theirs as they are served.
    bool isWalkerOnly = false;
    /// The gold of each mail that the player sent, by its title.
    std::map<std::string, int32_t> mailed;
    int mailsSent = 0;
    int corrections = 0;
    /// Where the map server said that the character stood, to this player or to the others, and when that came, since
    /// it came in: what a kill of the map server may lose is measured on this, not on where the player walked, since
    /// the server may refuse a step.
    std::vector<std::pair<Clock::time_point, Vector3>> confirmed;
};

/// The places that the map server told along x just behind and just beyond that one, for a failure's message.
std::string Around(const std::vector<std::pair<Clock::time_point, Vector3>>& confirmed, float x) {
    const auto beyond = std::ranges::find_if(confirmed, [&](const auto& told) { return told.second.x > x; });
    const std::string behind = beyond == confirmed.begin() ? "none" : fmt::format("{}", std::prev(beyond)->second.x);
    return fmt::format("{} and {}", behind, beyond == confirmed.end() ? "none" : fmt::format("{}", beyond->second.x));
}

bool ProcessKills::CentralLogin(Player& player, bool isNew) {
    return driver.CentralLogin(player, isNew).has_value();
}

bool ProcessKills::Enter(Player& player) {
    player.confirmed.clear();
    ClusterPlayerDriver::Listening listening;
    listening.onSpawn = [&player](const Engine::SpawnHeader& header, bool isOwn) {
        if (isOwn)
            player.confirmed = {{Clock::now(), header.position}};
    };
    listening.listen = [this, &player](Engine::NetClient& client) {
        client.RegisterMessage(GameNetworkingConsts::EntityState, [this, &player](Engine::MessageContext& message) {
            Player* owner = ownerOf ? ownerOf(message.reader.Read<uint32_t>()) : nullptr;
            if (!owner || message.reader.Read<CharacterInputState>() != CharacterInputState::IsMoving)
                return;
            const SyncTransformMessage transform = ReadSyncTransformMessage3D(message.reader);
            owner->confirmed.emplace_back(Clock::now(), transform.position);
            // The map server puts back a character that went further than it may, and listens to nothing else of it
            // until the player confirms that it stands there.
            if (owner == &player && Has(transform.movementState, MovementState::IsTeleport)) {
                ++player.corrections;
                player.at = transform.position;
                player.isConfirmingTeleport = true;
            }
        });
        trades.Listen(player, client);
    };
    return driver.Enter(player, {.networkAddress = "127.0.0.1", .networkPort = mapPort}, listening);
}

bool ProcessKills::ComeBack(Player& player, double seconds) {
    const auto start = Clock::now();
    while (SecondsSince(start) < seconds) {
        if (CentralLogin(player, false) && Enter(player))
            return true;
    }
    return false;
}
TEST_F(ProcessKills, NoAcknowledgedGoldOrItemIsLostOrMadeTwiceWhileAnyProcessIsKilledAndRestarted) {
    std::mt19937 random(KillSeed());
    const int kills = 8;

    std::vector<Player> players(3);
    players[0].name = "ada";
    players[1].name = "bo";
    players[2].name = "cy";
    players[2].isWalkerOnly = true;
    ownerOf = [&](uint32_t objectId) -> Player* {
        const auto owner = std::ranges::find(players, std::optional(objectId), &Player::objectId);
        return owner == players.end() ? nullptr : &*owner;
    };
    // Each player walks its character on, a step at a time, as its game would.
    const auto walk = [](Player& player) {
        const double seconds = SecondsSince(player.stepped);
        if (!player.objectId || seconds < STEP_SECONDS)
            return;
        player.stepped = Clock::now();
        player.at.x += WALK_SPEED * static_cast<float>(seconds);
        player.SendPlace(MovementState::IsGrounded | MovementState::Forward, 90);
    };
    alsoPump = [&] {
        for (Player& player : players) {
            if (player.map && player.isIn) {
                walk(player);
                player.map->Update();
                player.map->Flush();
            }
        }
    };
    for (Player& player : players) {
        ASSERT_TRUE(CentralLogin(player, true)) << player.name;
    }
    // Gold in the bank and items of their own in each account's storage, of kinds that nobody carries.
    std::set<int32_t> carried;
    for (const Player& player : players) {
        const auto made = Stored(
            Database()->ReadCharacterAsync({.UserId = player.login.userId, .CharacterId = player.character->Id()}));
        ASSERT_TRUE(made && made->IsDone() && made->Response.CharacterData);
        carried.merge(KindsCarried(*made->Response.CharacterData));
    }
    const std::vector<int32_t> kinds = TradeDriver::KindsToTrade(carried, ITEMS * players.size());
    ASSERT_EQ(kinds.size(), ITEMS * players.size());
    int32_t startingGold = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        Player& player = players[i];
        ASSERT_TRUE(driver.Stock(player, BANKED, std::span(kinds).subspan(i * ITEMS, ITEMS))) << player.name;
        player.gold = player.character->Gold();
        startingGold += player.bank + player.gold;
        ASSERT_TRUE(Enter(player)) << player.name;
    }

    bool isDatabaseDown = false;
    // One of the test's items in the player's bag, as stored.
    const auto bagItem = [&](const Player& player) -> std::optional<std::string> {
        if (isDatabaseDown)
            return std::nullopt;
        const auto read = Stored(
            Database()->ReadCharacterAsync({.UserId = player.login.userId, .CharacterId = player.character->Id()}));
        if (!read || !read->IsDone() || !read->Response.CharacterData)
            return std::nullopt;
        for (const CharacterItemPtr& item : read->Response.CharacterData->NonEquipItems())
            if (NotEmptySlot(item) && std::ranges::find(kinds, item->dataId) != kinds.end())
                return item->id;
        return std::nullopt;
    };
    // A trade of the player's with the other who banks and mails, through their characters' calls as their games make
    // them: each side offers gold that its ledger is sure of, or an item of its bag, or both, and both lock and
    // confirm; a trade that a kill cut off from its end is in doubt.
    std::function<void()> killIfDue;
    // A kill that falls due meanwhile comes at once, wherever the trade is.
    trades.wait = [&](double seconds, const std::function<bool()>& condition) {
        return Within(seconds, [&] {
            if (killIfDue)
                killIfDue();
            return condition();
        });
    };
    const auto trade = [&](Player& player, Player& partner) {
        if (!partner.isIn || !partner.map->IsConnected() || !player.objectId || !partner.objectId)
            return;
        const auto offer = [&](const Player& side) {
            TradeDriver::Offer made;
            const int32_t sure = side.gold - side.goldInDoubt - side.tradeGoldInDoubt;
            if (std::bernoulli_distribution(0.7)(random) && sure > 0)
                made.gold = std::min(sure, std::uniform_int_distribution(1, 500)(random));
            if (made.gold == 0 || std::bernoulli_distribution(0.5)(random))
                made.itemId = bagItem(side);
            return made;
        };
        const std::array offers{offer(player), offer(partner)};
        (void)trades.Trade(player, partner, offers);
    };
    // One request of the player's, chosen at random, and its answer if it comes; the ledger keeps what was done.
    const auto act = [&](Player& player) {
        if (!player.isIn || !player.map->IsConnected()) {
            if (player.isIn)
                std::cout << "  " << player.name << " lost the map server\n";
            player.isIn = false;
            return;
        }
        Engine::NetClient& client = *player.map;
        if (player.isWalkerOnly)
            return;
        player.Settle();
        const int choice = std::uniform_int_distribution(0, TRADE)(random);
        const int32_t amount = std::uniform_int_distribution(1, 500)(random);
        const auto sent = std::make_shared<Sent>(Sent{.amount = amount});
        const auto keep = AnswerTo(sent);
        if (choice == DEPOSIT) {
            sent->request = Request::Deposit;
            client.SendRequest(GameNetworkingConsts::DepositUserGold, {.gold = amount}, keep);
        } else if (choice == WITHDRAWAL) {
            sent->request = Request::Withdrawal;
            client.SendRequest(GameNetworkingConsts::WithdrawUserGold, {.gold = amount}, keep);
        } else if (choice == GOLD_MAIL) {
            // Each mail has a title of its own, by which its receiver's claim finds its gold in the ledger.
            Player& receiver = &player == &players[0] ? players[1] : players[0];
            sent->request = Request::GoldMail;
            sent->receiver = &receiver;
            const std::string title = fmt::format("{} {}", player.name, ++player.mailsSent);
            player.mailed[title] = amount;
            client.SendRequest(GameNetworkingConsts::SendMail,
                               {.receiverName = receiver.name + "char", .title = title, .gold = amount}, keep);
        } else if (choice == MAIL_CLAIM) {
            const Player& sender = &player == &players[0] ? players[1] : players[0];
            std::optional<ResponseMailListMessage> inbox;
            client.SendRequest(
                GameNetworkingConsts::MailList, {},
                [&inbox](const Engine::ResponseContext&, AckResponseCode code, const ResponseMailListMessage& answer) {
                    inbox = code == AckResponseCode::Success ? answer : ResponseMailListMessage{};
                });
            if (!Within(12,
                        [&] {
                            client.Update();
                            client.Flush();
                            return inbox.has_value() || !client.IsConnected();
                        }) ||
                !inbox)
                return;
            const auto unclaimed = std::ranges::find_if(inbox->mails, [&](const MailListEntry& mail) {
                return !mail.isClaim && sender.mailed.contains(mail.title);
            });
            if (unclaimed == inbox->mails.end())
                return;
            sent->request = Request::MailClaim;
            sent->receiver = &player;
            sent->amount = sender.mailed.at(unclaimed->title);
            client.SendRequest(GameNetworkingConsts::ClaimMailItems, {.id = unclaimed->id}, keep);
        } else if (choice == TRADE) {
            return trade(player, &player == &players[0] ? players[1] : players[0]);
        } else if (choice == ITEM_MOVE || choice == OTHER_ITEM_MOVE) {
            if (isDatabaseDown)
                return;
            // The one move takes an item out of the storage first, the other puts one in.
            if (!driver.SendItemMove(player, kinds, [&] { return choice == ITEM_MOVE; }, sent))
                return;
        }
        (void)Within(12, [&] {
            client.Update();
            client.Flush();
            return sent->code.has_value() || !client.IsConnected();
        });
        if (!sent->IsKnown()) {
            player.Doubt(sent);
            if (!client.IsConnected()) {
                player.isIn = false;
                std::cout << "  " << player.name << " lost the map server\n";
            }
            return;
        }
        if (sent->IsDone())
            player.Count(*sent);
    };

    int longestReturn = 0;
    // The most lost of a character's way by a map server's kill, right after the database service's restart and else.
    double longestLoss = 0;
    double longestLossAfterService = 0;
    // Since when the map server and the database service have both been running, and whether the service came last.
    Clock::time_point whole = Clock::now();
    bool isServiceNew = false;
    std::vector<Victim> order;
    for (int kill = 0; kill < kills; ++kill) {
        // Every kind of process once before any twice, in an order of the seed's.
        if (kill % VICTIMS.size() == 0) {
            order.assign(VICTIMS.begin(), VICTIMS.end());
            std::shuffle(order.begin(), order.end(), random);
        }
        const Victim victim = order[kill % order.size()];
        const double after = std::uniform_real_distribution(0.2, 2.0)(random);
        const auto start = Clock::now();
        std::optional<Clock::time_point> killedAt;
        const auto killNow = [&] {
            if (!killedAt) {
                processes[victim]->Kill();
                killedAt = Clock::now();
                isDatabaseDown = victim == Victim::Database;
            }
        };
        killIfDue = [&] {
            if (SecondsSince(start) >= after)
                killNow();
        };
        while (!killedAt && SecondsSince(start) < after) {
            for (Player& player : players)
                act(player);
        }
        killIfDue = {};
        // Once a round the kill of the map server or of the database service comes in the midst of a trade's end:
        // about when the server exchanges it, tells the two and stores it.
        if (!killedAt && (victim == Victim::Map || victim == Victim::Database)) {
            const double cut = std::uniform_real_distribution(0.0, 0.02)(random);
            trades.onConfirmed = [&] {
                std::this_thread::sleep_for(std::chrono::duration<double>(cut));
                killNow();
                std::cout << "  the kill came " << cut << " s after a trade's confirms\n";
            };
            trade(players[0], players[1]);
            trades.onConfirmed = {};
        }
        killNow();
        const auto killed = *killedAt;
        // The players go on while it is down.
        isDatabaseDown = victim == Victim::Database;
        for (Player& player : players)
            act(player);
        isDatabaseDown = false;
        if (victim == Victim::Map) {
            // What the killed server had not saved of where it had the characters is lost: at most its autosave's
            // period of it since the map server and the service were last both running.
            for (const Player& player : players) {
                if (player.confirmed.empty())
                    continue;
                const auto read = Stored(Database()->ReadCharacterAsync(
                    {.UserId = player.login.userId, .CharacterId = player.character->Id()}));
                ASSERT_TRUE(read && read->IsDone() && read->Response.CharacterData);
                const Vec3 stored = read->Response.CharacterData->CurrentPosition();
                const auto isNear = [&](const Vector3& place, float metres) {
                    return std::abs(place.x - stored.x) < metres && std::abs(place.z - stored.z) < metres;
                };
                // The last time that the server said the character stood where it is stored, or stood just behind
                // it: the server takes each step as it comes and tells of the character at its next tick, so a step
                // that the next one overtook before the tick was held, and perhaps saved, but never told.
                const auto isBetween = [&](const Vector3& behind, const Vector3& ahead) {
                    return ahead.x - behind.x < WALK_SPEED * 0.25f && stored.x > behind.x && stored.x < ahead.x &&
                           std::abs(behind.z - stored.z) < 0.004f && std::abs(ahead.z - stored.z) < 0.004f;
                };
                auto held = player.confirmed.rbegin();
                while (held != player.confirmed.rend() && !isNear(held->second, 0.004f) &&
                       (held == player.confirmed.rbegin() || !isBetween(held->second, std::prev(held)->second)))
                    ++held;
                // Or a step or two further on, which the server took and saved before its next word on it, which
                // the kill cut off: nothing is lost then.
                const bool isAhead =
                    held == player.confirmed.rend() && isNear(player.confirmed.back().second, WALK_SPEED * 0.25f);
                ASSERT_TRUE(held != player.confirmed.rend() || isAhead)
                    << player.name << " is stored at " << stored.x << ", " << stored.z
                    << ", where the map server never said it stood (" << player.corrections << " corrections; from "
                    << player.confirmed.front().second.x << " to " << player.confirmed.back().second.x
                    << "; told around it: " << Around(player.confirmed, stored.x) << ")";
                // From when the server had it further on.
                const auto moved = isAhead ? player.confirmed.end() : held.base();
                const double lost =
                    moved == player.confirmed.end()
                        ? 0
                        : std::max(0.0, std::chrono::duration<double>(killed - std::max(moved->first, whole)).count());
                double& longest = isServiceNew ? longestLossAfterService : longestLoss;
                longest = std::max(longest, lost);
                std::cout << "  " << player.name << " lost the last " << lost << " s of its way, stored at " << stored.x
                          << " of " << player.confirmed.front().second.x << " to " << player.confirmed.back().second.x
                          << " (" << player.corrections << " corrections)\n";
                EXPECT_LE(lost, AUTO_SAVE_SECONDS + SAVE_SLACK_SECONDS + (isServiceNew ? RECONNECT_SLACK_SECONDS : 0))
                    << player.name << (isServiceNew ? ", after the database service's restart" : "");
            }
        }
        processes[victim]->Start();
        const auto restarted = Clock::now();
        std::cout << "Kill " << kill + 1 << ": the " << NameOf(victim) << ", " << after << " s into its round\n";
        if (victim == Victim::Database) {
            ASSERT_TRUE(processes[victim]->WaitFor("Serving on")) << processes[victim]->Output();
            // The test's own reads go to the new service on a new connection.
            database_->StopClient();
        }
        if (victim == Victim::Database || victim == Victim::Map) {
            whole = Clock::now();
            isServiceNew = victim == Victim::Database;
        }
        if (victim == Victim::Map) {
            // Every player's connection went with the server, whose new run knows nothing of it: each client hears
            // nothing more on it, and takes the server for gone as the game's does.
            EXPECT_TRUE(Within(MMOClientInstance::MAP_SILENCE_LIMIT_SECONDS + 2, [&] {
                return std::ranges::none_of(players, [](const Player& player) { return player.map->IsConnected(); });
            })) << "a player still takes the killed map server for connected";
        }
        for (Player& player : players) {
            if (player.isIn && player.map->IsConnected())
                continue;
            // A player put out by the kill comes back once the servers answer again.
            ASSERT_TRUE(ComeBack(player, 60)) << player.name << " after the " << NameOf(victim) << "'s kill";
            const double seconds = SecondsSince(restarted);
            longestReturn = std::max(longestReturn, static_cast<int>(seconds * 1000));
            std::cout << "  " << player.name << " back in " << seconds << " s after the restart\n";
            EXPECT_LE(seconds, 10) << player.name << " after the " << NameOf(victim) << "'s kill";
        }
    }

    // Everyone leaves and is saved; then what is stored is read.
    alsoPump = {};
    ownerOf = {};
    trades.wait = {};
    // Each character is saved once it has lingered after its player.
    const auto savedCount = [&](const Player& player) {
        const std::string saved = fmt::format("Character \"{}\" ({}) was saved as it left",
                                              player.character->CharacterName(), player.character->Id());
        size_t count = 0;
        for (const auto& [victim, process] : processes)
            count += process->Printed(saved);
        return count;
    };
    std::vector<size_t> savedBefore;
    for (Player& player : players) {
        savedBefore.push_back(savedCount(player));
        player.map->Stop();
    }
    EXPECT_TRUE(Within(30, [&] {
        for (size_t i = 0; i < players.size(); ++i) {
            if (savedCount(players[i]) <= savedBefore[i])
                return false;
        }
        return true;
    })) << "not every character was saved as it left";
    for (Player& player : players)
        player.Settle();
    std::vector<const ClusterPlayer*> everyone;
    for (const Player& player : players)
        everyone.push_back(&player);
    const std::optional<Holdings> stored = ReadHoldings(driver, everyone, kinds);
    ASSERT_TRUE(stored);
    int32_t ledgerGold = 0;
    int32_t inDoubt = 0;
    int acknowledged = 0;
    int trades = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        const Player& player = players[i];
        const Holdings::Side& side = stored->sides[i];
        std::cout << player.name << ": " << player.acknowledged << " acknowledged, gold " << side.gold << " (ledger "
                  << player.gold << "), bank " << side.bank << " (ledger " << player.bank << "), " << side.unclaimed
                  << " mails unclaimed with " << side.inbox << " gold (ledger " << player.inbox << "), "
                  << player.goldInDoubt << " gold, " << player.inboxInDoubt << " gold of mails and "
                  << player.itemMovesInDoubt << " moves unanswered; " << player.tradesDone << " trades, "
                  << player.tradesInDoubt << " cut off with " << player.tradeGoldInDoubt << " gold in doubt\n";
        // Each place holds what the ledger says, give or take the requests that were never answered.
        EXPECT_LE(std::abs(side.gold - player.gold), player.goldInDoubt + player.tradeGoldInDoubt) << player.name;
        EXPECT_LE(std::abs(side.bank - player.bank), player.goldInDoubt) << player.name;
        EXPECT_LE(std::abs(side.inbox - player.inbox), player.inboxInDoubt) << player.name;
        ledgerGold += player.gold + player.bank + player.inbox;
        inDoubt += player.goldInDoubt;
        acknowledged += player.acknowledged;
        trades += player.tradesDone;
    }
    EXPECT_EQ(ledgerGold, startingGold);
    // No gold made or lost, unanswered requests included: whatever became of one, its gold is in exactly one place.
    EXPECT_EQ(stored->Gold(), startingGold) << inDoubt << " gold was in requests never answered";
    ExpectEachItemInOnePlace(stored->items, kinds);
    std::cout << kills << " kills, " << acknowledged << " acknowledged requests, " << trades / 2
              << " trades, the longest way back in " << longestReturn
              << " ms after a kill; a map server's kill lost at most " << longestLoss << " s of a character's way, or "
              << longestLossAfterService << " s right after the database service's restart\n";
    EXPECT_GT(acknowledged, 0);
    // Each trade counts on both sides.
    EXPECT_GT(trades, 0);
    // The test's own client of the database service timed out only while the service was down.
    for (const std::string& error : TakeErrors())
        EXPECT_THAT(error, testing::AnyOf(testing::EndsWith("status: Timeout"),
                                          testing::EndsWith("not connected to the database service")));
}

/// How often the process has printed the text.
size_t CountOf(const std::string& output, std::string_view text) {
    size_t count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size()))
        ++count;
    return count;
}

TEST_F(ProcessKills, TheMapServersRegisterAgainSoonAfterTheCentralServerComesBack) {
    // Each by its own line: the map-spawn server's output holds the lines of the map servers that it runs too.
    constexpr std::string_view MAP_REGISTERED = "[ClusterClient:MapServer] Registered at the central server";
    constexpr std::string_view SPAWN_REGISTERED = "[ClusterClient:MapSpawnServer] Registered at the central server";
    ASSERT_TRUE(Within(30, [&] {
        return CountOf(processes[Victim::Map]->Output(), MAP_REGISTERED) >= 1 &&
               CountOf(processes[Victim::MapSpawn]->Output(), SPAWN_REGISTERED) >= 1;
    }));
    double longest = 0;
    for (int round = 0; round < 2; ++round) {
        const size_t map = CountOf(processes[Victim::Map]->Output(), MAP_REGISTERED);
        const size_t spawn = CountOf(processes[Victim::MapSpawn]->Output(), SPAWN_REGISTERED);
        processes[Victim::Central]->Kill();
        processes[Victim::Central]->Start();
        ASSERT_TRUE(processes[Victim::Central]->WaitFor("Serving players")) << processes[Victim::Central]->Output();
        const auto restarted = Clock::now();
        // Before, they waited for the lost connection to time out: 10-11 s.
        EXPECT_TRUE(Within(5, [&] {
            return CountOf(processes[Victim::Map]->Output(), MAP_REGISTERED) > map &&
                   CountOf(processes[Victim::MapSpawn]->Output(), SPAWN_REGISTERED) > spawn;
        })) << processes[Victim::Map]->Output();
        longest = std::max(longest, SecondsSince(restarted));
    }
    std::cout << "The map and map-spawn servers registered again at most " << longest
              << " s after the central server's restart\n";
}

TEST_F(ProcessKills, AMapServerStartedAgainRightAfterItsKillRegistersSoon) {
    constexpr std::string_view REGISTERED = "Registered at the central server";
    ASSERT_TRUE(Within(30, [&] { return processes[Victim::Map]->Printed(REGISTERED) == 1; }));
    processes[Victim::Map]->Kill();
    processes[Victim::Map]->Start();
    const auto restarted = Clock::now();
    // Before, the central server held the map for the killed server until their connection timed out, and refused it
    // to the new one meanwhile: 10-11 s.
    EXPECT_TRUE(Within(ClusterServer::PEER_TIMEOUT_SECONDS + 4, [&] {
        return processes[Victim::Map]->Printed(REGISTERED) == 2;
    })) << processes[Victim::Map]->Output();
    std::cout << "The map server registered again " << SecondsSince(restarted) << " s after its restart\n";
}

TEST_F(ProcessKills, AMapServerAskedToStopSavesTheCharactersOfThePlayersStillIn) {
    Player player;
    player.name = "ada";
    ASSERT_TRUE(CentralLogin(player, true));
    ASSERT_TRUE(Enter(player));
    alsoPump = [&] {
        if (player.map->IsRunning()) {
            player.map->Update();
            player.map->Flush();
        }
    };
    // The player stays; the server is asked to stop.
    (void)Within(2, [] { return false; });
    EXPECT_EQ(processes[Victim::Map]->Stop(), 0) << processes[Victim::Map]->Output();
    EXPECT_EQ(processes[Victim::Map]->Printed(fmt::format("Character \"{}\" ({}) was saved as it left",
                                                          player.character->CharacterName(), player.character->Id())),
              1u)
        << processes[Victim::Map]->Output();
    EXPECT_EQ(processes[Victim::Map]->Printed("was gone before its last save"), 0u);
}

TEST_F(ProcessKills, EveryPlayerOfAMapServerAskedToStopHearsWhyAndIsSavedWhereItWalked) {
    std::array<Player, 2> players;
    players[0].name = "ada";
    players[1].name = "bo";
    // How each connection ended: the transport's reason, and the server's own, which the game shows in its place.
    struct Farewell {
        std::optional<Engine::DisconnectReason> reason;
        UITextKeys message = UITextKeys::NONE;
    };
    std::array<Farewell, 3> farewells;
    const auto hear = [](Farewell& farewell) {
        return [&farewell](Engine::DisconnectReason reason, Engine::SocketError, Engine::ByteSpan data) {
            farewell.reason = reason;
            if (!data.empty())
                farewell.message = Engine::WireReader(data).Read<UITextKeys>();
        };
    };
    // A player still on its way in: connected, its character not asked for yet.
    Engine::NetClient arriving;
    arriving.connectKey = "Orvane";
    arriving.onDisconnected.Add(hear(farewells[2]));
    bool isWalking = true;
    bool isBusy = false;
    alsoPump = [&] {
        if (isBusy)
            return;
        for (Player& player : players) {
            if (!player.map || !player.map->IsRunning())
                continue;
            if (isWalking && player.objectId && SecondsSince(player.stepped) >= STEP_SECONDS) {
                player.at.x += WALK_SPEED * static_cast<float>(SecondsSince(player.stepped));
                player.stepped = Clock::now();
                player.SendPlace(MovementState::IsGrounded | MovementState::Forward, 90);
            }
            player.map->Update();
            player.map->Flush();
        }
        if (arriving.IsRunning()) {
            arriving.Update();
            arriving.Flush();
        }
    };
    for (size_t i = 0; i < players.size(); ++i) {
        ASSERT_TRUE(CentralLogin(players[i], true)) << players[i].name;
        ASSERT_TRUE(Enter(players[i])) << players[i].name;
        players[i].map->onDisconnected.Add(hear(farewells[i]));
    }
    ASSERT_TRUE(arriving.Start("127.0.0.1", static_cast<uint16_t>(mapPort)));
    ASSERT_TRUE(Within(5, [&] { return arriving.IsConnected(); }));
    // They walk past their first autosaves; the server is asked to stop right after their last steps, and their
    // games are busy for a while then, as a game that loads or a player far away would be.
    (void)Within(3, [] { return false; });
    isWalking = false;
    for (Player& player : players)
        player.map->Flush();
    kill(processes[Victim::Map]->Pid(), SIGTERM);
    isBusy = true;
    (void)Within(0.5, [] { return false; });
    isBusy = false;
    EXPECT_TRUE(Within(20, [&] {
        return std::ranges::all_of(farewells, [](const Farewell& farewell) { return farewell.reason.has_value(); });
    }));
    for (const Farewell& farewell : farewells) {
        EXPECT_EQ(farewell.message, UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE)
            << "the connection ended with " << Engine::EnumName(farewell.reason.value_or(Engine::DisconnectReason{}));
        EXPECT_EQ(LanguageManager::GetText(farewell.message), "Service is not available");
    }
    EXPECT_EQ(processes[Victim::Map]->Stop(), 0) << processes[Victim::Map]->Output();
    for (const Player& player : players) {
        SCOPED_TRACE(player.name);
        EXPECT_EQ(
            processes[Victim::Map]->Printed(fmt::format("Character \"{}\" ({}) was saved as it left",
                                                        player.character->CharacterName(), player.character->Id())),
            1u);
        const auto stored = Stored(
            Database()->ReadCharacterAsync({.UserId = player.login.userId, .CharacterId = player.character->Id()}));
        ASSERT_TRUE(stored && stored->IsDone() && stored->Response.CharacterData);
        // Where its last steps took it: an autosave alone would keep a place up to two seconds' walk behind.
        EXPECT_NEAR(stored->Response.CharacterData->CurrentPosition().x, player.at.x, 2 * WALK_SPEED * STEP_SECONDS);
    }
    EXPECT_EQ(processes[Victim::Map]->Printed("was gone before its last save"), 0u);
}

TEST_F(ProcessKills, TheServersReachTheDatabaseServiceSoonAfterItComesBack) {
    Player player;
    player.name = "ada";
    ASSERT_TRUE(CentralLogin(player, true));
    // Who logs in at the central server later, while not on a map.
    Player other;
    other.name = "bo";
    ASSERT_TRUE(CentralLogin(other, true));
    const auto banked = Stored(Database()->ChangeGoldAsync({.UserId = player.login.userId, .ChangeAmount = BANKED}));
    ASSERT_TRUE(banked && banked->IsDone());
    ASSERT_TRUE(Enter(player));
    alsoPump = [&] {
        if (player.map->IsRunning()) {
            player.map->Update();
            player.map->Flush();
        }
    };
    // Takes a coin from the account's bank until the map server has stored a withdrawal.
    const auto withdrawn = [&](const Clock::time_point restarted) {
        while (SecondsSince(restarted) < 30) {
            std::optional<UITextKeys> answer;
            player.map->SendRequest(
                GameNetworkingConsts::WithdrawUserGold, {.gold = 1},
                [&](const Engine::ResponseContext&, AckResponseCode code, const CodeResponse& response) {
                    answer = code == AckResponseCode::Success ? response.message : UITextKeys::UI_ERROR_REQUEST_TIMEOUT;
                });
            if (!Within(15, [&] { return answer.has_value() || !player.map->IsConnected(); }) ||
                !player.map->IsConnected())
                return false;
            if (answer == UITextKeys::NONE)
                return true;
        }
        return false;
    };
    const auto restart = [&] {
        processes[Victim::Database]->Kill();
        processes[Victim::Database]->Start();
        EXPECT_TRUE(processes[Victim::Database]->WaitFor("Serving on")) << processes[Victim::Database]->Output();
        return Clock::now();
    };
    // Before, each server went on with its old connection until it timed out, 10-12 s, and stored nothing meanwhile.
    constexpr double BOUND_SECONDS = 5;
    Clock::time_point restarted = restart();
    ASSERT_TRUE(withdrawn(restarted));
    const double map = SecondsSince(restarted);
    EXPECT_LE(map, BOUND_SECONDS);
    // Then the central server, which reads the password and the account from the service.
    restarted = restart();
    bool isIn = false;
    while (!isIn && SecondsSince(restarted) < 30)
        isIn = CentralLogin(other, false);
    ASSERT_TRUE(isIn);
    const double central = SecondsSince(restarted);
    EXPECT_LE(central, BOUND_SECONDS);
    std::cout << "After the database service's restart the map server stored a withdrawal in " << map
              << " s, and the central server let another log in in " << central << " s\n";
}

} // namespace
} // namespace Orvane::MMO::Testing
