// A trade on a map server is stored for both of its sides at once, before any save of either alone: a map server
// that stops right after it, however it stops, leaves its gold and items on one side of it, never on both or neither;
// and its two players hear that it is done only once it is stored. A store that refuses the joint save refuses the
// whole trade: both sides are put back as they were and told that it failed, and neither is stored with it; one that
// is out of reach or whose answers are lost, however long, holds the trade and every save of either side until it takes
// the joint save.

#include "MapCluster.h"

#include "gamedata/items/BaseItem.h"
#include "mmo/database/rest/DatabaseApiPath.h"
#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/messages/Notices.h"
#include "records/rules/CharacterLookups.h"
#include "records/rules/ItemStacks.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

#include <chrono>
#include <map>
#include <set>
#include <thread>

namespace Orvane::MMO::Testing {
namespace {

/// The instance ids of the items of that kind in the character's bag.
std::multiset<std::string> InstancesOf(const IPlayerCharacterData& character, int32_t kind) {
    std::multiset<std::string> ids;
    for (const CharacterItemPtr& item : character.NonEquipItems())
        if (NotEmptySlot(item) && item->dataId == kind)
            ids.insert(item->id);
    return ids;
}

/// A kind of item that neither carries and that does not stack, so that one of it joins no stack; 0 when there is none.
int32_t KindNeitherCarries(const ICharacterData& one, const ICharacterData& other) {
    for (const auto& [dataId, item] : GameInstance::Items)
        if (item->maxStack <= 1 && CountNonEquipItems(one, dataId) == 0 && CountNonEquipItems(other, dataId) == 0)
            return dataId;
    return 0;
}

/// Gives the giver an item of the kind, which neither carries, 1000 gold, and the taker 200, and stores both as they
/// are then, so that the store holds what a refused trade leaves: the item's instance id.
void StockAndStore(BasePlayerCharacterEntity& giver, BasePlayerCharacterEntity& taker, int32_t kind,
                   std::string& itemId) {
    ASSERT_TRUE(IncreaseItems(giver, CharacterItem::Create(kind)));
    itemId = giver.NonEquipItems()[IndexOfNonEquipItem(giver, kind)]->id;
    giver.SetGold(1000);
    taker.SetGold(200);
    ASSERT_TRUE(MapCluster::Stored(MMOServerRequestHandlers::SaveCharacter(giver)));
    ASSERT_TRUE(MapCluster::Stored(MMOServerRequestHandlers::SaveCharacter(taker)));
}

/// How often the map server told each player that a trade brought it gold, the sign that the player was told that the
/// trade is done, and that a trade failed.
struct TradeNotices {
    std::map<const MapCluster::Account*, int> told;
    std::map<const MapCluster::Account*, int> failed;

    void Listen(MapCluster::Account& account) {
        account.visit.client.RegisterMessage(GameNetworkingConsts::NotifyRewardGold,
                                             [this, &account](Engine::MessageContext&) { ++told[&account]; });
        account.visit.client.RegisterMessage(
            GameNetworkingConsts::GameMessage, [this, &account](Engine::MessageContext& context) {
                failed[&account] += context.reader.Read<GameMessage>().message == UITextKeys::UI_ERROR_DEALING_CANCELED;
            });
    }
};

/// The giver asks the taker to trade, who accepts; the giver offers the item and 300 gold, the taker 50 gold, and both
/// lock their offers.
void OfferAndLock(BasePlayerCharacterEntity& giver, BasePlayerCharacterEntity& taker, const std::string& itemId) {
    PlayerCharacterDealingComponent& giving = *giver.Dealing();
    PlayerCharacterDealingComponent& taking = *taker.Dealing();
    giving.CallServerSendDealingRequest(taker.ObjectId());
    taking.CallServerAcceptDealingRequest();
    ASSERT_EQ(giving.GetDealingState(), DealingState::Dealing);
    giving.CallServerSetDealingItem(itemId, 1);
    giving.CallServerSetDealingGold(300);
    taking.CallServerSetDealingGold(50);
    giving.CallServerLockDealing();
    taking.CallServerLockDealing();
}

TEST_F(MapCluster, ATradeIsStoredForBothSidesAtOnceWithItsItemInOnePlace) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    // No autosave within the test: what the store holds after the trade is what the trade itself stored.
    vale->autoSaveDuration = 3600;
    Account ada;
    Account bo;
    Open(ada, "ada");
    Open(bo, "bo");
    BasePlayerCharacterEntity* giver = EntityOf(*vale, ada);
    BasePlayerCharacterEntity* taker = EntityOf(*vale, bo);
    ASSERT_TRUE(giver && taker);

    // An item of a kind that neither carries, so that it joins no stack; and gold on both sides, all of it stored.
    const int32_t kind = KindNeitherCarries(*giver, *taker);
    ASSERT_NE(kind, 0);
    std::string itemId;
    ASSERT_NO_FATAL_FAILURE(StockAndStore(*giver, *taker, kind, itemId));

    PlayerCharacterDealingComponent& giving = *giver->Dealing();
    PlayerCharacterDealingComponent& taking = *taker->Dealing();
    OfferAndLock(*giver, *taker, itemId);
    ASSERT_FALSE(HasFatalFailure());
    giving.CallServerConfirmDealing();
    taking.CallServerConfirmDealing();
    // Exchanged at once; but the two are told that it is done, and it ends, only once it is stored, so that a server
    // that stops meanwhile leaves nobody told of a trade that the store never had.
    ASSERT_EQ(CountNonEquipItems(*taker, kind), 1);
    ASSERT_EQ(giver->Gold(), 750);
    ASSERT_EQ(taker->Gold(), 450);
    EXPECT_EQ(giving.GetDealingState(), DealingState::ConfirmDealing);
    EXPECT_EQ(taking.GetDealingState(), DealingState::ConfirmDealing);
    // Nor can either call it off meanwhile.
    taking.CallServerCancelDealing();
    EXPECT_EQ(giving.GetDealingState(), DealingState::ConfirmDealing);
    ASSERT_TRUE(Eventually([&] { return giving.GetDealingState() == DealingState::None; }, 10));
    EXPECT_EQ(taking.GetDealingState(), DealingState::None);

    // Both sides stored, and the item in one of them only, under one instance id.
    const auto read = [&](const Account& account) {
        const auto stored = Stored(localDatabase->ReadCharacterAsync(
            {.UserId = account.login.userId, .CharacterId = account.character->Id()}));
        return stored.IsDone() ? stored.Response.CharacterData : nullptr;
    };
    PlayerCharacterDataPtr storedGiver;
    PlayerCharacterDataPtr storedTaker;
    EXPECT_TRUE(Eventually(
        [&] {
            storedGiver = read(ada);
            storedTaker = read(bo);
            return storedGiver && storedTaker && storedTaker->Gold() == 450;
        },
        10));
    ASSERT_TRUE(storedGiver && storedTaker);
    EXPECT_EQ(storedGiver->Gold(), 750);
    EXPECT_EQ(storedTaker->Gold(), 450);
    EXPECT_EQ(CountNonEquipItems(*storedGiver, kind), 0);
    EXPECT_EQ(CountNonEquipItems(*storedTaker, kind), 1);
    const int held = IndexOfNonEquipItem(*storedTaker, kind);
    ASSERT_GE(held, 0);
    EXPECT_EQ(storedTaker->NonEquipItems()[held]->id, taker->NonEquipItems()[IndexOfNonEquipItem(*taker, kind)]->id);
    EXPECT_LT(IndexOfNonEquipItem(*storedGiver, itemId), 0);
    EXPECT_LT(IndexOfNonEquipItem(*storedTaker, itemId), 0);
}

/// The map server's way to the database service, except that a trade's joint save goes as the test says: refused, as
/// a store that does not know the request answers; unanswered, as when the service's answer is lost on the way; out
/// of reach, when the client says so and fails at once what is sent regardless, as the service's client does while it
/// has no connection; or through to the service like every other request.
class TradeSaveClient : public IDatabaseClient, public Engine::Referable {
public:
    enum class Joint { Through, Refused, Unanswered, Away };

    explicit TradeSaveClient(IDatabaseClient& inner) : _inner(inner) {}

    Joint joint = Joint::Through;
    /// What becomes of the saves of one character alone.
    Joint own = Joint::Through;
    /// The joint saves asked of it, and whether the service has stored one.
    int jointSaves = 0;
    bool isJointStored = false;
    /// The saves of one character alone that the service has stored, by character.
    std::map<std::string, int> ownSaves;
    /// Requests still on their way to the service.
    int underWay = 0;

    bool IsReachable() const override { return joint != Joint::Away && _inner.IsReachable(); }

#define ORVANE_TEST_TRADE_SAVE_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                           \
    ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord) override {                           \
        if constexpr (std::is_same_v<RequestRecord, UpdateCharactersReq>) {                                            \
            ++jointSaves;                                                                                              \
            if (joint != Joint::Through) {                                                                             \
                DatabaseApiResultOf<ResponseRecord> failed;                                                            \
                failed.Outcome = joint == Joint::Unanswered ? DatabaseOutcome::Unknown : DatabaseOutcome::Refused;     \
                failed.Error = joint == Joint::Refused ? "unimplemented" : "not answered";                             \
                co_return failed;                                                                                      \
            }                                                                                                          \
        }                                                                                                              \
        if constexpr (std::is_same_v<RequestRecord, UpdateCharacterReq> ||                                             \
                      std::is_same_v<RequestRecord, SaveCharacterReq>) {                                               \
            if (own == Joint::Unanswered) {                                                                            \
                co_return DatabaseApiResultOf<ResponseRecord>{.Error = "not answered"};                                \
            }                                                                                                          \
        }                                                                                                              \
        const std::string characterId = SavedAlone(request);                                                           \
        ++underWay;                                                                                                    \
        auto result = co_await _inner.operation(std::move(request));                                                   \
        --underWay;                                                                                                    \
        if constexpr (std::is_same_v<RequestRecord, UpdateCharactersReq>)                                              \
            isJointStored = isJointStored || result.IsDone();                                                          \
        if (!characterId.empty() && result.IsDone())                                                                   \
            ++ownSaves[characterId];                                                                                   \
        co_return result;                                                                                              \
    }
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_TEST_TRADE_SAVE_OPERATION)
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_TEST_TRADE_SAVE_OPERATION)
#undef ORVANE_TEST_TRADE_SAVE_OPERATION

private:
    /// The character that the request saves on its own, if it is such a save.
    template <class Request>
    static std::string SavedAlone(const Request& request) {
        if constexpr (std::is_same_v<Request, UpdateCharacterReq> || std::is_same_v<Request, SaveCharacterReq>)
            return request.CharacterData ? request.CharacterData->Id() : std::string();
        else
            return {};
    }

    IDatabaseClient& _inner;
};

TEST_F(MapCluster, ATradeThatTheStoreRefusesIsRefusedWholeButOneNotStoredYetWaits) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    TradeSaveClient database(*localDatabase);
    vale->SetDatabaseClient(&database);
    Account ada;
    Account bo;
    Open(ada, "ada");
    Open(bo, "bo");
    BasePlayerCharacterEntity* giver = EntityOf(*vale, ada);
    BasePlayerCharacterEntity* taker = EntityOf(*vale, bo);
    ASSERT_TRUE(giver && taker);
    TradeNotices notices;
    notices.Listen(ada);
    notices.Listen(bo);
    const int32_t kind = KindNeitherCarries(*giver, *taker);
    ASSERT_NE(kind, 0);
    // The game's clock runs twenty-five times as fast as the machine's, so that the map server's tries a second take
    // little of the test's time; the sockets still have real time between frames.
    const auto stepAhead = [&](double seconds, const std::function<bool()>& condition) {
        for (double stepped = 0; !condition(); stepped += 0.05) {
            if (stepped >= seconds)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step(1, 0.05);
            ada.visit.Pump();
            bo.visit.Pump();
        }
        return true;
    };
    const auto read = [&](const Account& account) {
        const auto stored = Stored(localDatabase->ReadCharacterAsync(
            {.UserId = account.login.userId, .CharacterId = account.character->Id()}));
        return stored.IsDone() ? stored.Response.CharacterData : nullptr;
    };
    // More than the tries after which the log says that the trade still waits.
    const double held = (CharacterSession::TRIES_BEFORE_WARNING + 2) * CharacterSession::RETRY_PAUSE_SECONDS;

    using Joint = TradeSaveClient::Joint;
    const struct {
        const char* what;
        Joint joint;
    } cases[] = {{"refused", Joint::Refused}, {"away", Joint::Away}, {"unanswered", Joint::Unanswered}};
    for (const auto& [what, joint] : cases) {
        SCOPED_TRACE(what);
        std::string itemId;
        ASSERT_NO_FATAL_FAILURE(StockAndStore(*giver, *taker, kind, itemId));
        const std::multiset<std::string> giverHeld = InstancesOf(*giver, kind);
        const std::multiset<std::string> takerHeld = InstancesOf(*taker, kind);
        PlayerCharacterDealingComponent& giving = *giver->Dealing();
        PlayerCharacterDealingComponent& taking = *taker->Dealing();
        OfferAndLock(*giver, *taker, itemId);
        ASSERT_FALSE(HasFatalFailure());
        // No save of either is under way as the trade ends, nor stored while its joint save waits.
        ASSERT_TRUE(stepAhead(10, [&] { return database.underWay == 0; }));
        database.joint = joint;
        database.jointSaves = 0;
        database.isJointStored = false;
        database.ownSaves.clear();
        notices.told.clear();
        notices.failed.clear();
        giving.CallServerConfirmDealing();
        taking.CallServerConfirmDealing();
        // Exchanged at once; a store that refuses the joint save may have refused it by now.
        if (joint != Joint::Refused) {
            ASSERT_EQ(giver->Gold(), 750);
            ASSERT_EQ(taker->Gold(), 450);
        }
        const auto isOver = [&] {
            return giving.GetDealingState() == DealingState::None && taking.GetDealingState() == DealingState::None;
        };
        if (joint == Joint::Refused) {
            // Asked once, and the whole trade refused at once: both are put back as they were, told that it failed,
            // and never told that it was done.
            ASSERT_TRUE(stepAhead(2, isOver));
            EXPECT_EQ(database.jointSaves, 1);
            EXPECT_EQ(giver->Gold(), 1000);
            EXPECT_EQ(taker->Gold(), 200);
            EXPECT_EQ(InstancesOf(*giver, kind), giverHeld);
            EXPECT_EQ(InstancesOf(*taker, kind), takerHeld);
            EXPECT_EQ(IndexOfNonEquipItem(*taker, itemId), -1);
            EXPECT_TRUE(stepAhead(5, [&] { return notices.failed[&ada] > 0 && notices.failed[&bo] > 0; }));
            // Nor asked again later.
            stepAhead(held, [] { return false; });
            EXPECT_EQ(database.jointSaves, 1);
            EXPECT_TRUE(notices.told.empty());
            EXPECT_FALSE(database.isJointStored);
        } else {
            // However long the service is out of reach or its answers are lost, the trade waits for its joint save,
            // and so does every save of either alone.
            EXPECT_FALSE(stepAhead(held, isOver));
            EXPECT_EQ(giving.GetDealingState(), DealingState::ConfirmDealing);
            EXPECT_TRUE(notices.told.empty());
            EXPECT_TRUE(database.ownSaves.empty());
            EXPECT_FALSE(database.isJointStored);
            database.joint = Joint::Through;
            ASSERT_TRUE(stepAhead(5, isOver));
            EXPECT_TRUE(database.isJointStored);
            EXPECT_TRUE(stepAhead(5, [&] { return notices.told[&ada] > 0 && notices.told[&bo] > 0; }));
            EXPECT_TRUE(notices.failed.empty());
        }
        const std::vector<std::string> errors = TakeErrors();
        const auto logged = [&](std::string_view text) {
            return std::ranges::count_if(
                errors, [&](const std::string& error) { return error.find(text) != std::string::npos; });
        };
        EXPECT_EQ(logged("together: the store refuses it"), joint == Joint::Refused ? 1 : 0)
            << testing::PrintToString(errors);
        EXPECT_EQ(logged("together yet"), joint == Joint::Refused ? 0 : 1) << testing::PrintToString(errors);
        // The store holds both as the trade left them: as before it, once refused, the item back under its own
        // instance id; with it, once stored, the item under the taker's new one. Each item is in one place only.
        const bool isKept = joint != Joint::Refused;
        const PlayerCharacterDataPtr storedGiver = read(ada);
        const PlayerCharacterDataPtr storedTaker = read(bo);
        ASSERT_TRUE(storedGiver && storedTaker);
        EXPECT_EQ(storedGiver->Gold(), isKept ? 750 : 1000);
        EXPECT_EQ(storedTaker->Gold(), isKept ? 450 : 200);
        EXPECT_EQ(InstancesOf(*storedGiver, kind), InstancesOf(*giver, kind));
        EXPECT_EQ(InstancesOf(*storedTaker, kind), InstancesOf(*taker, kind));
        EXPECT_EQ(IndexOfNonEquipItem(*storedGiver, itemId) >= 0, !isKept);
        EXPECT_LT(IndexOfNonEquipItem(*storedTaker, itemId), 0);
        database.joint = Joint::Through;
    }
    // Its last saves end before it goes.
    vale->SetDatabaseClient(localDatabase);
    EXPECT_TRUE(Eventually([&] { return database.underWay == 0; }, 10));
}

TEST_F(MapCluster, OverTheRestDatabaseClientWithoutTheJointSaveATradeIsRefusedWholeAndNothingOfItIsStored) {
    StartAllOverRest("hollow", {std::string(DatabaseApiPath::UpdateCharacters)});
    // The map here keeps its data behind the API as a map server process would, and has asked it what it serves.
    RestDatabaseClient* rest = RestClientHere();
    Engine::World::KeepAcrossScenes(rest->Owner());
    auto* instance = rest->Owner().AddComponent<MMOServerInstance>();
    instance->useCustomDatabaseClient = true;
    ASSERT_EQ(instance->DatabaseClient(), rest);
    Finished(rest->LearnWhatTheApiServes());
    EXPECT_FALSE(rest->Serves(DatabaseApiPath::UpdateCharacters));
    EXPECT_THAT(rest->WhatItCannotDo(), testing::HasSubstr("Players cannot trade"));
    auto* vale = Engine::World::Create("Map")->AddComponent<MapNetworkManager>();
    vale->networkPort = base + 8;
    vale->clusterServerPort = base + 2;
    vale->clusterConnectKey = CLUSTER_KEY;
    vale->autoSaveDuration = 1;
    vale->SetDatabaseClient(rest);
    ASSERT_TRUE(vale->StartMapServer(CentralFixture::MapIdOf("vale")));
    Account ada;
    Account bo;
    Open(ada, "ada");
    Open(bo, "bo");
    BasePlayerCharacterEntity* giver = EntityOf(*vale, ada);
    BasePlayerCharacterEntity* taker = EntityOf(*vale, bo);
    ASSERT_TRUE(giver && taker);
    TradeNotices notices;
    notices.Listen(ada);
    notices.Listen(bo);
    const auto pumped = [&](const std::function<bool()>& condition) {
        return Eventually([&] {
            ada.visit.Pump();
            bo.visit.Pump();
            return condition();
        });
    };

    const int32_t kind = KindNeitherCarries(*giver, *taker);
    ASSERT_NE(kind, 0);
    std::string itemId;
    ASSERT_NO_FATAL_FAILURE(StockAndStore(*giver, *taker, kind, itemId));
    OfferAndLock(*giver, *taker, itemId);
    ASSERT_FALSE(HasFatalFailure());
    giver->Dealing()->CallServerConfirmDealing();
    taker->Dealing()->CallServerConfirmDealing();

    // Refused whole: each has what it had, the item under its own instance id, and both hear that the trade failed.
    ASSERT_TRUE(pumped([&] {
        return giver->Dealing()->GetDealingState() == DealingState::None &&
               taker->Dealing()->GetDealingState() == DealingState::None;
    }));
    EXPECT_EQ(giver->Gold(), 1000);
    EXPECT_EQ(taker->Gold(), 200);
    EXPECT_GE(IndexOfNonEquipItem(*giver, itemId), 0);
    EXPECT_EQ(CountNonEquipItems(*taker, kind), 0);
    EXPECT_TRUE(pumped([&] { return notices.failed[&ada] > 0 && notices.failed[&bo] > 0; }));
    EXPECT_TRUE(notices.told.empty());

    // The store behind the API holds both as they were, through the saves of each that came since.
    const auto read = [&](const Account& account) {
        const auto stored = Finished(
            rest->ReadCharacterAsync({.UserId = account.login.userId, .CharacterId = account.character->Id()}));
        return stored.IsDone() ? stored.Response.CharacterData : nullptr;
    };
    // Each is saved once a second here: this sits out three of those saves, any of which would store the trade.
    WaitReally(3);
    const PlayerCharacterDataPtr storedGiver = read(ada);
    const PlayerCharacterDataPtr storedTaker = read(bo);
    ASSERT_TRUE(storedGiver && storedTaker);
    EXPECT_EQ(storedGiver->Gold(), 1000);
    EXPECT_EQ(storedTaker->Gold(), 200);
    EXPECT_GE(IndexOfNonEquipItem(*storedGiver, itemId), 0);
    EXPECT_EQ(CountNonEquipItems(*storedTaker, kind), 0);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_EQ(std::ranges::count_if(errors,
                                    [](const std::string& line) {
                                        return line.find("together: the store refuses it") != std::string::npos;
                                    }),
              1)
        << testing::PrintToString(errors);
    TakeWarnings();

    ada.visit.Leave();
    bo.visit.Leave();
    vale->StopServer();
    StepSeconds(1);
    Engine::Destroy(&vale->Owner());
    Engine::Destroy(&rest->Owner());
    Step();
}

/// Ada gives bo an item that neither carried, on the vale, whose saves go through a client that can hold or refuse the
/// trade's joint save; both are stored first with 1000 and 200 gold.
class TradeRefusal : public MapCluster {
protected:
    MapNetworkManager* vale = nullptr;
    std::unique_ptr<TradeSaveClient> database;
    Account ada;
    Account bo;
    BasePlayerCharacterEntity* giver = nullptr;
    BasePlayerCharacterEntity* taker = nullptr;
    int32_t kind = 0;
    std::string itemId;

    void OfferAfterBothAreStored() {
        StartAll("hollow");
        vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
        vale->autoSaveDuration = 3600;
        database = std::make_unique<TradeSaveClient>(*localDatabase);
        vale->SetDatabaseClient(database.get());
        Open(ada, "ada");
        Open(bo, "bo");
        giver = EntityOf(*vale, ada);
        taker = EntityOf(*vale, bo);
        ASSERT_TRUE(giver && taker);
        kind = KindNeitherCarries(*giver, *taker);
        ASSERT_NE(kind, 0);
        ASSERT_NO_FATAL_FAILURE(StockAndStore(*giver, *taker, kind, itemId));
        // Those two saves went through the map's client too: only what comes after counts.
        database->ownSaves.clear();
        ASSERT_TRUE(AwaitServed(*vale, "hollow"));
        OfferAndLock(*giver, *taker, itemId);
    }

    /// Both confirm while the joint save's answers are lost: the taker holds what the trade gave.
    void ConfirmUnanswered() {
        database->joint = TradeSaveClient::Joint::Unanswered;
        giver->Dealing()->CallServerConfirmDealing();
        taker->Dealing()->CallServerConfirmDealing();
        ASSERT_EQ(CountNonEquipItems(*taker, kind), 1);
    }

    /// The giver has its own back, and the taker is stored with what it had before the trade: nothing is made twice.
    void ExpectNothingMadeTwice() {
        EXPECT_EQ(giver->Gold(), 1000);
        EXPECT_GE(IndexOfNonEquipItem(*giver, itemId), 0);
        const auto stored =
            Stored(localDatabase->ReadCharacterAsync({.UserId = bo.login.userId, .CharacterId = bo.character->Id()}));
        ASSERT_TRUE(stored.IsDone());
        EXPECT_EQ(stored.Response.CharacterData->Gold(), 200);
        EXPECT_EQ(CountNonEquipItems(*stored.Response.CharacterData, kind), 0);
    }

    void TearDown() override {
        if (vale && database) {
            vale->SetDatabaseClient(localDatabase);
            EXPECT_TRUE(Eventually([&] { return database->underWay == 0; }, 10));
        }
        MapCluster::TearDown();
    }
};

// A taker who warps while the trade's joint save is unanswered leaves with a copy taken once the trade is stored or
// refused, so a refusal that gives the goods back to the giver takes them from the one who warps.
TEST_F(TradeRefusal, ATakerWhoWarpsWhileTheJointSaveWaitsTakesNothingThatARefusalGivesBack) {
    ASSERT_NO_FATAL_FAILURE(OfferAfterBothAreStored());
    ASSERT_NO_FATAL_FAILURE(ConfirmUnanswered());
    // The taker sets off for another map meanwhile; then the store refuses the trade.
    vale->WarpCharacter(taker, CentralFixture::MapIdOf("hollow"), {2, 0, 2}, false, {});
    // The warp waits behind the joint save, which is sent again and again unanswered.
    const int asked = database->jointSaves;
    ASSERT_TRUE(Eventually([&] { return database->jointSaves >= asked + 2; }, 20));
    database->joint = TradeSaveClient::Joint::Refused;
    ASSERT_TRUE(bo.visit.AwaitWarp());
    ASSERT_TRUE(Eventually([&] { return giver->Dealing()->GetDealingState() == DealingState::None; }, 20));
    ExpectNothingMadeTwice();
    TakeErrors();
    TakeWarnings();
}

TEST_F(TradeRefusal, ATraderWhoLeavesBeforeTheTradeIsStoredIsSavedLastAsTheRefusalLeavesIt) {
    ASSERT_NO_FATAL_FAILURE(OfferAfterBothAreStored());
    vale->playerCharacterDespawnMillisecondsDelay = 0;
    ASSERT_NO_FATAL_FAILURE(ConfirmUnanswered());
    // The taker goes meanwhile, holding what the trade gave, and its last save waits for the trade.
    bo.visit.Leave();
    ASSERT_TRUE(Eventually([&] { return vale->LingeringCount() == 1; }));
    // The joint save is sent again and again unanswered, and all the while the last save waits behind it.
    const int asked = database->jointSaves;
    ASSERT_TRUE(Eventually([&] { return database->jointSaves >= asked + 2; }, 20));
    EXPECT_EQ(vale->LingeringCount(), 1);
    EXPECT_EQ(database->ownSaves[bo.character->Id()], 0);

    // Then the store refuses it: the taker's last save holds what it had before the trade.
    database->joint = TradeSaveClient::Joint::Refused;
    ASSERT_TRUE(Eventually([&] { return vale->LingeringCount() == 0; }, 20));
    ExpectNothingMadeTwice();
    EXPECT_FALSE(database->isJointStored);
    TakeErrors();
}

// An autosave of either trader that comes due while the joint save waits stores nothing of the exchange that the
// store's refusal then undoes: the joint save stores both, and the autosaves after it store what it left.
TEST_F(TradeRefusal, AnAutosaveDueWhileTheJointSaveWaitsStoresNothingThatARefusalUndoes) {
    ASSERT_NO_FATAL_FAILURE(OfferAfterBothAreStored());
    ASSERT_NO_FATAL_FAILURE(ConfirmUnanswered());
    const auto autosaveBoth = [&] {
        for (const Account* account : {&ada, &bo}) {
            CharacterSession* session = vale->Sessions().OfCharacter(account->character->Id());
            ASSERT_TRUE(session);
            session->ScheduleAutoSave(0);
        }
    };
    ASSERT_NO_FATAL_FAILURE(autosaveBoth());
    // Their autosaves come due while the joint save is sent again and again unanswered; then the store refuses it.
    const int asked = database->jointSaves;
    ASSERT_TRUE(Eventually([&] { return database->jointSaves >= asked + 2; }, 20));
    database->joint = TradeSaveClient::Joint::Refused;
    ASSERT_TRUE(Eventually([&] { return giver->Dealing()->GetDealingState() == DealingState::None; }, 20));
    const auto storedGiver = [&] {
        const auto stored =
            Stored(localDatabase->ReadCharacterAsync({.UserId = ada.login.userId, .CharacterId = ada.character->Id()}));
        return stored.IsDone() ? stored.Response.CharacterData : nullptr;
    };
    const auto expectAsBefore = [&] {
        ExpectNothingMadeTwice();
        const PlayerCharacterDataPtr stored = storedGiver();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Gold(), 1000);
        EXPECT_GE(IndexOfNonEquipItem(*stored, itemId), 0);
    };
    // Any save of either alone that was queued meanwhile has been stored by now.
    static_cast<void>(Eventually([&] { return database->ownSaves[bo.character->Id()] > 0; }, 3));
    ASSERT_TRUE(Eventually([&] { return database->underWay == 0; }, 10));
    expectAsBefore();
    database->ownSaves.clear();
    ASSERT_NO_FATAL_FAILURE(autosaveBoth());
    ASSERT_TRUE(Eventually(
        [&] { return database->ownSaves[ada.character->Id()] > 0 && database->ownSaves[bo.character->Id()] > 0; }, 20));
    expectAsBefore();
    TakeErrors();
    TakeWarnings();
}

TEST_F(MapCluster, ALeavingCharacterStaysUntilItsLastSaveIsStoredHoweverLongItsOutcomeIsUnknown) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    vale->playerCharacterDespawnMillisecondsDelay = 0;
    // No autosave within the test: one under way as the player leaves is stored first once the store answers, and
    // the save counted below is the last one alone.
    vale->autoSaveDuration = 3600;
    TradeSaveClient database(*localDatabase);
    vale->SetDatabaseClient(&database);
    Account ada;
    Open(ada, "ada");
    BasePlayerCharacterEntity* entity = EntityOf(*vale, ada);
    ASSERT_TRUE(entity);
    const std::string characterId = entity->Id();
    entity->SetGold(321);
    // The game's clock runs twenty-five times as fast as the machine's, as in the trade above.
    const auto stepAhead = [&](double seconds, const std::function<bool()>& condition) {
        for (double stepped = 0; !condition(); stepped += 0.05) {
            if (stepped >= seconds)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step(1, 0.05);
        }
        return true;
    };
    database.own = TradeSaveClient::Joint::Unanswered;
    ada.visit.Leave();
    ASSERT_TRUE(stepAhead(10, [&] { return vale->LingeringCount() == 1; }));
    // Long past the tries after which the log says that its save still waits, the character is still here, its save
    // still asked.
    const double held = (CharacterSession::TRIES_BEFORE_WARNING + 5) * CharacterSession::RETRY_PAUSE_SECONDS;
    EXPECT_FALSE(stepAhead(held, [&] { return vale->LingeringCount() == 0; }));
    EXPECT_TRUE(database.ownSaves.empty());
    database.own = TradeSaveClient::Joint::Through;
    ASSERT_TRUE(stepAhead(10, [&] { return vale->LingeringCount() == 0; }));
    EXPECT_EQ(database.ownSaves[characterId], 1);
    const auto stored =
        Stored(localDatabase->ReadCharacterAsync({.UserId = ada.login.userId, .CharacterId = characterId}));
    ASSERT_TRUE(stored.IsDone());
    EXPECT_EQ(stored.Response.CharacterData->Gold(), 321);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::Not(testing::Contains(testing::HasSubstr("as it leaves"))));
    vale->SetDatabaseClient(localDatabase);
    EXPECT_TRUE(Eventually([&] { return database.underWay == 0; }, 10));
}

} // namespace
} // namespace Orvane::MMO::Testing
