/*
 * Runs guild requests from three joined characters against a map server and compares the answer,
 * the character in memory and the stored record after each step. The fixture registers guild and
 * bank handlers together, so that a test can set a founding against a deposit that wants the same
 * gold. Failures are brought about by changing the database client of the game instance: one that
 * holds a founding back, or none at all. Other tests take the character's hold to another server
 * or stall the service's answer.
 */
#include "MapHandlersTest.h"

#include "host/social/DefaultServerGameMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerBankMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerGuildHandlers.h"
#include "mmo/servers/handlers/MMOServerGuildMessageHandlers.h"
#include "support/NetTest.h"

namespace Orvane::MMO::Testing {
namespace {

using enum UITextKeys;

/// The service's client, except that a guild's founding waits until it is let go and then fails, as a store that
/// could not write it.
class HeldCreationClient : public IDatabaseClient, public Engine::Referable {
public:
    explicit HeldCreationClient(IDatabaseClient& inner) : _inner(inner) {}

    // The two flags are a handshake between the test and the held operation: the operation raises
    // the first when it is reached, and the test raises the second to let it go on. Neither is
    // lowered again, so a later founding through the same client would be refused without waiting.
    bool isWaiting = false;
    bool isReleased = false;

// Defines one override for each operation in the lists below. The request type picks the branch at
// compile time: a guild's creation yields frame by frame until released and then answers with a
// refusal, without reaching the inner client, while the others pass straight through.
#define ORVANE_TEST_FORWARDED_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                            \
    ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord) override {                           \
        if constexpr (std::is_same_v<RequestRecord, CreateGuildReq>) {                                                 \
            isWaiting = true;                                                                                          \
            while (!isReleased) {                                                                                      \
                co_await Engine::NextFrame();                                                                          \
            }                                                                                                          \
            DatabaseApiResultOf<ResponseRecord> failed;                                                                \
            failed.Outcome = DatabaseOutcome::Refused;                                                                 \
            failed.Error = "the store could not write";                                                                \
            co_return failed;                                                                                          \
        } else {                                                                                                       \
            co_return co_await _inner.operation(std::move(request));                                                   \
        }                                                                                                              \
    }
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_TEST_FORWARDED_OPERATION)
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_TEST_FORWARDED_OPERATION)
#undef ORVANE_TEST_FORWARDED_OPERATION

private:
    // Not owned: the inner client has to outlive this one.
    IDatabaseClient& _inner;
};

// A function of its own because the request macro works on the names handlers and server, and in
// the fixture's lambda handlers already means the guild ones.
void ServeBank(Engine::NetServer& server, MMOServerBankMessageHandlers* handlers) {
    ORVANE_BANK_REQUESTS(ORVANE_TEST_SERVE)
}

class Guilds : public MapHandlersTest {
protected:
    void SetUp() override {
        // When this returns false nothing below is made, so registry and the players stay null,
        // and TearDown has to allow for that.
        if (!SetUpWithShippedGame()) {
            return;
        }
        registry = Add<MMOServerGuildHandlers>();
        // The handlers are set on the session and the registration function is filled in before
        // StartMap, so the map has them from its start.
        GameSession::ServerGuildHandlers = registry;
        GameSession::ServerGameMessageHandlers = Add<DefaultServerGameMessageHandlers>();
        MMOServerGuildMessageHandlers* handlers = Add<MMOServerGuildMessageHandlers>();
        MMOServerBankMessageHandlers* bank = Add<MMOServerBankMessageHandlers>();
        registerRequests = [handlers, bank](Engine::NetServer& server) {
            ORVANE_GUILD_REQUESTS(ORVANE_TEST_SERVE)
            ServeBank(server, bank);
        };
        StartMap();
        ada = &Join("Ada");
        bob = &Join("Bob");
        cid = &Join("Cid");
        // Founding costs 100, so Ada can pay for one guild and keeps 50, but cannot pay for two.
        ada->character->SetGold(150);
    }

    void TearDown() override {
        if (registry) {
            registry->ClearGuild();
        }
        // The pointer is cleared before the base class tears down, so it does not outlast the
        // test's handlers.
        GameSession::ServerGameMessageHandlers = nullptr;
        MapHandlersTest::TearDown();
    }

    /// The guild of the character in memory and as stored.
    std::pair<int32_t, int32_t> GuildOf(const Player& player) {
        // Zero stands for no guild; a pair such as (7, 0) would mean that the server and the store
        // disagree.
        return {player.character->GuildId(), Stored(player)->GuildId()};
    }
    // Gives null once the guild is gone from the store, so a caller that reads a field needs a
    // guild that exists.
    GuildDataPtr StoredGuild(int32_t guildId) {
        return Await(client->ReadGuildAsync({.GuildId = guildId})).Response.GuildData;
    }
    // A failed founding is recorded but does not stop the test, and the id returned is then
    // whatever the character holds, which is zero for one without a guild.
    int32_t Found(Player& leader, const std::string& name) {
        EXPECT_EQ(Code(leader, Id::CreateGuild, {.guildName = name}), NONE);
        return leader.character->GuildId();
    }

    MMOServerGuildHandlers* registry = nullptr;
    Player* ada = nullptr;
    Player* bob = nullptr;
    Player* cid = nullptr;
};

TEST_P(Guilds, FoundingChecksTheNameAndChargesOnce) {
    EXPECT_EQ(Code(*ada, Id::CreateGuild, {.guildName = "L"}), UI_ERROR_GUILD_NAME_TOO_SHORT);
    EXPECT_EQ(ada->character->Gold(), 150);
    // The same founding is sent twice. The second answer may be any refusal; what matters is that
    // the gold ends at 150 - 100 = 50 and is not charged again.
    const auto [first, second] = Twice(*ada, Id::CreateGuild, {.guildName = "Lanterns"});
    EXPECT_EQ(first, NONE);
    EXPECT_NE(second, NONE);
    const int32_t guildId = ada->character->GuildId();
    // Stops here on a failed founding, since the stored guild is dereferenced below.
    ASSERT_GT(guildId, 0);
    EXPECT_EQ(GuildOf(*ada), std::pair(guildId, guildId));
    EXPECT_EQ(std::pair(ada->character->Gold(), Stored(*ada)->Gold()), std::pair(50, 50));
    EXPECT_EQ(StoredGuild(guildId)->guildName, "Lanterns");

    bob->character->SetGold(150);
    EXPECT_EQ(Code(*bob, Id::CreateGuild, {.guildName = "Lanterns"}), UI_ERROR_GUILD_NAME_EXISTED);
    // Bob could afford the guild, so the taken name alone refuses him, and his gold stays whole.
    EXPECT_EQ(std::pair(bob->character->Gold(), bob->character->GuildId()), std::pair(150, 0));
    EXPECT_NE(Code(*cid, Id::CreateGuild, {.guildName = "Embers"}), NONE) << "Cid carries no gold";
    EXPECT_EQ(GuildOf(*cid), std::pair(0, 0));
}

TEST_P(Guilds, AFoundingThatTheStoreRefusesTakesNothingAndTheRequestsAfterItWait) {
    HeldCreationClient held(*client);
    instance->customDatabaseClient = &held;
    ada->client->Client().RegisterResponse(Id::CreateGuild);
    ada->client->Client().RegisterResponse(Id::DepositUserGold);
    auto founding = ada->client->Client().Ask(Id::CreateGuild, {.guildName = "Lanterns"});
    // The deposit must not be sent before the founding is known to be held in the store call, or
    // the two could arrive in either order and the test would prove nothing.
    ASSERT_TRUE(Orvane::Testing::Eventually([&] { return held.isWaiting; }, 10));
    // A deposit through another handler object waits for the founding, and sees the gold as the founding leaves it.
    auto deposit = ada->client->Client().Ask(Id::DepositUserGold, {.gold = 140});
    (void)Orvane::Testing::Eventually([] { return false; }, 0.5);
    // The amount of 140 tells the outcomes apart: it fits into 150 but not into the 50 that would
    // be left if the price had been taken early.
    EXPECT_EQ(ada->character->Gold(), 150) << "The price is taken only once the guild is stored";
    EXPECT_EQ(StoredUserGold(*ada), 0) << "The deposit went ahead of the founding";
    held.isReleased = true;
    // The store's refusal is its rule's: another founding took the name first.
    EXPECT_EQ(Await(std::move(founding)).response.message, UI_ERROR_GUILD_NAME_EXISTED);
    EXPECT_EQ(Await(std::move(deposit)).response.message, NONE);
    // The founding took nothing, so the whole 150 was there for the deposit: 10 stay on the
    // character and 140 go to the bank.
    EXPECT_EQ(std::pair(ada->character->Gold(), StoredUserGold(*ada)), std::pair(10, 140));
    EXPECT_EQ(ada->character->GuildId(), 0);
    // The held client is a local of this test, so the instance is pointed back at the fixture's
    // client before it goes away.
    instance->customDatabaseClient = client;
}

TEST_P(Guilds, AFoundingRefusedForAHoldThatAnotherServerTookOrWithoutAStoreIsToldAsTheServiceNotAvailable) {
    TakeToAnotherServer(*ada);
    EXPECT_EQ(Code(*ada, Id::CreateGuild, {.guildName = "Lanterns"}), UI_ERROR_SERVICE_NOT_AVAILABLE);
    EXPECT_TRUE(SessionOf(*ada).IsFencedOut());
    EXPECT_EQ(std::pair(ada->character->Gold(), ada->character->GuildId()), std::pair(150, 0));
    // The store is asked directly, to show that the refused founding wrote no guild under that
    // name.
    EXPECT_EQ(Await(client->FindGuildNameAsync({.GuildName = "Lanterns"})).Response.FoundAmount, 0);

    bob->character->SetGold(150);
    // With no client at all the founding gets the same answer as with a lost hold, and again no
    // gold is taken.
    instance->customDatabaseClient = nullptr;
    EXPECT_EQ(Code(*bob, Id::CreateGuild, {.guildName = "Embers"}), UI_ERROR_SERVICE_NOT_AVAILABLE);
    instance->customDatabaseClient = client;
    EXPECT_EQ(std::pair(bob->character->Gold(), bob->character->GuildId()), std::pair(150, 0));
    (void)TakeErrors();
}

TEST_P(Guilds, AFoundingWhoseAnswerNeverCameKeepsThePriceOfTheGuildItMadeAndItsFounderLeadsIt) {
    // The service founds the guild but answers too late: the founding is sent again under its id, so the guild is
    // founded once, the price paid once, and the founder leads the guild here as well as in the store.
    EXPECT_EQ(CodeWhileStalled(*ada, Id::CreateGuild, {.guildName = "Lanterns"}, &DatabaseRequests::FindGuildName),
              NONE);
    // One price from 150 leaves 50; a resend treated as a new founding would have charged for a
    // second guild.
    EXPECT_EQ(ada->character->Gold(), 50);
    EXPECT_EQ(Await(client->FindGuildNameAsync({.GuildName = "Lanterns"})).Response.FoundAmount, 1);
    const int32_t guildId = ada->character->GuildId();
    ASSERT_GT(guildId, 0);
    EXPECT_EQ(GuildOf(*ada), std::pair(guildId, guildId));
    EXPECT_EQ(ada->character->GuildRole(), GuildData::LeaderRole);
    // Leadership is kept in several places, and they must agree: the character's role, the guild
    // held by the registry and the guild in the store.
    const GuildDataPtr held = registry->TryGetGuild(guildId);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->IsLeader(ada->character->Id()));
    EXPECT_EQ(StoredGuild(guildId)->leaderId, ada->character->Id());
    // The stall is expected to leave errors in the log, and taking them here also shows that it
    // really happened.
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_P(Guilds, AnInvitationJoinsOnceAndLapses) {
    const int32_t guildId = Found(*ada, "Lanterns");
    // Knowing the guild's id is not enough to join: without an invitation the request is refused.
    EXPECT_EQ(Code(*bob, Id::AcceptGuildInvitation, {.guildId = guildId}), UI_ERROR_GUILD_INVITATION_NOT_FOUND);
    EXPECT_EQ(Code(*ada, Id::SendGuildInvitation, {.inviteeId = bob->character->Id()}), NONE);
    EXPECT_TRUE(registry->HasGuildInvitation(guildId, bob->character->Id()));
    // The first acceptance uses the invitation up, so the repeat must not be answered as a second
    // joining.
    const auto [first, second] =
        Twice(*bob, Id::AcceptGuildInvitation, {.guildId = guildId, .inviterId = ada->character->Id()});
    EXPECT_EQ(first, UI_GUILD_INVITATION_ACCEPTED);
    EXPECT_NE(second, UI_GUILD_INVITATION_ACCEPTED);
    EXPECT_EQ(GuildOf(*bob), std::pair(guildId, guildId));
    EXPECT_EQ(StoredGuild(guildId)->CountMember(), 2);

    // An invitation sent again lasts from the second: the first one's time does not end it.
    const double duration = MMOServerGuildHandlers::GuildInvitationDuration / 1000.0;
    EXPECT_EQ(Code(*ada, Id::SendGuildInvitation, {.inviteeId = cid->character->Id()}), NONE);
    StepSeconds(duration * 0.6);
    EXPECT_EQ(Code(*ada, Id::SendGuildInvitation, {.inviteeId = cid->character->Id()}), NONE);
    // Now 1.2 durations have passed since the first invitation, which would have ended at 1.0. The
    // second was sent at 0.6 and lasts until 1.6, so it must still stand.
    StepSeconds(duration * 0.6);
    EXPECT_TRUE(registry->HasGuildInvitation(guildId, cid->character->Id()));
    // At 1.7 durations the second invitation is over as well.
    StepSeconds(duration * 0.5);
    EXPECT_FALSE(registry->HasGuildInvitation(guildId, cid->character->Id()));
    EXPECT_EQ(Code(*cid, Id::AcceptGuildInvitation, {.guildId = guildId}), UI_ERROR_GUILD_INVITATION_NOT_FOUND);

    EXPECT_EQ(Code(*ada, Id::KickMemberFromGuild, {.memberId = bob->character->Id()}), NONE);
    EXPECT_EQ(GuildOf(*bob), std::pair(0, 0));
    // Bob was removed just before, so Ada is the last member, and her leaving also removes the
    // guild from the store.
    EXPECT_EQ(Code(*ada, Id::LeaveGuild), NONE);
    EXPECT_EQ(GuildOf(*ada), std::pair(0, 0));
    EXPECT_EQ(StoredGuild(guildId), nullptr);
}

TEST_P(Guilds, JoinRequestsHonourAutoAcceptAndInviteRights) {
    const int32_t guildId = Found(*ada, "Lanterns");
    // A new guild does not accept by itself: the request waits, and Bob stays without a guild
    // until Ada accepts it.
    EXPECT_EQ(Code(*bob, Id::SendGuildRequest, {.guildId = guildId}), UI_GUILD_REQUESTED);
    EXPECT_EQ(GuildOf(*bob), std::pair(0, 0));
    EXPECT_EQ(Ask(*ada, Id::GuildRequestNotification).response.notificationCount, 1);
    EXPECT_EQ(Code(*ada, Id::AcceptGuildRequest, {.requesterId = bob->character->Id()}), UI_GUILD_REQUEST_ACCEPTED);
    EXPECT_EQ(GuildOf(*bob), std::pair(guildId, guildId));
    // A plain member may not let others in.
    EXPECT_EQ(Code(*ada, Id::ChangeGuildAutoAcceptRequests, {.autoAcceptRequests = true}), NONE);
    EXPECT_TRUE(StoredGuild(guildId)->autoAcceptRequests);
    EXPECT_EQ(Code(*bob, Id::AcceptGuildRequest, {.requesterId = cid->character->Id()}),
              UI_ERROR_CANNOT_ACCEPT_GUILD_REQUEST);
    // With automatic acceptance on, the same request that waited for Bob lets Cid in at once, with
    // no member acting on it.
    EXPECT_EQ(Code(*cid, Id::SendGuildRequest, {.guildId = guildId}), UI_GUILD_REQUEST_ACCEPTED);
    EXPECT_EQ(GuildOf(*cid), std::pair(guildId, guildId));
    EXPECT_EQ(registry->TryGetGuild(guildId)->CountMember(), 3);
    EXPECT_EQ(Ask(*bob, Id::GetGuildInfo, {.guildId = guildId}).response.guild.guildName, "Lanterns");
}

TEST_P(Guilds, ExperienceAndMessagesAreStored) {
    const int32_t guildId = Found(*ada, "Lanterns");
    EXPECT_EQ(Code(*ada, Id::ChangeGuildMessage, {.message = "Meet at dusk"}), NONE);
    EXPECT_EQ(StoredGuild(guildId)->guildMessage, "Meet at dusk");
    // The increase is a coroutine that goes on over later frames, so the store is read only after
    // it has finished.
    const auto increased = registry->IncreaseGuildExp(ada->character.get(), 40);
    ASSERT_TRUE(Orvane::Testing::Eventually([&] { return !increased.IsRunning(); }, 10));
    EXPECT_EQ(StoredGuild(guildId)->exp, registry->TryGetGuild(guildId)->exp);
    // Gaining a level may use up the points, so either points left over or a level above 1 counts
    // as progress.
    EXPECT_TRUE(StoredGuild(guildId)->exp > 0 || StoredGuild(guildId)->level > 1);
}

// The tests above are parameterised and run for the backends named here.
INSTANTIATE_TEST_SUITE_P(SQLite, Guilds, testing::Values(Backend::SQLite));

} // namespace
} // namespace Orvane::MMO::Testing
