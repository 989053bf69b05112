/*
 * Checks the table of database requests and the client interface that goes with it. Static
 * assertions pin a few ids and record types at compile time; the tests then walk the rows for
 * unique ids, order and names. A small client generated by macros from the same requests shows
 * that they are enough to implement the interface. The last test covers the state of a result that
 * was not filled in.
 */
#include "mmo/database/records/IDatabaseClient.h"
#include "mmo/database/records/IGuildRequestDatabaseClient.h"

#include <gmock/gmock.h>

#include <set>

namespace Orvane::MMO {
namespace {

static_assert(DatabaseRequestTypes::RequestValidateUserLogin == 1);
static_assert(DatabaseRequestTypes::RequestUpdateUserCount == 78);
static_assert(std::is_same_v<decltype(DatabaseRequests::FindCharacters)::Request, FindCharacterNameReq>);
static_assert(std::is_same_v<decltype(DatabaseRequests::FindCharacters)::Response, SocialCharactersResp>);
static_assert(std::is_same_v<DatabaseApiResult, DatabaseApiResult>);
static_assert(
    std::is_same_v<decltype(std::declval<IDatabaseClient&>().UpdateUserCount({})), Engine::Task<DatabaseApiResult>>);
static_assert(std::is_same_v<decltype(std::declval<IDatabaseClient&>().FindCharacterNameAsync({})),
                             Engine::Task<DatabaseApiResultOf<FindCharacterNameResp>>>);

TEST(DatabaseRequestTable, SeventyOneIdsWithGapsWhereNoRequestIs) {
    std::set<uint16_t> ids;
    for (const DatabaseRequestRow& row : DATABASE_REQUEST_ROWS) {
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    }
    // The ids 1 to 78 less the eight gaps, 48 to 51 and 63 to 66, make 70; 85 is the 71st.
    EXPECT_EQ(ids.size(), 71u);
    for (const uint16_t unused : {0, 48, 49, 50, 51, 63, 64, 65, 66, 79}) {
        EXPECT_FALSE(ids.contains(unused)) << unused;
    }
    // Two characters saved together came after the requests to join a guild.
    EXPECT_EQ(*ids.rbegin(), 85);
    for (const DatabaseRequestRow& row : GUILD_REQUEST_DATABASE_REQUEST_ROWS) {
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        EXPECT_GE(row.id, 79);
        EXPECT_LT(row.id, 85);
    }
}

TEST(DatabaseRequestTable, OperationsKeepTheirDeclarationOrderAndNames) {
    std::vector<uint16_t> sent;
    std::vector<std::string_view> unsent;
    for (const DatabaseRequestRow& row : DATABASE_REQUEST_ROWS) {
        // A row without an operation has a handler but no client method; two such rows take 71
        // down to 69.
        if (row.operation.empty()) {
            unsent.push_back(row.handler);
            continue;
        }
        sent.push_back(row.id);
        EXPECT_EQ(row.operation,
                  row.handler == "UpdateUserCount" ? std::string(row.handler) : std::string(row.handler) + "Async");
    }
    // Stops the test on a wrong count, since the fixed positions below could otherwise reach past
    // the end.
    ASSERT_EQ(sent.size(), 69u);
    EXPECT_THAT(unsent, testing::ElementsAre("UpdateGuildScore", "UpdateGuildRank"));
    // Operations 34 to 36 send ids from beyond the run that they interrupt.
    EXPECT_THAT(std::vector(sent.begin() + 32, sent.begin() + 38), testing::ElementsAre(33, 34, 60, 62, 67, 35));
    // Positions count from zero. The step from 47 to 52 passes the unused 48 to 51; the one from
    // 59 to 69 passes 60, 62 and 67, sent earlier, and the unused 63 to 66.
    EXPECT_EQ(sent[49], 47);
    EXPECT_EQ(sent[50], 52);
    EXPECT_EQ(sent[57], 59);
    EXPECT_EQ(sent[58], 69);
    EXPECT_EQ(sent.back(), 85);
}

/// A client made from the table alone, that names each operation as it is called.
class NamingClient : public IDatabaseClient {
public:
    std::vector<std::string> called;

// A row expands to an override, so a signature that differs from the interface does not compile.
// The braces after co_return fill either result type and leave a response at its defaults.
#define ORVANE_NAMING_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                                    \
    ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord) override {                           \
        called.emplace_back(#operation);                                                                               \
        co_return {.Outcome = DatabaseOutcome::Done};                                                                  \
    }
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_NAMING_OPERATION)
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_NAMING_OPERATION)
#undef ORVANE_NAMING_OPERATION
};

TEST(DatabaseRequestTable, MakesAWholeClient) {
    NamingClient client;
    const Engine::Task<DatabaseApiResultOf<SocialCharactersResp>> found = client.FindCharactersAsync({});
    const Engine::Task<DatabaseApiResultOf<GuildResp>> changed = client.UpdateGuildMessage2Async({.GuildId = 2});
    const Engine::Task<DatabaseApiResult> counted = client.UpdateUserCount({.UserCount = 3});
    // The names are there without a Step, so the three bodies ran at their calls.
    EXPECT_THAT(client.called,
                testing::ElementsAre("FindCharactersAsync", "UpdateGuildMessage2Async", "UpdateUserCount"));
    EXPECT_TRUE(found.Result().IsDone());
    EXPECT_FALSE(counted.IsRunning());
}

TEST(DatabaseApiResult, OneLeftAtItsDefaultsIsUnknownNeverDone) {
    // A result that nobody filled in must not pass for a success, so the default outcome is a
    // state of its own.
    const DatabaseApiResultOf<CharacterResp> result;
    EXPECT_TRUE(result.IsUnknown());
    EXPECT_FALSE(result.IsDone() || result.IsRefused());
    EXPECT_EQ(result.Response.CharacterData, nullptr);
    EXPECT_TRUE(DatabaseApiResult{}.IsUnknown());
    EXPECT_TRUE(DatabaseApiResult{.Outcome = DatabaseOutcome::Refused}.IsRefused());
}

} // namespace
} // namespace Orvane::MMO
