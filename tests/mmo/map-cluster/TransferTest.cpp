// Gold mailed at random between characters on two map servers, thousands of times, while some of them warp from one
// server to the other: once every mail is claimed and everyone has left, the stored gold is what it was at the start.

#include "MapCluster.h"

#include "engine/base/Time.h"

#include <deque>
#include <random>
#include <thread>

namespace Orvane::MMO::Testing {
namespace {

/// The mails that are to be sent and acknowledged.
constexpr int TRANSFERS = 10000;
constexpr int PLAYERS = 8;
/// Gold that each character carries at the start.
constexpr int32_t CARRIED = 100000;
/// How long the transfers may take at the most.
constexpr double SECONDS = 400;

/// What a trader does, in turns: mails, then claims what has come, then clears what it has claimed from its box.
enum class Errand { Mail, Claim, Clear };

struct Trader {
    std::string name;
    MapCluster::Account* account = nullptr;
    /// Its connection now, on either server.
    MapVisit* visit = nullptr;
    std::shared_ptr<std::optional<UITextKeys>> pending;
    Errand errand = Errand::Mail;
    /// Mails sent since it last claimed.
    int mailed = 0;
};

/// Mails a trader sends between two claims.
constexpr int MAILS_PER_CLAIM = 10;

TEST_F(MapCluster, TenThousandMailsBetweenTwoMapServersWhileSomeWarpKeepTheTotal) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    const std::string hollowId = CentralFixture::MapIdOf("hollow");
    std::vector<std::unique_ptr<Account>> accounts;
    for (int i = 0; i < PLAYERS; ++i) {
        Open(*accounts.emplace_back(std::make_unique<Account>()), fmt::format("trader{}", i));
        ASSERT_FALSE(HasFatalFailure()) << "trader" << i;
    }
    // The connections on the other server, for those that warp.
    std::deque<MapVisit> yonder;
    std::vector<Trader> traders(PLAYERS);
    for (int i = 0; i < PLAYERS; ++i) {
        Trader& trader = traders[i];
        trader.name = fmt::format("trader{}", i);
        trader.account = accounts[i].get();
        trader.visit = &trader.account->visit;
        trader.visit->client.RegisterResponse(GameNetworkingConsts::SendMail);
        trader.visit->client.RegisterResponse(GameNetworkingConsts::ClaimAllMailsItems);
        trader.visit->client.RegisterResponse(GameNetworkingConsts::DeleteAllMails);
        BasePlayerCharacterEntity* entity = EntityOf(*vale, *trader.account);
        ASSERT_TRUE(entity);
        entity->SetGold(CARRIED);
    }
    for (CentralNetworkManager* central : Engine::World::FindAll<CentralNetworkManager>())
        Engine::Destroy(&central->Owner());
    const int64_t total = int64_t{CARRIED} * PLAYERS;

    const auto warp = [&](Trader& trader) {
        BasePlayerCharacterEntity* entity = EntityOf(*vale, *trader.account);
        ASSERT_TRUE(entity);
        // Its request under way is answered first: a save of the character that ends after the warp's own would
        // store it back on this map.
        ASSERT_TRUE(Eventually([&] {
            trader.visit->Pump();
            return !trader.pending || trader.pending->has_value();
        }));
        // A warp asked while the server is busy with the character is refused, and asked again.
        ASSERT_TRUE(Eventually(
            [&] {
                trader.visit->Pump();
                if (trader.visit->warp)
                    return true;
                if (EntityOf(*vale, *trader.account))
                    vale->WarpCharacter(entity, hollowId, {2, 0, 2}, false, {});
                return false;
            },
            30));
        trader.visit->Leave();
        const MMOWarpMessage to = *trader.visit->warp;
        // The new server takes the character once the old one has stored its place.
        MapVisit* there = nullptr;
        ASSERT_TRUE(Eventually(
            [&] {
                if (there)
                    there->Leave();
                there = &yonder.emplace_back();
                there->Enter(to.networkAddress, to.networkPort, trader.account->Login());
                return there->ready == AckResponseCode::Success;
            },
            30))
            << trader.name;
        there->client.RegisterResponse(GameNetworkingConsts::SendMail);
        there->client.RegisterResponse(GameNetworkingConsts::ClaimAllMailsItems);
        there->client.RegisterResponse(GameNetworkingConsts::DeleteAllMails);
        trader.visit = there;
        trader.pending.reset();
    };
    // Two go to the other server at once, and one more at each quarter of the run.
    warp(traders[0]);
    warp(traders[1]);
    ASSERT_FALSE(HasFatalFailure());

    std::mt19937 random(20261230);
    int acknowledged = 0;
    int refused = 0;
    int warped = 2;
    const auto start = std::chrono::steady_clock::now();
    const double gameStart = Engine::Time::UnscaledNow();
    auto lastStep = start;
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    while (acknowledged < TRANSFERS && elapsed() < SECONDS) {
        if (warped < 5 && acknowledged >= TRANSFERS / 4 * (warped - 1)) {
            warp(traders[warped++]);
            ASSERT_FALSE(HasFatalFailure());
        }
        // The game's clock keeps the machine's pace, as in a server. Stepped by whole frames without a pause it ran
        // forty times faster, and a map server's 30 s wait for a database answer ended after less than a second.
        const auto now = std::chrono::steady_clock::now();
        Step(1, std::chrono::duration<double>(now - lastStep).count());
        lastStep = now;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        for (Trader& trader : traders) {
            trader.visit->Pump();
            if (trader.pending && !trader.pending->has_value())
                continue;
            if (trader.pending && trader.errand == Errand::Mail) {
                const bool isDone = **trader.pending == UITextKeys::NONE;
                acknowledged += isDone ? 1 : 0;
                refused += isDone ? 0 : 1;
            }
            // The next errand.
            if (trader.pending) {
                trader.errand = trader.errand == Errand::Mail && ++trader.mailed >= MAILS_PER_CLAIM ? Errand::Claim
                                : trader.errand == Errand::Claim                                    ? Errand::Clear
                                                                                                    : Errand::Mail;
            }
            if (trader.errand == Errand::Claim) {
                trader.mailed = 0;
                trader.pending = trader.visit->Send(GameNetworkingConsts::ClaimAllMailsItems, {});
            } else if (trader.errand == Errand::Clear) {
                trader.pending = trader.visit->Send(GameNetworkingConsts::DeleteAllMails, {});
            } else {
                int other = std::uniform_int_distribution(0, PLAYERS - 2)(random);
                other += other >= static_cast<int>(&trader - traders.data()) ? 1 : 0;
                trader.pending =
                    trader.visit->Send(GameNetworkingConsts::SendMail,
                                       RequestSendMailMessage{.receiverName = traders[other].name + "char",
                                                              .title = "Gold",
                                                              .gold = std::uniform_int_distribution(1, 50)(random)});
            }
        }
    }
    const double seconds = elapsed();
    std::cout << acknowledged << " mails of gold acknowledged and " << refused << " refused in " << seconds << " s, "
              << warped << " warps; the game's clock ran " << Engine::Time::UnscaledNow() - gameStart << " s\n";
    EXPECT_GE(acknowledged, TRANSFERS);
    EXPECT_NEAR(Engine::Time::UnscaledNow() - gameStart, seconds, 1 + seconds / 10);

    // Everyone claims what is left, twice in case a mail arrived meanwhile, and leaves.
    for (int round = 0; round < 2; ++round) {
        for (Trader& trader : traders) {
            ASSERT_TRUE(Eventually([&] {
                trader.visit->Pump();
                return !trader.pending || trader.pending->has_value();
            }));
            trader.pending = trader.visit->Send(GameNetworkingConsts::ClaimAllMailsItems, {});
        }
    }
    for (Trader& trader : traders) {
        ASSERT_TRUE(Eventually([&] {
            trader.visit->Pump();
            return trader.pending->has_value();
        }));
        trader.visit->Leave();
    }
    // Each map server saves its characters as their players leave: until then, what is stored is what was saved
    // before.
    int64_t stored = 0;
    int unclaimed = 0;
    const auto readStored = [&] {
        stored = 0;
        unclaimed = 0;
        for (Trader& trader : traders) {
            const Account& account = *trader.account;
            const auto read = Stored(localDatabase->ReadCharacterAsync(
                {.UserId = account.login.userId, .CharacterId = account.character->Id()}));
            EXPECT_TRUE(read.IsDone() && read.Response.CharacterData);
            if (!read.IsDone() || !read.Response.CharacterData)
                return false;
            stored += read.Response.CharacterData->Gold();
            // Gold still in a mail is gold too.
            const auto list = Stored(localDatabase->MailListAsync({.UserId = account.login.userId}));
            EXPECT_TRUE(list.IsDone());
            for (const MailListEntry& entry : list.Response.List) {
                if (entry.isClaim)
                    continue;
                const auto mail =
                    Stored(localDatabase->GetMailAsync({.MailId = entry.id, .UserId = account.login.userId}));
                ++unclaimed;
                stored += mail.Response.Mail.gold;
            }
        }
        return true;
    };
    EXPECT_TRUE(Eventually([&] { return readStored() && stored == total; }, 30))
        << "the gold stored after everyone left: " << stored << " of " << total;
    std::cout << "Stored gold " << stored << " of " << total << ", " << unclaimed << " mails unclaimed\n";
    // On a machine busy enough, an answer of the database service can still come later than the 30 s that a map server
    // waits for it. The map server logs that as an error and settles the mail by what is stored, which the total above
    // holds to; any other error fails the test.
    std::vector<std::string> errors = TakeErrors();
    const auto late =
        std::erase_if(errors, [](const std::string& error) { return error.ends_with("status: Timeout"); });
    std::cout << late << " database requests went unanswered in time\n";
    EXPECT_THAT(errors, testing::IsEmpty());
}

} // namespace
} // namespace Orvane::MMO::Testing
