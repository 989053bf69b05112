// Three players reach the cluster through a bad network: their central and map connections go through a relay that
// loses a quarter of the datagrams either way, holds the others back, sends some twice and lets later ones overtake
// them. They register, log in, make and pick a character, enter the map, trade gold and items with each other through
// their characters' own calls, walk, chat, bank gold and mail it to each other. Every request is answered once, every
// line is heard once by everybody, every trade ends done or called off for both of its sides alike, and in the end the
// map server, the database and each player's own ledger agree on the gold and the items of each, each item is in one
// place under an instance id of its own, and the map server and every other player agree on where each stands.

#include "../client/TradeDriver.h"
#include "MapCluster.h"
#include "entities/characters/CharacterInputState.h"
#include "entities/movement/protocol/MovementMessages.h"
#include "records/rules/ItemStacks.h"
#include "support/LossyRelay.h"

#include <atomic>
#include <cstdlib>
#include <future>
#include <map>
#include <random>
#include <set>
#include <thread>

namespace Orvane::MMO::Testing {
namespace {

using Orvane::Testing::LossyRelay;

/// Items of their own kinds that each player carries at the start, for the trades.
constexpr size_t ITEMS = 2;

/// FAULT_SEED when it is set, so that a failure can be tried again, else a fresh one; printed either way.
uint64_t Seed() {
    const char* given = std::getenv("FAULT_SEED");
    const uint64_t seed = given ? std::strtoull(given, nullptr, 10) : std::random_device()();
    std::cout << "Seed " << seed << " (FAULT_SEED=" << seed << " runs it again)" << std::endl;
    return seed;
}

/// A relay in front of one server port, forwarding on a thread of its own so that every wait of the test, however
/// it steps the world, sees the traffic go on.
class RelayThread {
public:
    RelayThread(uint16_t serverPort, uint64_t seed) {
        std::promise<uint16_t> port;
        std::future<uint16_t> bound = port.get_future();
        _thread = std::thread([this, serverPort, seed, port = std::move(port)]() mutable {
            LossyRelay relay(serverPort, seed, LossyRelay::Faults{});
            port.set_value(relay.Port());
            while (!_isStopping) {
                relay.Pump();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            _totals = relay.Totals();
        });
        _port = bound.get();
    }
    ~RelayThread() { Stop(); }
    RelayThread(const RelayThread&) = delete;

    uint16_t Port() const { return _port; }
    /// What passed through, once it has stopped.
    const LossyRelay::Counts& Stop() {
        if (_thread.joinable()) {
            _isStopping = true;
            _thread.join();
        }
        return _totals;
    }

private:
    std::thread _thread;
    std::atomic<bool> _isStopping = false;
    uint16_t _port = 0;
    LossyRelay::Counts _totals;
};

/// Runs the work each frame, as the game's own loop would keep its connections going while it does anything else.
class EachFrame : public Engine::Component {
public:
    std::function<void()> work;

    void Update() override {
        if (work)
            work();
    }

    /// Ends the work when the test's scope does, however it ends.
    struct Until {
        EachFrame& frames;
        ~Until() { frames.work = {}; }
    };
};

/// How often each request's answer came: each must come once.
class Answers {
public:
    /// A callback that keeps the answer and counts it.
    template <class Response>
    Engine::ResponseCallback<Response> Keep(std::string what, std::shared_ptr<std::optional<Response>> into) {
        const size_t index = _counts.size();
        _counts.emplace_back(std::move(what), 0);
        return [this, index, into](const Engine::ResponseContext&, Engine::AckResponseCode, const Response& answer) {
            ++_counts[index].second;
            *into = answer;
        };
    }
    const std::vector<std::pair<std::string, int>>& Counts() const { return _counts; }

private:
    std::vector<std::pair<std::string, int>> _counts;
};

/// One player, and what it has been told. Its gold is its side's in the trades.
struct Lossy : TradeSide {
    MapCluster::Account account;
    /// Gold banked, as the acknowledged requests leave it.
    int32_t bank = 0;
    /// Where its character stands by its own account, and where it goes.
    Vector3 position;
    Vector3 destination;
    /// Where it has been told that each object stands, with the newest time of the telling.
    std::map<uint32_t, std::pair<int64_t, Vector3>> seen;
    /// A teleport of its character that the server waits to hear confirmed.
    bool isConfirmingTeleport = false;
    /// Why its map connection ended, if it has, and whether a text came with that.
    std::optional<std::pair<Engine::DisconnectReason, bool>> dropped;

    /// Reports where its character stands, as the game's owner client does each tick.
    void Report(MovementState state) {
        if (isConfirmingTeleport)
            state |= MovementState::IsTeleport;
        isConfirmingTeleport = false;
        SyncTransformMessage message;
        message.movementState = state | MovementState::IsGrounded;
        message.position = position;
        message.timestamp = account.visit.client.ServerTimestamp();
        account.visit.client.Send({BaseGameEntity::STATE_DATA_CHANNEL, Has(state, MovementState::IsTeleport)
                                                                           ? Engine::DeliveryMethod::ReliableOrdered
                                                                           : Engine::DeliveryMethod::Sequenced},
                                  GameNetworkingConsts::EntityState, [&](Engine::WireWriter& writer) {
                                      writer.Packed(*objectId);
                                      writer.Packed(static_cast<uint16_t>(CharacterInputState::IsMoving));
                                      message.Transfer(writer, false);
                                  });
    }

    /// Keeps what the server says of where the players' characters stand, the newest telling of each. Another
    /// object's state, or one with an action, is not read.
    void Watch(const std::set<uint32_t>& characters) {
        account.visit.client.onDisconnected.Add(
            [this](Engine::DisconnectReason reason, Engine::SocketError, Engine::ByteSpan data) {
                dropped = {reason, !data.empty()};
                std::cout << name << "'s map connection ended: reason " << static_cast<int>(reason)
                          << (data.empty() ? "" : ", with a reason from the server") << std::endl;
            });
        account.visit.client.RegisterMessage(GameNetworkingConsts::EntityState, [this, &characters](
                                                                                    Engine::MessageContext& context) {
            const auto id = context.reader.Read<uint32_t>();
            if (!characters.contains(id) || context.reader.Read<CharacterInputState>() != CharacterInputState::IsMoving)
                return;
            SyncTransformMessage message;
            message.Transfer(context.reader, false);
            if (id == objectId && Has(message.movementState, MovementState::IsTeleport)) {
                position = message.position;
                isConfirmingTeleport = true;
            }
            auto [known, isNew] = seen.try_emplace(id, message.timestamp, message.position);
            if (!isNew &&
                (message.timestamp >= known->second.first || Has(message.movementState, MovementState::IsTeleport)))
                known->second = {message.timestamp, message.position};
        });
    }
};

class LossyCluster : public MapCluster {
protected:
    /// The answer of a request, counted; none when it did not come.
    template <class Response, class Send>
    std::optional<Response> Ask(const std::string& what, Send send, const std::function<void()>& pump = {}) {
        auto answer = std::make_shared<std::optional<Response>>();
        send(answers.Keep<Response>(what, answer));
        EXPECT_TRUE(Eventually(
            [&] {
                if (pump)
                    pump();
                return answer->has_value();
            },
            60))
            << what;
        return *answer;
    }

    /// Registers, logs in, makes a character and picks it, all through the relay; then enters the map through its own.
    void Arrive(Lossy& player, uint16_t centralPort, uint16_t mapPort) {
        auto* central = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
        Engine::World::KeepAcrossScenes(central->Owner());
        ASSERT_TRUE(Eventually(
            [&] {
                if (!central->IsClient())
                    central->StartClient("127.0.0.1", centralPort);
                return central->IsClientConnected();
            },
            60))
            << player.name;
        const std::string& name = player.name;
        const auto registered = Ask<ResponseUserRegisterMessage>(
            name + " registers", [&](auto callback) { central->RequestUserRegister(name, "secret", "", callback); });
        ASSERT_TRUE(registered && registered->message == UITextKeys::NONE) << name;
        const auto login = Ask<ResponseUserLoginMessage>(
            name + " logs in", [&](auto callback) { central->RequestUserLogin(name, "secret", callback); });
        ASSERT_TRUE(login && login->message == UITextKeys::NONE) << name;
        player.account.login = *login;
        const auto* entity = Assets::Load<BasePlayerCharacterEntity>("entities/players/warrior");
        PlayerCharacterData made;
        made.SetCharacterName(name + "char");
        made.SetEntityId(entity->EntityId());
        made.SetDataId(entity->characterDatabases.front()->DataId());
        made.SetFactionId(Assets::Load<Faction>("factions/dawn")->DataId());
        const auto created = Ask<ResponseCreateCharacterMessage>(
            name + " makes a character", [&](auto callback) { central->RequestCreateCharacter(made, callback); });
        ASSERT_TRUE(created && created->message == UITextKeys::NONE) << name;
        const auto listed = Ask<ResponseCharactersMessage>(
            name + " lists the characters", [&](auto callback) { central->RequestCharacters(callback); });
        ASSERT_TRUE(listed && listed->characters.size() == 1) << name;
        player.account.character = listed->characters.front();
        // The map served here joins the cluster soon after it starts.
        std::optional<ResponseSelectCharacterMessage> selected;
        ASSERT_TRUE(Eventually(
            [&] {
                selected = Ask<ResponseSelectCharacterMessage>(name + " picks the character", [&](auto callback) {
                    central->RequestSelectCharacter(player.account.character->Id(), callback);
                });
                return selected && selected->message != UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY;
            },
            60));
        ASSERT_EQ(selected->message, UITextKeys::NONE) << name;
        ASSERT_EQ(selected->networkPort, base + 8) << name;
        // The game leaves the central server once it has its map server.
        Engine::Destroy(&central->Owner());
        MapVisit& visit = player.account.visit;
        visit.client.RegisterResponse(GameNetworkingConsts::WithdrawUserGold);
        visit.client.RegisterResponse(GameNetworkingConsts::SendMail);
        visit.client.RegisterResponse(GameNetworkingConsts::ClaimAllMailsItems);
        visit.Enter("127.0.0.1", mapPort, player.account.Login());
        ASSERT_EQ(visit.ready, AckResponseCode::Success) << name;
    }

    Answers answers;
    TradeDriver trades;
};

/// What is stored of a character's items: amounts by kind.
std::map<int32_t, int32_t> Holdings(const IPlayerCharacterData& character) {
    std::map<int32_t, int32_t> amounts;
    for (const auto* list : {&character.NonEquipItems(), &character.EquipItems()})
        for (const CharacterItemPtr& item : *list)
            if (NotEmptySlot(item))
                amounts[item->dataId] += item->amount;
    return amounts;
}

TEST_F(LossyCluster, PlayersThroughALossyLinkEndInTheSameStateAsTheServers) {
    const uint64_t seed = Seed();
    trades.calls = DealingCalls::OfTheGame();
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    RelayThread centralRelay(static_cast<uint16_t>(base + 1), seed);
    RelayThread mapRelay(static_cast<uint16_t>(base + 8), seed + 1);

    std::vector<Lossy> players(3);
    const char* names[] = {"ann", "ben", "cat"};
    // Those in the game keep their map connections while the others arrive, and through every wait after.
    auto* frames = Engine::World::Create("Players")->AddComponent<EachFrame>();
    Engine::World::KeepAcrossScenes(frames->Owner());
    frames->work = [&] {
        for (Lossy& player : players)
            if (player.account.visit.ready)
                player.account.visit.Pump();
    };
    const EachFrame::Until playing{*frames};
    for (size_t i = 0; i < players.size(); ++i) {
        players[i].name = names[i];
        Arrive(players[i], centralRelay.Port(), mapRelay.Port());
        ASSERT_FALSE(HasFatalFailure()) << names[i];
    }
    // Every connection kept alive while one of them waits.
    const auto pumpAll = [&] {
        for (Lossy& player : players)
            player.account.visit.Pump();
    };
    // Each carries items of its own, one of each kind, of kinds that nobody carries.
    std::set<int32_t> carried;
    for (const Lossy& player : players) {
        const BasePlayerCharacterEntity* entity = EntityOf(*vale, player.account);
        ASSERT_TRUE(entity) << player.name;
        for (const auto& [kind, amount] : Holdings(*entity))
            carried.insert(kind);
    }
    const std::vector<int32_t> kinds = TradeDriver::KindsToTrade(carried, ITEMS * players.size());
    ASSERT_EQ(kinds.size(), ITEMS * players.size());
    // What each holds of each kind, as its ledger has it.
    std::map<std::string, std::map<int32_t, int32_t>> heldItems;
    std::set<uint32_t> characters;
    int32_t startingTotal = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        Lossy& player = players[i];
        BasePlayerCharacterEntity* entity = EntityOf(*vale, player.account);
        ASSERT_TRUE(entity) << player.name;
        entity->SetGold(1000);
        player.gold = 1000;
        for (size_t k = 0; k < ITEMS; ++k)
            ASSERT_TRUE(IncreaseItems(*entity, CharacterItem::Create(kinds[i * ITEMS + k]))) << player.name;
        heldItems[player.name] = Holdings(*entity);
        const auto bank = Stored(localDatabase->GetGoldAsync({.UserId = player.account.login.userId}));
        ASSERT_TRUE(bank.IsDone());
        player.bank = bank.Response.Gold;
        startingTotal += player.gold + player.bank;
        player.objectId = entity->ObjectId();
        player.position = entity->CurrentPosition();
        characters.insert(*player.objectId);
    }
    for (Lossy& player : players)
        player.Watch(characters);

    // They trade where they came in, each with the next in turn, twice round: gold, an item of their own, or both.
    // Every trade is done, for both sides alike and as the map server has it.
    trades.wait = [](double seconds, const std::function<bool()>& condition) { return Eventually(condition, seconds); };
    for (Lossy& player : players)
        trades.Listen(player, player.account.visit.client);
    // One of the test's items in the player's bag on the map server, and its kind.
    const auto bagItem = [&](const Lossy& player) -> std::optional<std::pair<std::string, int32_t>> {
        for (const CharacterItemPtr& item : EntityOf(*vale, player.account)->NonEquipItems())
            if (NotEmptySlot(item) && std::ranges::find(kinds, item->dataId) != kinds.end())
                return std::pair(item->id, item->dataId);
        return std::nullopt;
    };
    const auto isDealing = [&](const Lossy& player) {
        return EntityOf(*vale, player.account)->Dealing()->GetDealingState() != DealingState::None;
    };
    const struct {
        std::array<int32_t, 2> gold;
        std::array<bool, 2> isItem;
    } shapes[] = {
        {{40, 0}, {true, true}}, {{0, 25}, {true, false}}, {{60, 0}, {false, true}}, {{15, 35}, {true, true}}};
    // An item that the first player has traded away, by its instance id there.
    std::optional<std::string> givenAway;
    const auto tradingBegan = std::chrono::steady_clock::now();
    for (size_t t = 0; t < 2 * players.size(); ++t) {
        const std::array sides{&players[t % players.size()], &players[(t + 1) % players.size()]};
        const std::string trade = fmt::format("trade {} of {} with {}", t + 1, sides[0]->name, sides[1]->name);
        const auto& shape = shapes[t % std::size(shapes)];
        std::array<TradeDriver::Offer, 2> offers;
        std::array<std::optional<int32_t>, 2> offeredKinds;
        for (size_t j = 0; j < sides.size(); ++j) {
            offers[j].gold = shape.gold[j];
            if (const auto item = shape.isItem[j] ? bagItem(*sides[j]) : std::nullopt) {
                offers[j].itemId = item->first;
                offeredKinds[j] = item->second;
            }
            if (offers[j].gold == 0 && !offers[j].itemId)
                offers[j].gold = 10;
        }
        const TradeDriver::Traded traded = trades.Trade(*sides[0], *sides[1], offers);
        ASSERT_EQ(traded.outcome, TradeDriver::Outcome::Done) << trade;
        for (size_t j = 0; j < sides.size(); ++j) {
            Lossy& side = *sides[j];
            Lossy& other = *sides[1 - j];
            EXPECT_EQ(traded.gold[j], offers[j].gold) << trade;
            EXPECT_EQ(traded.itemIds[j], offers[j].itemId ? std::vector{*offers[j].itemId} : std::vector<std::string>{})
                << trade;
            if (offeredKinds[j]) {
                if (--heldItems[side.name][*offeredKinds[j]] == 0)
                    heldItems[side.name].erase(*offeredKinds[j]);
                ++heldItems[other.name][*offeredKinds[j]];
                if (&side == &players[0])
                    givenAway = offers[j].itemId;
            }
        }
        EXPECT_TRUE(Eventually([&] { return !isDealing(*sides[0]) && !isDealing(*sides[1]); }, 10)) << trade;
        for (const Lossy* side : sides) {
            EXPECT_EQ(EntityOf(*vale, side->account)->Gold(), side->gold) << trade << ": " << side->name;
            EXPECT_EQ(Holdings(*EntityOf(*vale, side->account)), heldItems[side->name]) << trade << ": " << side->name;
        }
    }
    // Then one offers only an item that it has traded away, which the server does not hold: the two call the trade off,
    // and neither hears that anything came to it.
    ASSERT_TRUE(givenAway);
    const TradeDriver::Traded stale = trades.Trade(players[0], players[1], {{{.itemId = givenAway}, {.gold = 10}}});
    EXPECT_EQ(stale.outcome, TradeDriver::Outcome::CalledOff);
    for (const Lossy* side : {&players[0], &players[1]}) {
        EXPECT_TRUE(side->dealt.isOver) << side->name;
        EXPECT_EQ(side->dealt.received, 0) << side->name;
    }
    EXPECT_TRUE(Eventually([&] { return !isDealing(players[0]) && !isDealing(players[1]); }, 10));
    for (const Lossy& player : players) {
        EXPECT_EQ(player.tradesDone, 4) << player.name;
        EXPECT_EQ(player.tradesCalledOff, &player == &players[2] ? 0 : 1) << player.name;
        EXPECT_EQ(player.tradesInDoubt, 0) << player.name;
    }
    std::cout << fmt::format("{} trades done and 1 called off in {:.1f} s", 2 * players.size(),
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - tradingBegan).count())
              << std::endl;

    // They walk away from where they came in, each its own way, at a pace that the server allows, and report each
    // tick where they are; once there, they say so for a while longer, as a client that stands still keeps doing.
    const Vector3 ways[] = {{2, 0, 0}, {-2, 0, 1}, {0, 0, -2}};
    for (size_t i = 0; i < players.size(); ++i)
        players[i].destination = players[i].position + ways[i];
    constexpr float PACE = 2.0f;
    constexpr double TICK = 0.05;
    const auto walked = std::chrono::steady_clock::now();
    bool isEverybodyThere = false;
    int ticksThere = 0;
    while (ticksThere < 20 && std::chrono::steady_clock::now() - walked < std::chrono::seconds(30)) {
        isEverybodyThere = true;
        for (Lossy& player : players) {
            const Vector3 offset = player.destination - player.position;
            const float left = Math::Length(offset);
            const bool isThere = left < 0.01f;
            if (!isThere)
                player.position += offset * (std::min(left, PACE * static_cast<float>(TICK)) / left);
            isEverybodyThere &= isThere;
            player.Report(isThere ? MovementState::None : MovementState::Forward);
        }
        ticksThere = isEverybodyThere ? ticksThere + 1 : 0;
        WaitReally(TICK);
        pumpAll();
    }
    ASSERT_TRUE(isEverybodyThere);

    // Each says three lines on the global channel, one after another without waiting.
    for (Lossy& player : players)
        for (const char* line : {"one", "two", "three"})
            player.account.visit.Say(ChatChannel::Global, player.name + "char", player.name + " says " + line);

    // Each banks gold and takes some back, then mails gold to the next, who claims it.
    for (size_t i = 0; i < players.size(); ++i) {
        Lossy& player = players[i];
        Engine::NetClient& client = player.account.visit.client;
        const int32_t banked = 300 + static_cast<int32_t>(i) * 10;
        const auto deposited = Ask<ResponseDepositUserGoldMessage>(
            player.name + " banks gold",
            [&](auto callback) {
                client.SendRequest(GameNetworkingConsts::DepositUserGold, {.gold = banked}, callback);
            },
            pumpAll);
        ASSERT_TRUE(deposited) << player.name;
        EXPECT_EQ(deposited->message, UITextKeys::NONE) << player.name;
        if (deposited->message == UITextKeys::NONE) {
            player.gold -= banked;
            player.bank += banked;
        }
        const auto withdrawn = Ask<ResponseWithdrawUserGoldMessage>(
            player.name + " takes gold from the bank",
            [&](auto callback) { client.SendRequest(GameNetworkingConsts::WithdrawUserGold, {.gold = 100}, callback); },
            pumpAll);
        ASSERT_TRUE(withdrawn) << player.name;
        EXPECT_EQ(withdrawn->message, UITextKeys::NONE) << player.name;
        if (withdrawn->message == UITextKeys::NONE) {
            player.gold += 100;
            player.bank -= 100;
        }
    }
    for (size_t i = 0; i < players.size(); ++i) {
        Lossy& sender = players[i];
        Lossy& receiver = players[(i + 1) % players.size()];
        const int32_t mailed = 50 + static_cast<int32_t>(i) * 5;
        const auto sent = Ask<ResponseSendMailMessage>(
            sender.name + " mails gold",
            [&](auto callback) {
                sender.account.visit.client.SendRequest(
                    GameNetworkingConsts::SendMail,
                    RequestSendMailMessage{.receiverName = receiver.name + "char", .title = "Gold", .gold = mailed},
                    callback);
            },
            pumpAll);
        ASSERT_TRUE(sent) << sender.name;
        EXPECT_EQ(sent->message, UITextKeys::NONE) << sender.name;
        if (sent->message != UITextKeys::NONE)
            continue;
        sender.gold -= mailed;
        const auto claimed = Ask<ResponseClaimAllMailsItemsMessage>(
            receiver.name + " claims the mail",
            [&](auto callback) {
                receiver.account.visit.client.SendRequest(GameNetworkingConsts::ClaimAllMailsItems, {}, callback);
            },
            pumpAll);
        ASSERT_TRUE(claimed) << receiver.name;
        EXPECT_EQ(claimed->message, UITextKeys::NONE) << receiver.name;
        if (claimed->message == UITextKeys::NONE)
            receiver.gold += mailed;
    }

    // Every line comes to everybody; then a copy still on its way comes, or is lost.
    const auto everyLine = [&](const Lossy& listener) {
        return std::ranges::all_of(players, [&](const Lossy& speaker) {
            return std::ranges::all_of(
                std::initializer_list<const char*>{"one", "two", "three"},
                [&](const char* line) { return listener.account.visit.Heard(speaker.name + " says " + line) > 0; });
        });
    };
    EXPECT_TRUE(Eventually(
        [&] {
            pumpAll();
            return std::ranges::all_of(players, everyLine);
        },
        60));
    // Then it listens on for 2 s, far past the relays' longest hold of a copy (60 ms) and the resends that make up for
    // a lost one, for a line that is heard twice or out of order.
    WaitReally(2);
    pumpAll();
    for (const Lossy& listener : players) {
        for (const Lossy& speaker : players) {
            std::vector<std::string> lines;
            for (const ChatMessage& heard : listener.account.visit.heard)
                if (heard.message.starts_with(speaker.name + " says "))
                    lines.push_back(heard.message);
            EXPECT_THAT(lines, testing::ElementsAre(speaker.name + " says one", speaker.name + " says two",
                                                    speaker.name + " says three"))
                << listener.name << " hearing " << speaker.name;
        }
    }
    for (const Lossy& player : players)
        EXPECT_FALSE(player.dropped) << player.name << " lost the map server";
    for (const auto& [what, count] : answers.Counts())
        EXPECT_EQ(count, 1) << what << " was answered " << count << " times";

    // Everybody stands where the player says, as the map server sees it and as every other player is shown.
    EXPECT_TRUE(Eventually(
        [&] {
            pumpAll();
            return std::ranges::all_of(players, [&](const Lossy& player) {
                const BasePlayerCharacterEntity* entity = EntityOf(*vale, player.account);
                if (!entity || Math::Distance(entity->CurrentPosition(), player.destination) >= 0.1f)
                    return false;
                return std::ranges::all_of(players, [&](const Lossy& viewer) {
                    const auto shown = viewer.seen.find(*player.objectId);
                    return &viewer == &player ||
                           (shown != viewer.seen.end() &&
                            Math::Distance(shown->second.second, entity->CurrentPosition()) < 0.11f);
                });
            });
        },
        30));
    for (const Lossy& player : players) {
        const BasePlayerCharacterEntity* entity = EntityOf(*vale, player.account);
        ASSERT_TRUE(entity);
        const Vector3 at = entity->CurrentPosition();
        for (const Lossy& viewer : players) {
            const auto shown = viewer.seen.find(*player.objectId);
            if (&viewer != &player && shown != viewer.seen.end())
                EXPECT_LT(Math::Distance(shown->second.second, at), 0.11f)
                    << viewer.name << " sees " << player.name << " elsewhere";
        }
        EXPECT_LT(Math::Distance(at, player.destination), 0.1f)
            << player.name << " stands at (" << at.x << ", " << at.y << ", " << at.z << ")";
    }

    // Each of the test's items is in one place, under an instance id that no other item has: on the map server, and as
    // stored once everybody has gone.
    const auto isEachInOnePlace = [&](const std::vector<const IPlayerCharacterData*>& characters) {
        std::multiset<std::string> ids;
        std::set<int32_t> found;
        for (const IPlayerCharacterData* character : characters)
            for (const auto* list : {&character->NonEquipItems(), &character->EquipItems()})
                for (const CharacterItemPtr& item : *list)
                    if (NotEmptySlot(item) && std::ranges::find(kinds, item->dataId) != kinds.end()) {
                        ids.insert(item->id);
                        found.insert(item->dataId);
                    }
        return ids.size() == kinds.size() && found.size() == kinds.size() &&
               std::ranges::all_of(ids, [&](const std::string& id) { return ids.count(id) == 1; });
    };
    std::vector<const IPlayerCharacterData*> served;
    for (const Lossy& player : players)
        served.push_back(EntityOf(*vale, player.account));
    EXPECT_TRUE(isEachInOnePlace(served));

    // The map server holds what each player's ledger says; so does the bank.
    int32_t total = 0;
    for (Lossy& player : players) {
        BasePlayerCharacterEntity* entity = EntityOf(*vale, player.account);
        ASSERT_TRUE(entity) << player.name;
        EXPECT_EQ(entity->Gold(), player.gold) << player.name;
        EXPECT_EQ(Holdings(*entity), heldItems[player.name]) << player.name;
        const auto bank = Stored(localDatabase->GetGoldAsync({.UserId = player.account.login.userId}));
        ASSERT_TRUE(bank.IsDone());
        EXPECT_EQ(bank.Response.Gold, player.bank) << player.name;
        total += player.gold + player.bank;
        player.account.visit.Leave();
    }
    // Nothing made or lost.
    EXPECT_EQ(total, startingTotal);
    // Once they have gone, the map server stores them as it held them.
    std::vector<PlayerCharacterDataPtr> stores;
    std::vector<const IPlayerCharacterData*> storedCharacters;
    for (const Lossy& player : players) {
        std::optional<PlayerCharacterDataPtr> stored;
        EXPECT_TRUE(Eventually(
            [&] {
                const auto read = Stored(localDatabase->ReadCharacterAsync(
                    {.UserId = player.account.login.userId, .CharacterId = player.account.character->Id()}));
                if (read.IsDone() && read.Response.CharacterData && read.Response.CharacterData->Gold() == player.gold)
                    stored = read.Response.CharacterData;
                return stored.has_value();
            },
            30))
            << player.name;
        if (stored) {
            EXPECT_EQ(Holdings(**stored), heldItems.at(player.name)) << player.name;
            stores.push_back(*stored);
            storedCharacters.push_back(stores.back().get());
        }
    }
    EXPECT_TRUE(isEachInOnePlace(storedCharacters));

    const LossyRelay::Counts central = centralRelay.Stop();
    const LossyRelay::Counts map = mapRelay.Stop();
    std::cout << fmt::format("Central: {} datagrams, {} lost, {} sent twice, {} overtaken. Map: {} datagrams, {} lost, "
                             "{} sent twice, {} overtaken. {} requests answered.",
                             central.received, central.lost, central.duplicated, central.overtaken, map.received,
                             map.lost, map.duplicated, map.overtaken, answers.Counts().size())
              << std::endl;
    for (const LossyRelay::Counts& totals : {central, map}) {
        EXPECT_GT(totals.lost, 0);
        EXPECT_GT(totals.duplicated, 0);
        EXPECT_GT(totals.overtaken, 0);
    }
    vale->StopServer();
    StepSeconds(1);
}

} // namespace
} // namespace Orvane::MMO::Testing
