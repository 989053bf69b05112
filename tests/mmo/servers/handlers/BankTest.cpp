#include "MapHandlersTest.h"

#include "mmo/servers/handlers/MMOServerBankMessageHandlers.h"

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

TEST_P(Bank, ARequestRepeatedInOneFrameIsServedOnce) {
    const auto [first, second] = Twice(*ada, Id::DepositUserGold, {.gold = 70});
    EXPECT_EQ(first, NONE);
    EXPECT_EQ(second, UI_ERROR_CONTENT_NOT_AVAILABLE);
    EXPECT_EQ(Balances(), std::tuple(30, 30, 70, 70));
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

TEST_P(Bank, AGuildsBankIsTheStoredOne) {
    const auto created =
        Await(client->CreateGuildAsync({.GuildName = "Lanterns", .LeaderCharacterId = ada->character->Id()}));
    ASSERT_TRUE(created.IsDone());
    const GuildDataPtr guild = std::make_shared<GuildData>(*created.Response.GuildData);
    guilds->SetGuild(guild->id, guild);
    ada->character->SetGuildId(guild->id);
    EXPECT_EQ(Code(*ada, Id::DepositGuildGold, {.gold = 80}), NONE);
    EXPECT_EQ(Code(*ada, Id::WithdrawGuildGold, {.gold = 81}), UI_ERROR_NOT_ENOUGH_GOLD_TO_WITHDRAW);
    EXPECT_EQ(Code(*ada, Id::WithdrawGuildGold, {.gold = 30}), NONE);
    EXPECT_EQ(Await(client->GetGuildGoldAsync({.GuildId = guild->id})).Response.GuildGold, 50);
    EXPECT_EQ(std::pair(guild->gold, Stored(*ada)->Gold()), std::pair(50, 50));
}

TEST_P(Bank, AMoveWhoseAnswerNeverCameIsSettledByTheStoredBank) {
    // The service stores each change but answers too late: the gold is where the stored bank says, and only once.
    EXPECT_EQ(CodeWhileStalled(*ada, Id::DepositUserGold, {.gold = 60}, AFTER_SAVE), NONE);
    EXPECT_EQ(Balances(), std::tuple(40, 40, 60, 60));
    EXPECT_EQ(CodeWhileStalled(*ada, Id::WithdrawUserGold, {.gold = 25}, AT_ONCE), NONE);
    EXPECT_EQ(Balances(), std::tuple(65, 65, 35, 35));

    // A guild's bank is settled by what it stores too.
    const auto created =
        Await(client->CreateGuildAsync({.GuildName = "Lanterns", .LeaderCharacterId = ada->character->Id()}));
    ASSERT_TRUE(created.IsDone());
    const GuildDataPtr guild = std::make_shared<GuildData>(*created.Response.GuildData);
    guilds->SetGuild(guild->id, guild);
    ada->character->SetGuildId(guild->id);
    const auto guildBalances = [&] {
        return std::tuple(Await(client->GetGuildGoldAsync({.GuildId = guild->id})).Response.GuildGold, guild->gold,
                          ada->character->Gold(), Stored(*ada)->Gold());
    };
    EXPECT_EQ(CodeWhileStalled(*ada, Id::DepositGuildGold, {.gold = 15}, AFTER_SAVE), NONE);
    EXPECT_EQ(guildBalances(), std::tuple(15, 15, 50, 50));
    EXPECT_EQ(CodeWhileStalled(*ada, Id::WithdrawGuildGold, {.gold = 5}, AT_ONCE), NONE);
    EXPECT_EQ(guildBalances(), std::tuple(10, 10, 55, 55));
    // Another member's change that this server has not heard of leaves the stored balance unable to tell: the deposit
    // is not given back, nor a withdrawal given, the guild shows what is stored, and the player hears that the move
    // may have been made rather than that it was refused.
    guild->gold = 40;
    EXPECT_EQ(CodeWhileStalled(*ada, Id::DepositGuildGold, {.gold = 10}, AFTER_SAVE), UI_ERROR_REQUEST_TIMEOUT);
    EXPECT_EQ(guildBalances(), std::tuple(20, 20, 45, 45));
    guild->gold = 60;
    EXPECT_EQ(CodeWhileStalled(*ada, Id::WithdrawGuildGold, {.gold = 5}, AT_ONCE), UI_ERROR_REQUEST_TIMEOUT);
    EXPECT_EQ(guildBalances(), std::tuple(15, 15, 45, 45));
    // The requests that timed out are logged.
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_P(Bank, AMoveWhoseAnswerNeverCameWhileTheServiceWasLongAwayIsSettledOnceItIsBack) {
    EXPECT_EQ(Code(*ada, Id::DepositUserGold, {.gold = 60}), NONE);
    // The service stalls for longer than its connection lasts, so the change may or may not reach it: the stored bank
    // is read until it answers, and the gold ends where it says, neither made nor lost.
    const auto settled = [&] {
        const auto [carried, stored, bank, storedBank] = Balances();
        return carried == stored && bank == storedBank && carried + bank == 100;
    };
    const auto stalled = [&](auto type, int32_t gold, const auto* after) {
        (void)CodeWhileStalled(*ada, type, {.gold = gold}, after, 11);
        EXPECT_EQ(ada->character->Gold(), 40) << "given before the stored bank said";
        // The service's silence was long enough to lose the connection.
        client->StopClient();
        client->StartClient();
        ASSERT_TRUE(Orvane::Testing::Eventually([&] { return client->IsClientConnected(); }, 10));
        // The move ends only once the stored bank has said.
        EXPECT_TRUE(Orvane::Testing::Eventually(settled, 60)) << testing::PrintToString(Balances());
    };
    stalled(Id::WithdrawUserGold, 25, AT_ONCE);
    EXPECT_FALSE(TakeErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(SQLite, Bank, testing::Values(Backend::SQLite));

} // namespace
} // namespace Orvane::MMO::Testing
