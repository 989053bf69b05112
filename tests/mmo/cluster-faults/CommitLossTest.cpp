// A write whose commit is stored while its writer never hears so: the database service runs on a real MariaDB server
// behind a relay that lets one transaction of the kind commit, keeps the server's answer from the service and cuts the
// connection; or the service is killed as soon as that answer has come, and started again after an outage. For each
// of the players' money and item moves, the gold and cash that the players own stay what they were, each item is in
// exactly one place, and the player hears what the store holds: that the move was done.

#include "../client/TradeDriver.h"
#include "ProcessCluster.h"
#include "engine/net/objects/NetIdentity.h"
#include "engine/scene/Assets.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/BaseGameData.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "network/GameNetworkingConsts.h"
#include "network/requests/GameRequests.h"
#include "records/PlayerCharacterData.h"
#include "records/entries/CharacterItem.h"
#include "support/CommitRelay.h"
#include "support/ServerProcess.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <csignal>
#include <fstream>

namespace Orvane::MMO::Testing {
namespace {

using Engine::AckResponseCode;
using Orvane::Testing::CommitRelay;
using Orvane::Testing::ServerProcess;
using Clock = std::chrono::steady_clock;

/// Gold in each account's bank at the start, and the cash of the buyer's.
constexpr int32_t BANKED = 10000;
constexpr int32_t CASH = 100;
/// How often the map server saves a character, at most.
constexpr double AUTO_SAVE_SECONDS = 2;
/// Gold that each player takes out of its bank before the test, to carry.
constexpr int32_t CARRIED = 500;
/// The amounts of the moves.
constexpr int32_t DEPOSIT = 100;
constexpr int32_t WITHDRAWAL = 100;
constexpr int32_t MAILED = 50;
constexpr int32_t CLAIMED = 30;
constexpr int32_t TRADED = 100;
/// What the buyer buys, for cash, and what comes of it.
constexpr std::string_view OFFER = "shop/offers/fortune";
constexpr std::string_view BOUGHT = "items/supplies/elixir";
/// Its price in cash.
constexpr int32_t PRICE = 15;
/// What the builder builds, where it stands to build it on the homestead, and where the building goes.
constexpr std::string_view PIECE = "items/buildings/foundation";
constexpr Vec3 BUILDER_PLACE{-4, 0.1f, -47};
const Vector3 BUILDING_PLACE{-4, 0, -43};

/// The moves, each with the transaction that stores it.
enum class Move { Deposit, Withdrawal, GoldMail, MailClaim, StorageMove, Trade, CashPurchase, BuildingPlaced };

const char* NameOf(Move move) {
    switch (move) {
    case Move::Deposit:
        return "Deposit";
    case Move::Withdrawal:
        return "Withdrawal";
    case Move::GoldMail:
        return "GoldMail";
    case Move::MailClaim:
        return "MailClaim";
    case Move::StorageMove:
        return "StorageMove";
    case Move::Trade:
        return "Trade";
    case Move::CashPurchase:
        return "CashPurchase";
    case Move::BuildingPlaced:
        return "BuildingPlaced";
    }
    return "";
}

CommitRelay::Match TransactionOf(Move move) {
    switch (move) {
    case Move::Deposit:
    case Move::Withdrawal:
        return CommitRelay::Holding("UPDATE users SET gold");
    case Move::GoldMail:
        return CommitRelay::Holding("INSERT INTO mail");
    case Move::MailClaim:
        return CommitRelay::Holding("UPDATE mail SET is_claim");
    case Move::StorageMove:
        return CommitRelay::Holding("INSERT INTO storage_items");
    case Move::Trade:
        // Both characters in one transaction.
        return CommitRelay::Holding("UPDATE characters SET data_id", 2);
    case Move::CashPurchase:
        return CommitRelay::Holding("UPDATE users SET cash");
    case Move::BuildingPlaced:
        return CommitRelay::Holding("INSERT INTO buildings");
    }
    return {};
}

/// The number by which the map server knows a character's call to build, read off a copy of the game's character.
uint16_t BuildCall() {
    auto* copy = Engine::Instantiate(*Assets::Load<SceneObject>("entities/players/warrior"));
    const uint16_t index =
        copy->GetComponent<Engine::NetIdentity>()
            ->ElementIndex(copy->GetComponent<BasePlayerCharacterEntity>()->Building()->ConstructCall())
            .value();
    Engine::Destroy(copy);
    return index;
}

/// What becomes of the commit's writer: cut off from the store and connecting again, or killed and started again
/// after so many seconds.
struct Fault {
    bool isKill = false;
    double seconds = 0;
};

std::string NameOf(const Fault& fault) {
    return fault.isKill ? fmt::format("ServiceKilledFor{}s", fault.seconds) : "ConnectionCut";
}

void PrintTo(Move move, std::ostream* out) {
    *out << NameOf(move);
}

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << NameOf(fault);
}

/// What the two players own, as stored: their gold and the gold of their guilds, and beyond it their cash, what it
/// bought, the test's items in their bags and the pieces of building that they carry.
struct Owned {
    struct Side : Holdings::Side {
        int32_t cash = 0;
        /// How many of what the cash buys the character carries.
        int32_t bought = 0;
        std::set<std::string> bag;
        /// Pieces of building carried.
        int32_t pieces = 0;
    };
    std::array<Side, 2> sides;
    int32_t guildGold = 0;
    /// Buildings stored on the players' map.
    size_t buildings = 0;
    /// Where the test's items are.
    std::map<int32_t, std::vector<std::string>> items;

    int32_t Gold() const { return GoldOf(sides, guildGold); }
};

class CommitLoss : public ProcessCluster<std::string>, public testing::WithParamInterface<std::tuple<Move, Fault>> {
public:
    void SetUp() override {
        if (!std::filesystem::exists(MariaDbFolder() / "connection"))
            GTEST_SKIP() << "The test database server is not running: run the tests through ctest";
        ProcessCluster::SetUp();
        if (HasFatalFailure())
            return;
        trades.calls = DealingCalls::OfTheGame();
        trades.wait = [this](double seconds, const std::function<bool()>& condition) {
            return Within(seconds, condition);
        };
        static std::atomic<int> count = 0;
        const int number = ++count;
        folder = ServerProcess::TestFolder(fmt::format("commit-loss-{}", number));
        databaseName = fmt::format("orvane_commits_{}_{}", getpid(), number);
        RunMariaDb("CREATE DATABASE " + databaseName + " CHARACTER SET utf8mb4");
        // The service reaches the server through the relay.
        std::string connection = FirstLine(MariaDbFolder() / "connection");
        const size_t port = connection.find("port=");
        ASSERT_NE(port, std::string::npos) << connection;
        const size_t end = connection.find(' ', port);
        const auto serverPort = static_cast<uint16_t>(std::stoi(connection.substr(port + 5, end - port - 5)));
        relay = std::make_unique<CommitRelay>(ServerProcess::FreeTcpPort(), serverPort);
        connection.replace(port, end - port, fmt::format("port={}", relay->Port()));
        std::filesystem::create_directories(folder / "Config");
        std::ofstream(folder / "Config" / "serverConfig.json") << nlohmann::json{
            {"databaseOptionIndex", 1},
            {"mySqlConnectionString",
             connection + " db=" + databaseName}}.dump(4);
        mapName = CentralFixture::MapIdOf("vale");
        StartCluster({.database = "database", .central = "central", .map = "map"});
    }

    void TearDown() override {
        // Their logs stay for a look after a failure.
        for (const auto& [name, process] : processes)
            process->Kill();
        relay.reset();
        if (!databaseName.empty()) {
            RunMariaDb("DROP DATABASE " + databaseName);
        }
    }

    void Pump() override {
        for (ClusterPlayer& player : players) {
            if (player.map && player.map->IsRunning()) {
                player.map->Update();
                player.map->Flush();
            }
        }
    }

    /// Logs the players in, stocks their banks and storages and the buyer's cash, and has them carry some gold.
    void Begin() {
        players[0].name = "ada";
        players[1].name = "bo";
        std::set<int32_t> carried;
        for (ClusterPlayer& player : players) {
            ASSERT_TRUE(driver.CentralLogin(player, true)) << player.name;
            const auto read = Stored(
                Database()->ReadCharacterAsync({.UserId = player.login.userId, .CharacterId = player.character->Id()}));
            ASSERT_TRUE(read && read->IsDone() && read->Response.CharacterData);
            carried.merge(KindsCarried(*read->Response.CharacterData));
            Owned::Side& side = initial.sides[&player - players.data()];
            PlayerCharacterData& made = *read->Response.CharacterData;
            if (&player == players.data() && isBuilding) {
                // The builder starts on the homestead with a piece in its bag.
                made.SetCurrentPosition(BUILDER_PLACE);
                made.NonEquipItems().Add(CharacterItem::Create(Assets::Load<BaseGameData>(PIECE)->DataId()));
                const auto saved =
                    Stored(Database()->UpdateCharacterAsync({.CharacterData = read->Response.CharacterData}));
                ASSERT_TRUE(saved && saved->IsDone());
                side.pieces = 1;
            }
            side.gold = read->Response.CharacterData->Gold();
            for (const CharacterItemPtr& item : read->Response.CharacterData->NonEquipItems()) {
                if (NotEmptySlot(item) && item->dataId == Assets::Load<BaseGameData>(BOUGHT)->DataId())
                    side.bought += item->amount;
            }
        }
        kinds = TradeDriver::KindsToTrade(carried, players.size());
        ASSERT_EQ(kinds.size(), players.size());
        const auto cash = Stored(Database()->ChangeCashAsync(
            {.UserId = players[0].login.userId, .ChangeAmount = CASH, .OpId = OperationId::Make()}));
        ASSERT_TRUE(cash && cash->IsDone());
        for (size_t i = 0; i < players.size(); ++i) {
            ClusterPlayer& player = players[i];
            ASSERT_TRUE(driver.Stock(player, BANKED, std::span(kinds).subspan(i, 1))) << player.name;
            ASSERT_TRUE(Enter(player)) << player.name;
            ASSERT_TRUE(
                Ask(player, GameNetworkingConsts::WithdrawUserGold, RequestWithdrawUserGoldMessage{.gold = CARRIED}, 30)
                    .IsDone())
                << player.name;
        }
    }

    bool Enter(ClusterPlayer& player) {
        ClusterPlayerDriver::Listening listening;
        listening.waitsForCharacter = true;
        listening.listen = [this, &player](Engine::NetClient& client) {
            trades.Listen(player, client);
            // What the map server tells the player, a refusal of a call without an answer among it.
            client.RegisterMessage(GameNetworkingConsts::GameMessage, [this](Engine::MessageContext& message) {
                told.push_back(message.reader.Read<UITextKeys>());
            });
        };
        return driver.Enter(player, {.networkAddress = "127.0.0.1", .networkPort = mapPort}, listening);
    }

    /// Sends the request, which lasts as long as the connection, and waits that long for its answer.
    template <class Request>
    Sent Ask(ClusterPlayer& player, auto type, const Request& request, double seconds) {
        const auto sent = std::make_shared<Sent>();
        player.map->SendRequest(type, request, AnswerTo(sent), {.timeoutMilliseconds = 0});
        (void)Within(seconds, [&] { return sent->code.has_value() || !player.map->IsConnected(); });
        return *sent;
    }

    /// The players leave, and the map server saves each of them as it goes.
    void Leave() {
        const auto saved = [&](const ClusterPlayer& player) {
            return processes["map"]->Printed(fmt::format("Character \"{}\" ({}) was saved as it left",
                                                         player.character->CharacterName(), player.character->Id()));
        };
        std::vector<size_t> before;
        for (ClusterPlayer& player : players) {
            before.push_back(saved(player));
            player.map->Stop();
        }
        EXPECT_TRUE(Within(60, [&] {
            for (size_t i = 0; i < players.size(); ++i) {
                if (saved(players[i]) <= before[i])
                    return false;
            }
            return true;
        })) << "not every character was saved as it left";
    }

    Owned Read() {
        Owned owned;
        const std::vector<const ClusterPlayer*> everyone{&players[0], &players[1]};
        const std::optional<Holdings> held = ReadHoldings(driver, everyone, kinds);
        EXPECT_TRUE(held);
        if (!held)
            return owned;
        owned.guildGold = held->guildGold;
        owned.items = held->items;
        const int32_t bought = Assets::Load<BaseGameData>(BOUGHT)->DataId();
        const int32_t piece = Assets::Load<BaseGameData>(PIECE)->DataId();
        for (size_t i = 0; i < players.size(); ++i) {
            Owned::Side& side = owned.sides[i];
            static_cast<Holdings::Side&>(side) = held->sides[i];
            const auto cash = Stored(Database()->GetCashAsync({.UserId = players[i].login.userId}));
            EXPECT_TRUE(cash && cash->IsDone());
            if (cash)
                side.cash = cash->Response.Cash;
            for (const CharacterItemPtr& item : side.character->NonEquipItems()) {
                if (!NotEmptySlot(item))
                    continue;
                if (item->dataId == bought)
                    side.bought += item->amount;
                if (item->dataId == piece)
                    side.pieces += item->amount;
                if (std::ranges::find(kinds, item->dataId) != kinds.end())
                    side.bag.insert(item->id);
            }
        }
        const auto buildings = Stored(Database()->ReadBuildingsAsync({.MapName = mapName}));
        EXPECT_TRUE(buildings && buildings->IsDone());
        if (buildings)
            owned.buildings = buildings->Response.List.size();
        return owned;
    }

    /// The id of the first mail in the player's box that it has not claimed, as the map server lists them.
    std::optional<std::string> Unclaimed(ClusterPlayer& player) {
        std::optional<ResponseMailListMessage> inbox;
        player.map->SendRequest(
            GameNetworkingConsts::MailList, {},
            [&inbox](const Engine::ResponseContext&, AckResponseCode code, const ResponseMailListMessage& answer) {
                inbox = code == AckResponseCode::Success ? answer : ResponseMailListMessage{};
            });
        if (!Within(30, [&] { return inbox.has_value(); }))
            return std::nullopt;
        for (const MailListEntry& mail : inbox->mails) {
            if (!mail.isClaim)
                return mail.id;
        }
        return std::nullopt;
    }

    std::string databaseName;
    std::unique_ptr<CommitRelay> relay;
    TradeDriver trades;
    std::array<ClusterPlayer, 2> players;
    std::vector<int32_t> kinds;
    /// What the players owned as they were made.
    Owned initial;
    /// What the map server told the players.
    std::vector<UITextKeys> told;
    /// Whether the first player builds.
    bool isBuilding = false;
    std::string mapName;
};

TEST_P(CommitLoss, NothingIsMadeOrLostAndThePlayerHearsThatTheMoveWasDone) {
    const auto [move, fault] = GetParam();
    isBuilding = move == Move::BuildingPlaced;
    Begin();
    if (HasFatalFailure())
        return;
    ClusterPlayer& ada = players[0];
    ClusterPlayer& bo = players[1];
    // What the players own once they have come in and each taken gold out of the bank.
    Owned expected = initial;
    for (Owned::Side& side : expected.sides) {
        side.gold += CARRIED;
        side.bank = BANKED - CARRIED;
    }
    expected.sides[0].cash = CASH;
    std::optional<std::string> mailId;
    if (move == Move::MailClaim) {
        ASSERT_TRUE(Ask(bo, GameNetworkingConsts::SendMail,
                        RequestSendMailMessage{.receiverName = ada.name + "char", .title = "coins", .gold = CLAIMED},
                        30)
                        .IsDone());
        mailId = Unclaimed(ada);
        ASSERT_TRUE(mailId);
        expected.sides[1].gold -= CLAIMED;
        expected.sides[0].inbox += CLAIMED;
    }
    const Owned start = expected;

    // The relay cuts the commit's connection, or the service is killed as soon as the store has answered the commit.
    std::atomic<bool> struck = false;
    relay->Arm(TransactionOf(move), [&struck, service = processes["database"]->Pid(), isKill = fault.isKill] {
        if (isKill)
            kill(service, SIGKILL);
        struck = true;
    });
    Sent sent;
    std::optional<TradeDriver::Traded> traded;
    // The service comes back after its outage while the player waits for the answer.
    const auto restart = [&] {
        if (!fault.isKill)
            return true;
        if (!Within(30, [&] { return struck.load(); }))
            return false;
        processes["database"]->Kill();
        const auto killed = Clock::now();
        (void)Within(fault.seconds, [] { return false; });
        processes["database"]->Start();
        std::cout << "The database service was away for " << SecondsSince(killed) << " s\n";
        EXPECT_TRUE(processes["database"]->WaitFor("Serving on")) << processes["database"]->Output();
        database_->StopClient();
        return true;
    };
    const double answerSeconds = fault.seconds + 90;
    const auto ask = [&](auto type, const auto& request) {
        const auto answer = std::make_shared<Sent>();
        ada.map->SendRequest(type, request,
                             [answer](const Engine::ResponseContext&, AckResponseCode code, const auto& response) {
                                 answer->code = code;
                                 answer->message = response.message;
                             },
                             {.timeoutMilliseconds = 0});
        EXPECT_TRUE(restart()) << "no transaction of the move was committed";
        (void)Within(answerSeconds, [&] { return answer->code.has_value() || !ada.map->IsConnected(); });
        sent = *answer;
    };
    const auto started = Clock::now();
    switch (move) {
    case Move::Deposit:
        ask(GameNetworkingConsts::DepositUserGold, RequestDepositUserGoldMessage{.gold = DEPOSIT});
        expected.sides[0].gold -= DEPOSIT;
        expected.sides[0].bank += DEPOSIT;
        break;
    case Move::Withdrawal:
        ask(GameNetworkingConsts::WithdrawUserGold, RequestWithdrawUserGoldMessage{.gold = WITHDRAWAL});
        expected.sides[0].gold += WITHDRAWAL;
        expected.sides[0].bank -= WITHDRAWAL;
        break;
    case Move::GoldMail:
        ask(GameNetworkingConsts::SendMail,
            RequestSendMailMessage{.receiverName = bo.name + "char", .title = "coins", .gold = MAILED});
        expected.sides[0].gold -= MAILED;
        expected.sides[1].inbox += MAILED;
        break;
    case Move::MailClaim:
        ask(GameNetworkingConsts::ClaimMailItems, RequestClaimMailItemsMessage{.id = *mailId});
        expected.sides[0].gold += CLAIMED;
        expected.sides[0].inbox -= CLAIMED;
        break;
    case Move::StorageMove:
        // Stocking put the player's one item in the first slot of its storage.
        ask(GameNetworkingConsts::MoveItemFromStorage,
            RequestMoveItemFromStorageMessage{.storageType = StorageType::Player,
                                              .storageOwnerId = ada.login.userId,
                                              .storageItemIndex = 0,
                                              .storageItemAmount = 1,
                                              .inventoryItemIndex = -1});
        break;
    case Move::Trade: {
        // The confirms of a trade are calls, not requests: the driver waits for their end.
        bool isBack = true;
        trades.onConfirmed = [&] { isBack = restart(); };
        const auto wait = trades.wait;
        trades.wait = [&](double seconds, const std::function<bool()>& condition) {
            return wait(std::max(seconds, answerSeconds), condition);
        };
        traded = trades.Trade(ada, bo, {TradeDriver::Offer{.gold = TRADED}, TradeDriver::Offer{.gold = TRADED / 5}});
        trades.wait = wait;
        EXPECT_TRUE(isBack) << "no transaction of the trade was committed";
        expected.sides[0].gold += TRADED / 5 - TRADED;
        expected.sides[1].gold += TRADED - TRADED / 5;
        break;
    }
    case Move::CashPurchase: {
        const auto* offer = Assets::Load<BaseGameData>(OFFER);
        ask(GameNetworkingConsts::CashShopBuy, RequestCashShopBuyMessage{.dataId = offer->DataId(),
                                                                         .currencyType = CashShopItemCurrencyType::CASH,
                                                                         .amount = 1});
        expected.sides[0].cash -= PRICE;
        expected.sides[0].bought += 1;
        break;
    }
    case Move::BuildingPlaced: {
        // A call without an answer: the building and the piece that it was made of tell what was done.
        const uint16_t construct = BuildCall();
        // Where the piece lies in the bag as the map server holds it, which its autosave shows.
        (void)Within(AUTO_SAVE_SECONDS + 1, [] { return false; });
        const auto read =
            Stored(Database()->ReadCharacterAsync({.UserId = ada.login.userId, .CharacterId = ada.character->Id()}));
        ASSERT_TRUE(read && read->IsDone() && read->Response.CharacterData);
        const int32_t pieceIndex =
            read->Response.CharacterData->NonEquipItems().FindIndex([](const CharacterItemPtr& item) {
                return NotEmptySlot(item) && item->dataId == Assets::Load<BaseGameData>(PIECE)->DataId();
            });
        ASSERT_GE(pieceIndex, 0);
        ada.map->Send({}, Engine::LayerMessage::ELEMENT, *ada.objectId, construct, pieceIndex, BUILDING_PLACE,
                      Vector3{}, uint32_t{0});
        EXPECT_TRUE(restart()) << "no transaction of the building was committed";
        (void)Within(30, [&] { return struck.load(); });
        // Its answer, sent again, has time to come before the player leaves.
        (void)Within(5, [] { return false; });
        for (const UITextKeys refusal : told)
            ADD_FAILURE() << "the map server told the builder " << static_cast<int>(refusal);
        expected.sides[0].pieces -= 1;
        expected.buildings += 1;
        break;
    }
    }
    const double answered = SecondsSince(started);
    EXPECT_TRUE(struck) << "no transaction of the move was committed";
    EXPECT_EQ(relay->Cuts(), 1);
    // The store holds the move, and so the player hears that it was done, however long that took.
    if (move == Move::BuildingPlaced) {
        // What it was told is what it sees in the world, which the stored building and bag show below.
    } else if (move == Move::Trade) {
        ASSERT_TRUE(traded);
        EXPECT_EQ(traded->outcome, TradeDriver::Outcome::Done);
    } else {
        EXPECT_TRUE(sent.code) << "no answer in " << answered << " s";
        EXPECT_TRUE(sent.IsDone()) << "answered " << (sent.code ? static_cast<int>(*sent.code) : -1) << ", "
                                   << static_cast<int>(sent.message);
        // A request that waits for the service through its outage is told to be in progress meanwhile.
        if (fault.isKill)
            EXPECT_NE(std::ranges::find(told, UITextKeys::UI_REQUEST_IN_PROGRESS), told.end())
                << "the player never heard that its request was in progress";
    }
    std::cout << NameOf(move) << " answered after " << answered << " s; the cut transaction:\n"
              << relay->LastCut().substr(0, 2000) << "\n";

    Leave();
    const auto check = [&](const Owned& stored, std::string_view how) {
        EXPECT_EQ(stored.Gold(), start.Gold()) << "gold made or lost, " << how;
        EXPECT_EQ(stored.sides[0].cash + PRICE * stored.sides[0].bought,
                  start.sides[0].cash + PRICE * start.sides[0].bought)
            << "cash made or lost, " << how;
        for (size_t i = 0; i < players.size(); ++i) {
            const Owned::Side& side = stored.sides[i];
            const Owned::Side& due = expected.sides[i];
            EXPECT_EQ(std::tie(side.gold, side.bank, side.inbox, side.cash, side.bought),
                      std::tie(due.gold, due.bank, due.inbox, due.cash, due.bought))
                << players[i].name << "'s gold, bank, unclaimed mail gold, cash and bought goods, " << how;
        }
        if (move == Move::StorageMove)
            EXPECT_EQ(stored.sides[0].bag.size(), 1u) << "the item taken from storage is not in the bag, " << how;
        EXPECT_EQ(stored.sides[0].pieces, expected.sides[0].pieces) << "pieces of building carried, " << how;
        EXPECT_EQ(stored.buildings, expected.buildings) << "buildings stored, " << how;
    };
    check(Read(), "as the database service answers");
    // A service started afresh reads everything from the store.
    EXPECT_GE(processes["database"]->Stop(), 0);
    processes["database"]->Start();
    ASSERT_TRUE(processes["database"]->WaitFor("Serving on")) << processes["database"]->Output();
    database_->StopClient();
    const Owned stored = Read();
    check(stored, "as stored");
    ExpectEachItemInOnePlace(stored.items, kinds);
}

std::string NameOfCase(const testing::TestParamInfo<std::tuple<Move, Fault>>& info) {
    return fmt::format("{}_{}", NameOf(std::get<0>(info.param)), NameOf(std::get<1>(info.param)));
}

constexpr std::array MOVES{Move::Deposit,     Move::Withdrawal, Move::GoldMail,     Move::MailClaim,
                           Move::StorageMove, Move::Trade,      Move::CashPurchase, Move::BuildingPlaced};

INSTANTIATE_TEST_SUITE_P(Outages, CommitLoss,
                         testing::Combine(testing::ValuesIn(MOVES),
                                          testing::Values(Fault{}, Fault{.isKill = true, .seconds = 6})),
                         NameOfCase);
// The longer outages take minutes each, and run under a label of their own.
INSTANTIATE_TEST_SUITE_P(DISABLED_LongOutages, CommitLoss,
                         testing::Combine(testing::ValuesIn(MOVES),
                                          testing::Values(Fault{.isKill = true, .seconds = 30},
                                                          Fault{.isKill = true, .seconds = 120})),
                         NameOfCase);

} // namespace
} // namespace Orvane::MMO::Testing
