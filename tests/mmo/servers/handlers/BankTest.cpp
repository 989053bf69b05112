#include "MapHandlersTest.h"

#include "mmo/servers/handlers/MMOServerBankMessageHandlers.h"

#include <limits>

namespace Orvane::MMO::Testing {
namespace {

using enum UITextKeys;

class Bank : public MapHandlersTest {
protected:
    void SetUp() override {
        MapHandlersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        MMOServerBankMessageHandlers* handlers = Add<MMOServerBankMessageHandlers>();
        registerRequests = [handlers](Engine::NetServer& server) { ORVANE_BANK_REQUESTS(ORVANE_TEST_SERVE) };
        StartMap();
        ada = &Join("Ada");
        ada->character->SetGold(100);
        ASSERT_TRUE(Await(client->UpdateCharacterAsync({.CharacterData = ada->character})).IsDone());
    }

    /// Carried gold in memory and as stored, and the bank in memory and as stored.
    std::tuple<int32_t, int32_t, int32_t, int32_t> Balances() {
        return {ada->character->Gold(), Stored(*ada)->Gold(), ada->character->UserGold(), StoredUserGold(*ada)};
    }

    /// The guild that Ada founds and leads, as stored and as the map server holds it.
    GuildDataPtr FoundGuild() {
        const auto created =
            Await(client->CreateGuildAsync({.GuildName = "Lanterns", .LeaderCharacterId = ada->character->Id()}));
        EXPECT_TRUE(created.IsDone() && created.Response.GuildData);
        if (!created.IsDone() || !created.Response.GuildData)
            return nullptr;
        const GuildDataPtr guild = std::make_shared<GuildData>(*created.Response.GuildData);
        guilds->SetGuild(guild->id, guild);
        ada->character->SetGuildId(guild->id);
        return guild;
    }

    Player* ada = nullptr;
};

TEST_P(Bank, ARefusedMoveChangesNothingAnywhere) {
    const struct {
        const char* what;
        Engine::RequestType<RequestDepositUserGoldMessage, ResponseDepositUserGoldMessage> type;
        int32_t gold;
        UITextKeys code;
    } deposits[] = {
        {"a negative deposit", Id::DepositUserGold, -1, UI_ERROR_INVALID_DATA},
        {"an empty deposit", Id::DepositUserGold, 0, UI_ERROR_INVALID_DATA},
        {"more than is carried", Id::DepositUserGold, 101, UI_ERROR_NOT_ENOUGH_GOLD_TO_DEPOSIT},
        {"the most there is", Id::DepositUserGold, INT32_MIN, UI_ERROR_INVALID_DATA},
    };
    for (const auto& [what, type, gold, code] : deposits) {
        EXPECT_EQ(Code(*ada, type, {.gold = gold}), code) << what;
        EXPECT_EQ(Balances(), std::tuple(100, 100, 0, 0)) << what;
    }
    EXPECT_EQ(Code(*ada, Id::WithdrawUserGold, {.gold = 1}), UI_ERROR_NOT_ENOUGH_GOLD_TO_WITHDRAW);
    EXPECT_EQ(Code(*ada, Id::WithdrawUserGold, {.gold = -5}), UI_ERROR_INVALID_DATA);
    EXPECT_EQ(Code(*ada, Id::DepositGuildGold, {.gold = 5}), UI_ERROR_NOT_JOINED_GUILD);
    EXPECT_EQ(Code(*ada, Id::WithdrawGuildGold, {.gold = 5}), UI_ERROR_NOT_JOINED_GUILD);
    EXPECT_EQ(Balances(), std::tuple(100, 100, 0, 0));
}

TEST_P(Bank, GoldMovesBothWaysAndIsStoredAtOnce) {
    EXPECT_EQ(Code(*ada, Id::DepositUserGold, {.gold = 60}), NONE);
    EXPECT_EQ(Balances(), std::tuple(40, 40, 60, 60));
    EXPECT_EQ(Code(*ada, Id::WithdrawUserGold, {.gold = 25}), NONE);
    EXPECT_EQ(Balances(), std::tuple(65, 65, 35, 35));
}

TEST_P(Bank, ARequestRepeatedInOneFrameIsServedAfterTheFirst) {
    const auto [first, second] = Twice(*ada, Id::DepositUserGold, {.gold = 70});
    EXPECT_EQ(first, NONE);
    EXPECT_EQ(second, UI_ERROR_NOT_ENOUGH_GOLD_TO_DEPOSIT);
    EXPECT_EQ(Balances(), std::tuple(30, 30, 70, 70));
}

TEST_P(Bank, AMoveOfACharacterOnItsWayElsewhereIsRefusedWithoutAskingTheDatabase) {
    int changes = 0;
    client->Client().RegisterResponse(DatabaseRequests::ChangeGold, [&](const Engine::ResponseContext&, AckResponseCode,
                                                                        const GoldResp&) { ++changes; });
    SessionOf(*ada).BeginMoving();
    EXPECT_EQ(Code(*ada, Id::DepositUserGold, {.gold = 10}), UI_ERROR_CONTENT_NOT_AVAILABLE);
    EXPECT_EQ(Code(*ada, Id::WithdrawUserGold, {.gold = 10}), UI_ERROR_CONTENT_NOT_AVAILABLE);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Balances(), std::tuple(100, 100, 0, 0));
    SessionOf(*ada).EndMoving();
    EXPECT_EQ(Code(*ada, Id::DepositUserGold, {.gold = 10}), NONE);
    EXPECT_EQ(changes, 1);
    client->Client().RegisterResponse(DatabaseRequests::ChangeGold);
}

TEST_P(Bank, TheStoredBankDecidesAWithdrawal) {
    // Another map server has spent the gold that this one still shows.
    ada->character->SetUserGold(500);
    EXPECT_EQ(Code(*ada, Id::WithdrawUserGold, {.gold = 200}), UI_ERROR_NOT_ENOUGH_GOLD_TO_WITHDRAW);
    EXPECT_EQ(std::pair(ada->character->Gold(), Stored(*ada)->Gold()), std::pair(100, 100));
    EXPECT_EQ(StoredUserGold(*ada), 0);
    // The service's client reports the refusal.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_P(Bank, TheStoredBankDecidesADepositAndWithoutAStoreTheServiceIsNotAvailable) {
    // Another map server has filled the bank to what a deposit of this much would overflow.
    ASSERT_TRUE(Await(client->ChangeGoldAsync({.UserId = ada->userId,
                                               .ChangeAmount = std::numeric_limits<int32_t>::max() - 10,
                                               .OpId = OperationId::Make()}))
                    .IsDone());
    EXPECT_EQ(Code(*ada, Id::DepositUserGold, {.gold = 20}), UI_ERROR_WILL_OVERWHELMING);
    EXPECT_EQ(Balances(), std::tuple(100, 100, 0, std::numeric_limits<int32_t>::max() - 10));
    EXPECT_EQ(TakeErrors().size(), 1u);

    instance->customDatabaseClient = nullptr;
    EXPECT_EQ(Code(*ada, Id::DepositUserGold, {.gold = 5}), UI_ERROR_SERVICE_NOT_AVAILABLE);
    instance->customDatabaseClient = client;
    EXPECT_EQ(Code(*ada, Id::DepositUserGold, {.gold = 5}), NONE);
    EXPECT_EQ(Balances(),
              std::tuple(95, 95, std::numeric_limits<int32_t>::max() - 5, std::numeric_limits<int32_t>::max() - 5));
}

TEST_P(Bank, AMoveRefusedForAHoldThatAnotherServerTookIsToldAsTheServiceNotAvailable) {
    // This server holds the character, and then another reads it for play: the store refuses the withdrawal for the
    // hold, not for the gold, and the player hears why; so does a deposit after it, which is never sent.
    TakeToAnotherServer(*ada);
    ada->character->SetUserGold(50);
    ASSERT_TRUE(Await(client->ChangeGoldAsync({.UserId = ada->userId, .ChangeAmount = 50, .OpId = OperationId::Make()}))
                    .IsDone());
    EXPECT_EQ(Code(*ada, Id::WithdrawUserGold, {.gold = 20}), UI_ERROR_SERVICE_NOT_AVAILABLE);
    EXPECT_TRUE(SessionOf(*ada).IsFencedOut());
    EXPECT_EQ(Code(*ada, Id::DepositUserGold, {.gold = 20}), UI_ERROR_SERVICE_NOT_AVAILABLE);
    EXPECT_EQ(std::pair(ada->character->Gold(), StoredUserGold(*ada)), std::pair(100, 50));
    (void)TakeErrors();
}

TEST_P(Bank, AGuildsBankIsTheStoredOne) {
    const GuildDataPtr guild = FoundGuild();
    ASSERT_TRUE(guild);
    EXPECT_EQ(Code(*ada, Id::DepositGuildGold, {.gold = 80}), NONE);
    EXPECT_EQ(Code(*ada, Id::WithdrawGuildGold, {.gold = 81}), UI_ERROR_NOT_ENOUGH_GOLD_TO_WITHDRAW);
    EXPECT_EQ(Code(*ada, Id::WithdrawGuildGold, {.gold = 30}), NONE);
    EXPECT_EQ(Await(client->GetGuildGoldAsync({.GuildId = guild->id})).Response.GuildGold, 50);
    EXPECT_EQ(std::pair(guild->gold, Stored(*ada)->Gold()), std::pair(50, 50));
}

TEST_P(Bank, AMoveWhoseAnswerNeverCameIsMadeOnce) {
    // The service stores each change but answers too late: the change is sent again under its id until it answers, so
    // the gold moves once, and the character carries it only once the bank has it.
    EXPECT_EQ(CodeWhileStalled(*ada, Id::DepositUserGold, {.gold = 60}, AT_ONCE), NONE);
    EXPECT_EQ(Balances(), std::tuple(40, 40, 60, 60));
    EXPECT_EQ(CodeWhileStalled(*ada, Id::WithdrawUserGold, {.gold = 25}, AT_ONCE), NONE);
    EXPECT_EQ(Balances(), std::tuple(65, 65, 35, 35));

    const GuildDataPtr guild = FoundGuild();
    ASSERT_TRUE(guild);
    const auto guildBalances = [&] {
        return std::tuple(Await(client->GetGuildGoldAsync({.GuildId = guild->id})).Response.GuildGold, guild->gold,
                          ada->character->Gold(), Stored(*ada)->Gold());
    };
    EXPECT_EQ(CodeWhileStalled(*ada, Id::DepositGuildGold, {.gold = 15}, AT_ONCE), NONE);
    EXPECT_EQ(guildBalances(), std::tuple(15, 15, 50, 50));
    EXPECT_EQ(CodeWhileStalled(*ada, Id::WithdrawGuildGold, {.gold = 5}, AT_ONCE), NONE);
    EXPECT_EQ(guildBalances(), std::tuple(10, 10, 55, 55));
    // Another member's change that this server has not heard of: the guild shows what the bank stores.
    guild->gold = 40;
    EXPECT_EQ(CodeWhileStalled(*ada, Id::DepositGuildGold, {.gold = 10}, AT_ONCE), NONE);
    EXPECT_EQ(guildBalances(), std::tuple(20, 20, 45, 45));
    guild->gold = 60;
    EXPECT_EQ(CodeWhileStalled(*ada, Id::WithdrawGuildGold, {.gold = 5}, AT_ONCE), NONE);
    EXPECT_EQ(guildBalances(), std::tuple(15, 15, 50, 50));
    // The requests that timed out are logged.
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_P(Bank, APlayerWhoseMoveWaitsLongHearsThatItIsInProgressAndThenItsOutcome) {
    EXPECT_EQ(Code(*ada, Id::DepositUserGold, {.gold = 60}), NONE);
    EXPECT_TRUE(ada->messages.empty());
    // The service stalls for longer than its connection lasts: the withdrawal waits for it, and is made once it is
    // back.
    ada->client->Client().RegisterResponse(Id::WithdrawUserGold);
    const int timeout = std::exchange(client->requestTimeoutMilliseconds, 1000);
    service->Pause();
    auto answer = ada->client->Client().Ask(Id::WithdrawUserGold, {.gold = 25});
    EXPECT_TRUE(Orvane::Testing::Eventually(
        [&] { return std::ranges::count(ada->messages, UI_REQUEST_IN_PROGRESS) == 1; }, 10));
    (void)Orvane::Testing::Eventually([] { return false; }, 8);
    EXPECT_EQ(ada->character->Gold(), 40) << "given before the bank had it";
    service->Resume();
    // The service's silence was long enough to lose the connection.
    client->StopClient();
    client->StartClient();
    ASSERT_TRUE(Orvane::Testing::Eventually([&] { return client->IsClientConnected(); }, 10));
    EXPECT_EQ(Await(std::move(answer)).response.message, NONE);
    client->requestTimeoutMilliseconds = timeout;
    EXPECT_EQ(Balances(), std::tuple(65, 65, 35, 35));
    // A player who has stopped waiting for the answer hears it as well.
    EXPECT_TRUE(Orvane::Testing::Eventually(
        [&] { return ada->messages == std::vector{UI_REQUEST_IN_PROGRESS, UI_LABEL_SUCCESS}; }, 5))
        << testing::PrintToString(ada->messages);
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_P(Bank, ADepositWaitsForATradeThatIsBeingStoredAndTakesTheGoldAsTheTradeLeftIt) {
    Player& bob = Join("Bob");
    bool isStored = false;
    auto trade = CharacterSession::SubmitTogether(SessionOf(*ada), SessionOf(bob), "trade", [&] {
        return std::vector<DatabaseStep>{[&](IDatabaseClient&) -> Task<DatabaseOutcome> {
            co_await Engine::Until([&] { return isStored; });
            co_return DatabaseOutcome::Done;
        }};
    });
    ada->client->Client().RegisterResponse(Id::DepositUserGold);
    auto deposit = ada->client->Client().Ask(Id::DepositUserGold, {.gold = 10});
    const double until = Engine::Time::UnscaledNow() + 0.5;
    ASSERT_TRUE(Orvane::Testing::Eventually([&] { return Engine::Time::UnscaledNow() >= until; }, 10));
    EXPECT_TRUE(deposit.IsRunning());
    EXPECT_EQ(Balances(), std::tuple(100, 100, 0, 0));
    isStored = true;
    EXPECT_EQ(Await(std::move(trade)), DatabaseOutcome::Done);
    EXPECT_EQ(Await(std::move(deposit)).response.message, NONE);
    EXPECT_EQ(Balances(), std::tuple(90, 90, 10, 10));
}

INSTANTIATE_TEST_SUITE_P(SQLite, Bank, testing::Values(Backend::SQLite));

} // namespace
} // namespace Orvane::MMO::Testing
