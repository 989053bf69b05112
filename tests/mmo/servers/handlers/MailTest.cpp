#include "MapHandlersTest.h"

#include "mmo/servers/handlers/MMOServerMailMessageHandlers.h"

#include <limits>

namespace Orvane::MMO::Testing {
namespace {

using enum UITextKeys;

class Mailing : public MapHandlersTest {
protected:
    void SetUp() override {
        MapHandlersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        MMOServerMailMessageHandlers* handlers = Add<MMOServerMailMessageHandlers>();
        registerRequests = [handlers](Engine::NetServer& server) { ORVANE_MAIL_REQUESTS(ORVANE_TEST_SERVE) };
        mailer = Add<MMOServerMailHandlers>();
        StartMap();
        ada = &Join("Ada");
        bob = &Join("Bob");
        ada->character->SetGold(100);
        ASSERT_TRUE(Await(client->UpdateCharacterAsync({.CharacterData = ada->character})).IsDone());
    }

    std::vector<MailListEntry> Inbox(Player& player) { return Ask(player, Id::MailList).response.mails; }

    /// A mail from the server to the player, with that much gold and cash: its id.
    std::string ServerMail(Player& player, int32_t gold, int32_t cash) {
        Mail mail;
        mail.receiverId = player.userId;
        mail.senderName = "Steward";
        mail.title = "Reward";
        mail.gold = gold;
        mail.cash = cash;
        std::set<std::string> before;
        for (const MailListEntry& entry : Inbox(player)) {
            before.insert(entry.id);
        }
        EXPECT_TRUE(Await(mailer->SendMail(mail)));
        for (const MailListEntry& entry : Inbox(player)) {
            if (!before.contains(entry.id)) {
                return entry.id;
            }
        }
        ADD_FAILURE() << "The mail did not arrive";
        return "";
    }

    /// Pauses the service once it has found a mail's receiver, with the mail still to store.
    void PauseOnceTheReceiverIsFound() {
        isPaused = false;
        client->Client().RegisterResponse(
            DatabaseRequests::GetUserIdByCharacterName,
            [this](const Engine::ResponseContext&, AckResponseCode, const GetUserIdByCharacterNameResp&) {
                if (!isPaused) {
                    service->Pause();
                    isPaused = true;
                }
            });
    }
    void StopPausing() { client->Client().RegisterResponse(DatabaseRequests::GetUserIdByCharacterName); }

    /// After a silence of the service longer than its connection lasts: the map server's client connects again.
    void Reconnect() {
        client->StopClient();
        client->StartClient();
        ASSERT_TRUE(Orvane::Testing::Eventually([&] { return client->IsClientConnected(); }, 10));
    }

    MMOServerMailHandlers* mailer = nullptr;
    Player* ada = nullptr;
    Player* bob = nullptr;
    bool isPaused = false;
};

TEST_P(Mailing, ARefusedMailTakesNoGold) {
    const struct {
        const char* what;
        RequestSendMailMessage request;
        UITextKeys code;
    } cases[] = {
        {"no such receiver", {.receiverName = "Nobody", .title = "Hi", .gold = 10}, UI_ERROR_MAIL_SEND_NO_RECEIVER},
        {"more gold than carried", {.receiverName = "Bob", .title = "Hi", .gold = 101}, UI_ERROR_NOT_ENOUGH_GOLD},
        {"negative gold", {.receiverName = "Bob", .title = "Hi", .gold = -10}, UI_ERROR_INVALID_DATA},
    };
    for (const auto& [what, request, code] : cases) {
        EXPECT_EQ(Code(*ada, Id::SendMail, request), code) << what;
        EXPECT_EQ(std::pair(ada->character->Gold(), Stored(*ada)->Gold()), std::pair(100, 100)) << what;
    }
    EXPECT_TRUE(Inbox(*bob).empty());
}

TEST_P(Mailing, GoldSentByNameArrivesOnceClaimed) {
    EXPECT_EQ(Code(*ada, Id::SendMail, {.receiverName = "Bob", .title = "Rent", .content = "For May", .gold = 30}),
              NONE);
    EXPECT_EQ(std::pair(ada->character->Gold(), Stored(*ada)->Gold()), std::pair(70, 70));
    const auto inbox = Inbox(*bob);
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(Ask(*bob, Id::MailNotification).response.notificationCount, 1);

    const auto read = Ask(*bob, Id::ReadMail, {.id = inbox[0].id});
    EXPECT_EQ(read.response.mail.content, "For May");
    EXPECT_EQ(Code(*ada, Id::ReadMail, {.id = inbox[0].id}), UI_ERROR_MAIL_READ_NOT_ALLOWED);
    EXPECT_EQ(Code(*ada, Id::ClaimMailItems, {.id = inbox[0].id}), UI_ERROR_MAIL_CLAIM_NOT_ALLOWED);
    EXPECT_EQ(Code(*bob, Id::DeleteMail, {.id = inbox[0].id}), UI_ERROR_MAIL_DELETE_NOT_ALLOWED);

    EXPECT_EQ(Code(*bob, Id::ClaimMailItems, {.id = inbox[0].id}), NONE);
    EXPECT_EQ(Code(*bob, Id::ClaimMailItems, {.id = inbox[0].id}), UI_ERROR_MAIL_CLAIM_ALREADY_CLAIMED);
    EXPECT_EQ(std::pair(bob->character->Gold(), Stored(*bob)->Gold()), std::pair(30, 30));
    EXPECT_EQ(Code(*bob, Id::DeleteMail, {.id = inbox[0].id}), NONE);
    EXPECT_TRUE(Inbox(*bob).empty());
}

TEST_P(Mailing, AMailClaimedTwiceInOneFramePaysOnce) {
    const std::string id = ServerMail(*bob, 50, 5);
    const auto [first, second] = Twice(*bob, Id::ClaimMailItems, {.id = id});
    EXPECT_EQ(first, NONE);
    EXPECT_NE(second, NONE);
    EXPECT_EQ(std::pair(bob->character->Gold(), Stored(*bob)->Gold()), std::pair(50, 50));
    EXPECT_EQ(std::pair(bob->character->UserCash(), Await(client->GetCashAsync({.UserId = bob->userId})).Response.Cash),
              std::pair(5, 5));
}

TEST_P(Mailing, ClaimingAllPaysEachMailOnceAndDeletingAllKeepsWhatIsUnclaimed) {
    ServerMail(*bob, 10, 0);
    ServerMail(*bob, 20, 0);
    EXPECT_EQ(Code(*bob, Id::ClaimAllMailsItems), NONE);
    EXPECT_EQ(Code(*bob, Id::ClaimAllMailsItems), NONE);
    EXPECT_EQ(Stored(*bob)->Gold(), 30);
    const std::string kept = ServerMail(*bob, 5, 0);
    EXPECT_EQ(Code(*bob, Id::DeleteAllMails), UI_ERROR_MAIL_DELETE_NOT_ALLOWED);
    const auto inbox = Inbox(*bob);
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].id, kept);
}

TEST_P(Mailing, ClaimingAllTellsOfAMailThatDidNotFitAndDeletingAllOfOneThatWasKept) {
    // Room for 15 gold more: of mails of 10 and 20, whichever comes first, the 10 is claimed and the 20 stays.
    bob->character->SetGold(std::numeric_limits<int32_t>::max() - 15);
    ASSERT_TRUE(Await(client->UpdateCharacterAsync({.CharacterData = bob->character})).IsDone());
    ServerMail(*bob, 10, 0);
    const std::string kept = ServerMail(*bob, 20, 0);
    EXPECT_EQ(Code(*bob, Id::ClaimAllMailsItems), UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING);
    EXPECT_EQ(std::pair(bob->character->Gold(), Stored(*bob)->Gold()),
              std::pair(std::numeric_limits<int32_t>::max() - 5, std::numeric_limits<int32_t>::max() - 5));
    EXPECT_EQ(Code(*bob, Id::DeleteAllMails), UI_ERROR_MAIL_DELETE_NOT_ALLOWED);
    const auto inbox = Inbox(*bob);
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].id, kept);
    EXPECT_FALSE(inbox[0].isClaim);

    // With room again it is claimed, and nothing is left to claim or to keep.
    bob->character->SetGold(0);
    EXPECT_EQ(Code(*bob, Id::ClaimAllMailsItems), NONE);
    EXPECT_EQ(Code(*bob, Id::DeleteAllMails), NONE);
    EXPECT_TRUE(Inbox(*bob).empty());
}

TEST_P(Mailing, AClaimRefusedByTheStoredCashIsToldAsItsOwnRuleAndWithoutAStoreAsTheServiceNotAvailable) {
    // The account's cash was raised elsewhere to what this mail's cash would overflow: the store refuses the claim.
    const std::string id = ServerMail(*bob, 20, 4);
    ASSERT_TRUE(
        Await(client->ChangeCashAsync({.UserId = bob->userId, .ChangeAmount = std::numeric_limits<int32_t>::max() - 2}))
            .IsDone());
    EXPECT_EQ(Code(*bob, Id::ClaimMailItems, {.id = id}), UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING);
    EXPECT_EQ(Code(*bob, Id::ClaimAllMailsItems), UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING);
    EXPECT_EQ(std::pair(bob->character->Gold(), Stored(*bob)->Gold()), std::pair(0, 0));

    instance->customDatabaseClient = nullptr;
    EXPECT_EQ(Code(*bob, Id::ClaimMailItems, {.id = id}), UI_ERROR_SERVICE_NOT_AVAILABLE);
    EXPECT_EQ(Code(*bob, Id::ClaimAllMailsItems), UI_ERROR_SERVICE_NOT_AVAILABLE);
    EXPECT_EQ(Code(*ada, Id::SendMail, {.receiverName = "Bob", .title = "Rent", .gold = 30}),
              UI_ERROR_SERVICE_NOT_AVAILABLE);
    instance->customDatabaseClient = client;
    EXPECT_EQ(std::pair(ada->character->Gold(), Stored(*ada)->Gold()), std::pair(100, 100));
    (void)TakeErrors();
}

TEST_P(Mailing, GoldMailWhoseAnswerNeverCameArrivesOnce) {
    // The service stores the mail but answers too late: it is sent again under its id, stored once, and the gold
    // leaves the sender once.
    EXPECT_EQ(CodeWhileStalled(*ada, Id::SendMail, {.receiverName = "Bob", .title = "Rent", .gold = 30},
                               &DatabaseRequests::GetUserIdByCharacterName),
              NONE);
    EXPECT_EQ(std::pair(ada->character->Gold(), Stored(*ada)->Gold()), std::pair(70, 70));
    const auto inbox = Inbox(*bob);
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(Code(*bob, Id::ClaimMailItems, {.id = inbox[0].id}), NONE);
    EXPECT_EQ(Stored(*bob)->Gold(), 30);
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_P(Mailing, AGoldMailWhoseOutcomeIsUnknownIsSentAgainUntilTheServiceTells) {
    // The service stalls once it has found the receiver, for longer than its connection lasts: the mail waits to be
    // sent again under its id, and the sender keeps its gold until it is stored.
    ada->client->Client().RegisterResponse(Id::SendMail);
    PauseOnceTheReceiverIsFound();
    const int timeout = std::exchange(client->requestTimeoutMilliseconds, 1000);
    auto answer = ada->client->Client().Ask(Id::SendMail, {.receiverName = "Bob", .title = "Rent", .gold = 30});
    ASSERT_TRUE(Orvane::Testing::Eventually([&] { return isPaused; }, 10));
    EXPECT_TRUE(Orvane::Testing::Eventually(
        [&] { return std::ranges::count(ada->messages, UI_REQUEST_IN_PROGRESS) == 1; }, 10));
    (void)Orvane::Testing::Eventually([] { return false; }, 7);
    EXPECT_EQ(ada->character->Gold(), 100);
    StopPausing();
    service->Resume();
    // The service's silence was long enough to lose the connection; once it is back, the mail arrives once.
    Reconnect();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Await(std::move(answer)).response.message, NONE);
    client->requestTimeoutMilliseconds = timeout;
    const auto inbox = Inbox(*bob);
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(Code(*bob, Id::ClaimMailItems, {.id = inbox[0].id}), NONE);
    EXPECT_EQ(Stored(*bob)->Gold(), 30);
    EXPECT_EQ(std::pair(ada->character->Gold(), Stored(*ada)->Gold()), std::pair(70, 70));
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_P(Mailing, AReadingOrADeletionWhoseAnswerNeverCameIsSentAgainUnderItsIdUntilTheServiceTells) {
    // The service stalls for longer than its client waits for an answer: each write is sent again under its id once
    // the service is back, and answered as the service did it, not given up as an error of the server.
    const std::string id = ServerMail(*bob, 0, 0);
    EXPECT_EQ(CodeWhileStalled(*bob, Id::ReadMail, {.id = id}, AT_ONCE), NONE);
    auto inbox = Inbox(*bob);
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_TRUE(inbox[0].isRead);
    EXPECT_EQ(CodeWhileStalled(*bob, Id::DeleteMail, {.id = id}, AT_ONCE), NONE);
    EXPECT_TRUE(Inbox(*bob).empty());
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_P(Mailing, AServerMailWhoseAnswerNeverCameIsSentAgainAndArrivesOnce) {
    // A reward sent while the service is silent for longer than its connection lasts: it is not given up, and once
    // the service is back it arrives once.
    Mail mail;
    mail.receiverId = bob->userId;
    mail.senderName = "Steward";
    mail.title = "Reward";
    mail.gold = 40;
    const int timeout = std::exchange(client->requestTimeoutMilliseconds, 1000);
    service->Pause();
    auto sent = mailer->SendMail(mail);
    (void)Orvane::Testing::Eventually([] { return false; }, 3);
    service->Resume();
    Reconnect();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Await(std::move(sent)));
    client->requestTimeoutMilliseconds = timeout;
    const auto inbox = Inbox(*bob);
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(Code(*bob, Id::ClaimMailItems, {.id = inbox[0].id}), NONE);
    EXPECT_EQ(Stored(*bob)->Gold(), 40);
    (void)TakeErrors();
}

TEST_P(Mailing, AGoldMailLostOnTheWayArrivesOnceThoughAnEarlierOneOfTheSameTitleWaits) {
    ASSERT_EQ(Code(*ada, Id::SendMail, {.receiverName = "Bob", .title = "Rent", .gold = 10}), NONE);
    // The service stops once it has found the receiver, and is killed with the mail unread.
    ada->client->Client().RegisterResponse(Id::SendMail);
    PauseOnceTheReceiverIsFound();
    auto answer = ada->client->Client().Ask(Id::SendMail, {.receiverName = "Bob", .title = "Rent", .gold = 30});
    ASSERT_TRUE(Orvane::Testing::Eventually([&] { return isPaused; }, 10));
    (void)Orvane::Testing::Eventually([] { return false; }, 0.5);
    StopPausing();
    Restart(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Await(std::move(answer)).response.message, NONE);
    EXPECT_EQ(std::pair(ada->character->Gold(), Stored(*ada)->Gold()), std::pair(60, 60));
    EXPECT_EQ(Inbox(*bob).size(), 2u);
    EXPECT_EQ(Code(*bob, Id::ClaimAllMailsItems), NONE);
    EXPECT_EQ(Stored(*bob)->Gold(), 40);
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_P(Mailing, AClaimWhoseAnswerNeverCamePaysOnce) {
    // The service marks the mail claimed but answers too late: the claim is sent again under its id, and what the mail
    // holds is given once.
    const std::string id = ServerMail(*bob, 20, 4);
    EXPECT_EQ(CodeWhileStalled(*bob, Id::ClaimMailItems, {.id = id}, &DatabaseRequests::GetMail), NONE);
    EXPECT_EQ(std::pair(bob->character->Gold(), Stored(*bob)->Gold()), std::pair(20, 20));
    EXPECT_EQ(std::pair(bob->character->UserCash(), Await(client->GetCashAsync({.UserId = bob->userId})).Response.Cash),
              std::pair(4, 4));
    EXPECT_EQ(Code(*bob, Id::ClaimMailItems, {.id = id}), UI_ERROR_MAIL_CLAIM_ALREADY_CLAIMED);
    EXPECT_EQ(Code(*bob, Id::ClaimAllMailsItems), NONE);
    EXPECT_EQ(std::pair(bob->character->Gold(), Stored(*bob)->Gold()), std::pair(20, 20));
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_P(Mailing, AMailOfMoneyRefusedUnderAHoldThatAnotherServerTookEndsTheWritesOfTheCharacter) {
    const std::string id = ServerMail(*bob, 20, 4);
    const struct {
        const char* what;
        Player* player;
        std::function<UITextKeys()> ask;
        UITextKeys code;
    } cases[] = {
        {"a claim", bob, [&] { return Code(*bob, Id::ClaimMailItems, {.id = id}); }, UI_ERROR_SERVICE_NOT_AVAILABLE},
        {"a gold mail", ada,
         [&] { return Code(*ada, Id::SendMail, {.receiverName = "Bob", .title = "Rent", .gold = 30}); },
         UI_ERROR_SERVICE_NOT_AVAILABLE},
    };
    for (const auto& [what, player, ask, code] : cases) {
        SCOPED_TRACE(what);
        // This server holds the character, and then another reads it for play.
        TakeToAnotherServer(*player);
        EXPECT_EQ(ask(), code);
        EXPECT_TRUE(Orvane::Testing::Eventually([&] { return SessionOf(*player).IsFencedOut(); }, 10));
    }
    EXPECT_EQ(std::pair(ada->character->Gold(), Stored(*ada)->Gold()), std::pair(100, 100));
    EXPECT_EQ(std::pair(bob->character->Gold(), bob->character->UserCash()), std::pair(0, 0));
    EXPECT_EQ(Await(client->GetCashAsync({.UserId = bob->userId})).Response.Cash, 0);
    const auto inbox = Inbox(*bob);
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_FALSE(inbox[0].isClaim);
    (void)TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(SQLite, Mailing, testing::Values(Backend::SQLite));

} // namespace
} // namespace Orvane::MMO::Testing
