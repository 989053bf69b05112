/*
 * Runs the REST client against a loopback service that keeps occupations in memory, so requests
 * cross real HTTP and both ends can be checked: what the client returns and what the service
 * stored and heard. The remaining tests need no service and check plain rules, namely the opening
 * window of a map, names put into announcements, and dates as text. Those on the window and on
 * dates change state of the whole process, the clock override and the time zone.
 */
#include "mmo/guildwar/GuildWarRestClient.h"
#include "mmo/guildwar/GuildWarClock.h"
#include "mmo/guildwar/GuildWarMapInfo.h"
#include "mmo/guildwar/GuildWarService.h"
#include "support/NetTest.h"

#include <cstdlib>

namespace Orvane::MMO {
namespace {

using testing::ElementsAre;
using testing::Pair;

class GuildWarRestClientTest : public Testing::EngineTest {
protected:
    template <class T>
    static T Await(const Engine::Task<T>& task) {
        // The service answers on its own thread, so the task is polled for up to 30 seconds.
        EXPECT_TRUE(Testing::Eventually([&] { return !task.IsRunning(); }, 30));
        return task.Result();
    }

    GuildWarRestClient& Client(std::string key) {
        // Each call makes a new object, so clients with different keys can live side by side in
        // one test. An empty key stands for a player's client, whose requests arrive with an empty
        // Authorization header.
        auto* client = World::Create("Service")->AddComponent<GuildWarRestClient>();
        // A trailing "/" on the base address reaches the same routes.
        client->apiUrl = service.Url() + "/";
        client->secretKey = std::move(key);
        return *client;
    }

    Testing::GuildWarService service{"key"};
};

TEST_F(GuildWarRestClientTest, TheServerRecordsWithItsKeyAndEveryoneReadsTheHolderAndTheHistories) {
    GuildWarRestClient& server = Client("key");
    GuildWarRestClient& client = Client("");
    // Nothing is recorded yet, so the service answers 404, which must count as an error and not as
    // an empty holder.
    EXPECT_TRUE(HttpRestClient::IsError(Await(server.GetOccupy("castle"))));

    // Waits for the answer before returning, so occupations are stored in the order of the calls;
    // the checks by index below rely on that.
    const auto record = [&](std::string map, int32_t guildId, std::string name, bool attackerWin) {
        return Await(server.CreateOccupy(std::move(map), guildId, std::move(name), R"({"banner":"red"})", attackerWin));
    };
    EXPECT_FALSE(HttpRestClient::IsError(record("castle", 1, "Lanterns", true)));
    EXPECT_FALSE(HttpRestClient::IsError(record("castle", 2, "Embers", true)));
    EXPECT_FALSE(HttpRestClient::IsError(record("castle", 2, "Embers", false)));
    EXPECT_FALSE(HttpRestClient::IsError(record("keep", 2, "Embers", true)));
    ASSERT_EQ(service.Occupations().size(), 4u);
    EXPECT_EQ(service.Occupations()[0].guildOptions, R"({"banner":"red"})");
    EXPECT_TRUE(service.Occupations()[0].attackerWin);
    EXPECT_FALSE(service.Occupations()[2].attackerWin);

    // Without the key the service refuses to record.
    EXPECT_TRUE(Await(client.CreateOccupy("castle", 3, "Thieves", "", true)).IsHttpError());
    EXPECT_EQ(service.Occupations().size(), 4u);

    // Three rows are for the castle, and the service answers with the newest, the Embers' defence.
    const auto holder = Await(client.GetOccupy("castle"));
    ASSERT_FALSE(HttpRestClient::IsError(holder));
    EXPECT_EQ(holder.Content().guildId, 2);
    EXPECT_EQ(holder.Content().guildName, "Embers");
    EXPECT_EQ(holder.Content().mapName, "castle");

    // The arguments are guild 2, limit 2, page 2. The guild has three rows (castle, castle, keep),
    // so page 2 starts at index 2 and has only the keep, and the total is (3 + 2 - 1) / 2 = 2
    // pages.
    const auto byGuild = Await(client.GetOccupyHistoryList(2, 2, 2));
    ASSERT_FALSE(HttpRestClient::IsError(byGuild));
    EXPECT_EQ(byGuild.Content().totalPage, 2);
    ASSERT_EQ(byGuild.Content().list.size(), 1u);
    EXPECT_EQ(byGuild.Content().list[0].mapName, "keep");
    // Guild and map together leave out the Lanterns' row and give two; the map alone gives all
    // three.
    EXPECT_EQ(Await(client.GetOccupyHistoryList(2, "castle", 20, 1)).Content().list.size(), 2u);
    EXPECT_EQ(Await(server.GetOccupyHistoryList("castle", 20, 1)).Content().list.size(), 3u);

    const auto heard = service.Heard();
    ASSERT_GE(heard.size(), 4u);
    // The last four requests in call order: the keyless client's three reads, then the server's
    // one, which shows that the key is sent with reads too.
    EXPECT_THAT(std::vector(heard.end() - 4, heard.end()),
                ElementsAre(Pair("/castle", ""), Pair("/occupy-history/2?limit=2&page=2", ""),
                            Pair("/occupy-history/2/castle?limit=20&page=1", ""),
                            Pair("/occupy-history-by-map/castle?limit=20&page=1", "Bearer key")));
    EXPECT_THAT(heard.front(), Pair("/castle", "Bearer key"));
}

TEST(GuildWarMapRules, TheWindowIsOpenFromItsStartHourUpToItsEndHourOnItsWeekday) {
    GuildWarMapInfo castle;
    castle.monday = {.isOn = true, .startTime = 20, .endTime = 22};
    // Start and end are the same hour, so this window is empty: 22 is already past its end.
    castle.tuesday = {.isOn = true, .startTime = 22, .endTime = 22};
    // The hours cover the whole day, but a day that is switched off stays closed.
    castle.wednesday = {.isOn = false, .startTime = 0, .endTime = 24};
    const struct {
        int weekday;
        int hour;
        bool isOn;
    } cases[] = {{1, 19, false}, {1, 20, true},  {1, 21, true},  {1, 22, false},
                 {2, 22, false}, {3, 12, false}, {0, 21, false}, {6, 21, false}};
    for (const auto& [weekday, hour, isOn] : cases) {
        // The lambda refers to this pass's weekday and hour, so it must be replaced before they
        // go: by the next pass, or by the reset after the loop.
        GuildWarClock::Override({}, [&] { return LocalClockTime{weekday, hour}; });
        EXPECT_EQ(castle.IsOn(), isOn) << weekday << " " << hour;
    }
    GuildWarClock::Override({}, {});
}

TEST(GuildWarMapRules, AGuildNameGoesIntoAnAnnouncementAsItStands) {
    EXPECT_EQ(FormatWithName("{0} can defend the castle and win this round.", "Lanterns"),
              "Lanterns can defend the castle and win this round.");
    // Every {0} is replaced, but the inserted text is not searched again, so a guild name that has
    // {0} or %s in it comes out unchanged.
    EXPECT_EQ(FormatWithName("{0} and {0}", "{1}{0}%s"), "{1}{0}%s and {1}{0}%s");
    EXPECT_EQ(FormatWithName("no name {", "x"), "no name {");
}

TEST(GuildWarClockText, DatesPrintAndReadInOneFixedForm) {
    // The expected texts are in UTC, so the zone is set first; tzset makes the C library read it.
    // It stays set for later tests in the same process.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(GuildWarClock::Format(1767614400), "2026-01-05 12:00:00");
    EXPECT_EQ(GuildWarClock::Parse("2026-01-05 12:00:00"), 1767614400);
    EXPECT_EQ(GuildWarClock::Format(GuildWarClock::MIN_UNIX_SECONDS), "0001-01-01 00:00:00");
    EXPECT_EQ(GuildWarClock::Parse("0001-01-01 00:00:00"), GuildWarClock::MIN_UNIX_SECONDS);
    // A day that does not exist is refused, not rolled over into March.
    EXPECT_EQ(GuildWarClock::Parse("2026-02-30 12:00:00"), std::nullopt);
    EXPECT_EQ(GuildWarClock::Parse("yesterday"), std::nullopt);
    EXPECT_EQ(GuildWarClock::Parse("2026-01-05 12:00:00 and more"), std::nullopt);
    // The start of time is far enough back for any round, and minutes since it still count without overflow.
    EXPECT_GT(static_cast<double>(GuildWarClock::UnixSeconds() - GuildWarClock::MIN_UNIX_SECONDS) / 60, 1e9);
}

} // namespace
} // namespace Orvane::MMO
