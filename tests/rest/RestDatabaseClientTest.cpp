/*
 * Exercises a REST database client against a small HTTP server that runs inside the test process,
 * from the spelling of paths and JSON records up to whole requests. The fixture gives each test
 * its own server and makes the data folder the current one, so configuration files are found by
 * relative path. A typical test registers an answer for a path, creates a client, waits for the
 * task of one operation, and then checks both the result and the request that the server heard.
 * The closing parameterized test runs the full list of operations over HTTP and HTTPS and compares
 * it with a handwritten table.
 */
#include "mmo/database/rest/RestDatabaseClient.h"
#include "engine/scene/World.h"
#include "rest/ApiServer.h"
#include "rest/client/SimpleWebRequestCert.h"
#include "support/NetTest.h"

#include <fstream>

namespace Orvane::MMO {
namespace {

using HttpRestClient::JsonValue;
using HttpRestClient::ReadJson;
using HttpRestClient::WriteJson;
using Testing::Eventually;

// Pins the naming rule by its less obvious outcomes: each capital letter starts a word, and a
// digit counts as a word too, so UpdateGuildMessage2 ends in "message-2" and not "message2".
TEST(DatabaseApiPaths, AreTheNamesInLowerCaseWordsJoinedByHyphens) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {DatabaseApiPath::ValidateUserLogin, "validate-user-login"},
        {DatabaseApiPath::GetGold, "get-gold"},
        {DatabaseApiPath::UpdateGuildMessage2, "update-guild-message-2"},
        {DatabaseApiPath::UpdateGuildAutoAcceptRequests, "update-guild-auto-accept-requests"},
        {DatabaseApiPath::SetCharacterUnmuteTimeByName, "set-character-unmute-time-by-name"},
        {DatabaseApiPath::UpdateUserCount, "update-user-count"},
        {DatabaseApiPath::UpdateGuildScore, "update-guild-score"},
        {DatabaseApiPath::UpdateGuildRank, "update-guild-rank"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(path, expected);
    }
}

// Compares whole JSON texts, so a renamed, reordered, added or dropped field in a record fails
// here. The server sees exactly these texts, which makes the field order in the structs part of
// the contract.
TEST(DatabaseRecordJson, KeysAreTheFieldNamesInTheirOrder) {
    EXPECT_EQ(WriteJson(AddGuildSkillReq{.GuildId = 5, .SkillId = 0}), R"({"GuildId":5,"SkillId":0})");
    // Fields left unset are still written with their defaults: CharacterId as an empty string,
    // ReadById2 as false and Skip as 0. Nothing is omitted for being zero or empty.
    EXPECT_EQ(WriteJson(ReadFriendsReq{.State = 1, .Limit = 20}),
              R"({"CharacterId":"","ReadById2":false,"State":1,"Skip":0,"Limit":20})");
    // An enum goes out as its number and not its name, so StorageType::Guild appears as 2.
    // Renumbering the enum would change what is sent.
    EXPECT_EQ(WriteJson(ReadStorageItemsReq{.StorageType = StorageType::Guild, .StorageOwnerId = "7"}),
              R"({"StorageType":2,"StorageOwnerId":"7","ReadForUpdate":false})");
    // The value 2^62 is far above 2^53, the point from which a double no longer holds every
    // integer. All 19 digits must come out exact, which shows that 64-bit fields do not pass
    // through floating point.
    EXPECT_EQ(WriteJson(SetUserUnbanTimeByCharacterNameReq{.CharacterName = "Ana", .UnbanTime = int64_t{1} << 62}),
              R"({"CharacterName":"Ana","UnbanTime":4611686018427387904})");

    // An empty text is a value like any other, and the API hears it.
    EXPECT_EQ(WriteJson(CreateUserLoginReq{.Username = "ana", .Password = "pw"}),
              R"({"Username":"ana","Password":"pw","Email":""})");
    EXPECT_EQ(WriteJson(FindCharacterNameReq{.CharacterName = "Ana", .Limit = 1}),
              R"({"FinderId":"","CharacterName":"Ana","Skip":0,"Limit":1})");

    // Reading is looser than writing. The key "guilddata" still fills GuildData although the case
    // differs, and guildName may come before id.
    const auto guild = ReadJson<GuildResp>(R"({"guilddata":{"guildName":"Owls","id":4}})");
    ASSERT_TRUE(guild.GuildData);
    EXPECT_EQ(guild.GuildData->guildName, "Owls");
    // This number is 2^53 + 1. A reader that went through a double would give 9007199254740992,
    // one less.
    const auto found = ReadJson<FindCharacterNameResp>(R"({"FoundAmount":9007199254740993})");
    EXPECT_EQ(found.FoundAmount, 9007199254740993);
}

// Shared ground for the tests that need a live server or a configuration file. GoogleTest builds a
// new fixture object for each test, so answers and request counts in api do not carry over from
// one test to the next.
class RestDatabase : public Testing::EngineTest {
protected:
    void SetUp() override {
        // The old folder has to be saved before the change, since TearDown can only go back to
        // what is remembered here.
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(DataFolder());
    }

    // The current folder belongs to the whole process, so leaving it changed would affect later
    // tests that use relative paths.
    void TearDown() override { std::filesystem::current_path(previousFolder); }

    // Creates a client in a world of its own. An empty url stands for the address of the fixture's
    // server, which is only known at run time and so cannot be a plain default argument. An empty
    // key is passed on as it is, which lets a test see where the client then gets its key.
    RestDatabaseClient* NewClient(std::string key = "secret", std::string url = {}) {
        if (url.empty()) {
            url = api.Url("/api/");
        }
        // The callback sets both fields while the component is being added, ahead of the client's
        // own look at the configuration file: a client created with an empty key ends up holding
        // the key from the file. Assigning the fields after AddComponent returned would overwrite
        // what was loaded.
        return Engine::World::Create()->AddComponent<RestDatabaseClient>([&](RestDatabaseClient& client) {
            client.apiUrl = url;
            client.secretKey = key;
        });
    }

    // Writes the file relative to the current folder, which SetUp has pointed at the data folder.
    // An existing file is replaced, so a test can call this repeatedly.
    void WriteConfig(std::string_view text) {
        std::filesystem::create_directories("Config");
        // The stream is a temporary that is destroyed at the end of this statement. That flushes
        // and closes the file, so a client that reads it next sees the complete text.
        std::ofstream("Config/serverConfig.json") << text;
    }

    // Waits until the task has stopped running and hands back its result. A task that never
    // finishes is reported as a test failure by the expectation. For a task without a value the
    // last part is compiled out, so the same helper serves operations and plain waits.
    template <class T>
    static T Await(const Engine::Task<T>& task) {
        EXPECT_TRUE(Eventually([&] { return !task.IsRunning(); }));
        if constexpr (!std::is_void_v<T>) {
            return task.Result();
        }
    }

    std::filesystem::path previousFolder;
    Testing::ApiServer api;
};

// A setting changes only if the file holds a value for it. Null counts as absent, while an empty
// string is a value: {"dbSecretKey":null,"dbApiUrl":""} keeps the key "k" but empties the url.
// Unrelated keys such as mapServerPort are passed over.
TEST_F(RestDatabase, TheConfigurationFileReplacesOnlyTheSettingsThatItHolds) {
    const struct {
        std::string text;
        std::string url;
        std::string key;
    } cases[] = {
        {R"({"dbApiUrl":"http://a/"})", "http://a/", "k"},
        {R"({"dbSecretKey":"new"})", "http://u/", "new"},
        {R"({"dbSecretKey":null,"dbApiUrl":""})", "", "k"},
        {R"({"mapServerPort":6001,"dbApiUrl":"http://b/","dbSecretKey":"s"})", "http://b/", "s"},
        // The servers' reader takes comments in the file, and so must this one, or a server that starts stops here.
        {"// the API\n{\"dbApiUrl\":\"http://c/\" /* its key */, \"dbSecretKey\":\"t\"}", "http://c/", "t"},
    };
    RestDatabaseClient* client = NewClient("k", "http://u/");
    for (const auto& [text, url, key] : cases) {
        SCOPED_TRACE(text);
        // Both settings go back to known values before each case, because one client serves them
        // all. Otherwise a setting that a case should leave alone would still hold what the
        // previous file put there.
        client->apiUrl = "http://u/";
        client->secretKey = "k";
        WriteConfig(text);
        client->LoadConfig("Config/serverConfig.json");
        EXPECT_EQ(client->apiUrl, url);
        EXPECT_EQ(client->secretKey, key);
    }
    // Text that cannot be parsed throws, and the settings stay as they were before the call.
    client->apiUrl = "http://u/";
    WriteConfig("{not json");
    EXPECT_THROW(client->LoadConfig("Config/serverConfig.json"), HttpRestClient::JsonError);
    EXPECT_EQ(client->apiUrl, "http://u/");
}

// Covers both outcomes of creating a client with an empty key: the file supplies one silently, or
// an error naming dbSecretKey is logged and later operations fail locally.
TEST_F(RestDatabase, TheKeyComesFromTheServerConfigurationAndWithoutOneNothingIsSent) {
    WriteConfig(R"({"dbSecretKey":"from-file"})");
    EXPECT_EQ(NewClient("")->secretKey, "from-file");
    EXPECT_TRUE(TakeErrors().empty());

    // The file from the first half must go, or the second client would find its key there as well.
    std::filesystem::remove("Config/serverConfig.json");
    RestDatabaseClient* keyless = NewClient("");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("dbSecretKey")));
    // The server is ready to answer with success, so the failed result below can only come from
    // the client itself. The request count of zero confirms that it stopped before sending.
    api.Answer("/api/get-gold", 200, R"({"Gold":7})");
    const auto result = Await(keyless->GetGoldAsync({.UserId = "u"}));
    EXPECT_FALSE(result.IsDone());
    EXPECT_THAT(result.Error, testing::HasSubstr("dbSecretKey"));
    EXPECT_EQ(api.HeardCount(), 0);
}

// Duplicate keys are applied one after another as they appear in the text, and null assigns
// nothing. For {"Gold":5,"Other":1,"Gold":8,"Gold":null} the value goes to 5, then 8, and stays 8.
TEST(DatabaseRecordJson, KeysAreReadInTheOrderOfTheTextRepeatsIncluded) {
    const std::pair<std::string_view, int32_t> cases[] = {
        {R"({"Gold":5,"Gold":null})", 5}, // a later null leaves what the earlier key set
        {R"({"Gold":5,"gold":7})", 7}, // two spellings of one member: the later holds
        {R"({"gold":7,"Gold":5})", 5},    {R"({"Gold":5,"Other":1,"Gold":8,"Gold":null})", 8}, {R"({"Gold":null})", 0},
    };
    for (const auto& [text, gold] : cases) {
        EXPECT_EQ(ReadJson<GoldResp>(text).Gold, gold) << text;
    }
    // Repeats deeper in the text count the same way.
    const auto guild = ReadJson<GuildResp>(R"({"GuildData":{"guildName":"Owls","guildName":null,"id":4,"id":5}})");
    ASSERT_TRUE(guild.GuildData);
    EXPECT_EQ(guild.GuildData->guildName, "Owls");
    EXPECT_EQ(guild.GuildData->id, 5);
    // The text breaks off after a complete member. Reading still throws, so a value parsed before
    // the break does not reach the caller as a result.
    EXPECT_THROW(ReadJson<GoldResp>(R"({"Gold":5,)"), HttpRestClient::JsonError);
}

// Follows one successful call from end to end: method, path, headers and body on the way out, and
// the parsed answer on the way back.
TEST_F(RestDatabase, AnOperationPostsItsRecordWithTheKeyAndReadsItsAnswer) {
    api.Answer("/api/get-gold", 200, R"({"Gold":7})");
    // The base address may end in a slash or not. Both forms must lead to /api/get-gold, with
    // neither a doubled nor a missing slash.
    for (const std::string& base : {api.Url("/api/"), api.Url("/api")}) {
        RestDatabaseClient* client = NewClient("secret", base);
        const auto result = Await(client->GetGoldAsync({.UserId = "u1"}));
        EXPECT_TRUE(result.IsDone()) << result.Error;
        EXPECT_TRUE(result.Error.empty());
        EXPECT_FALSE(result.IsUnknown());
        EXPECT_EQ(result.Response.Gold, 7);
        const Testing::HeardRequest heard = api.Heard();
        EXPECT_EQ(heard.method, "POST");
        EXPECT_EQ(heard.target, "/api/get-gold");
        EXPECT_EQ(heard.Header("Authorization"), "Bearer secret");
        EXPECT_EQ(heard.Header("Content-Type"), "application/json");
        EXPECT_EQ(heard.body, R"({"UserId":"u1"})");
    }
}

// The operation id travels beside the record and not in it. It is sent as the Operation-Id header
// in hexadecimal, while the JSON body holds only UserId and ChangeAmount, so the body is the same
// with or without an id.
TEST_F(RestDatabase, AWriteCarriesItsOperationIdInAHeaderAndItsBodyAsBefore) {
    api.Answer("/api/change-gold", 200, R"({"Gold":12})");
    RestDatabaseClient* client = NewClient("secret", api.Url("/api/"));
    const ChangeGoldReq change{.UserId = "u1", .ChangeAmount = 5, .OpId = OperationId::Make()};
    EXPECT_TRUE(Await(client->ChangeGoldAsync(change)).IsDone());
    const Testing::HeardRequest heard = api.Heard();
    EXPECT_EQ(heard.Header("Operation-Id"), change.OpId.Hex());
    EXPECT_EQ(heard.body, R"({"UserId":"u1","ChangeAmount":5})");
    // Without an id, and for a read, there is no header.
    EXPECT_TRUE(Await(client->ChangeGoldAsync({.UserId = "u1", .ChangeAmount = 5})).IsDone());
    // The second call left OpId unset. An absent id means no header at all, not a header with an
    // empty value.
    EXPECT_FALSE(api.Heard().Has("Operation-Id"));
    api.Answer("/api/get-gold", 200, R"({"Gold":12})");
    EXPECT_TRUE(Await(client->GetGoldAsync({.UserId = "u1"})).IsDone());
    EXPECT_FALSE(api.Heard().Has("Operation-Id"));
    // An id in the body, from an API of another kind, is not read into the request.
    EXPECT_TRUE(ReadJson<ChangeGoldReq>(R"({"UserId":"u1","OpId":"00"})").OpId.IsNone());
}

// The client finds out once whether the API knows update-characters. A 404 marks the operation as
// not served, while a different refusal such as 409 proves that something answers at that path.
TEST_F(RestDatabase, AnApiWithoutTheTradeOperationHasTradesRefusedWithoutARequest) {
    api.Answer("/api/lacking/update-characters", 404, "");
    api.Answer("/api/serving/update-characters", 409, "");
    const UpdateCharactersReq trade{.CharacterData = std::make_shared<PlayerCharacterData>(),
                                    .OtherCharacterData = std::make_shared<PlayerCharacterData>()};

    RestDatabaseClient* lacking = NewClient("secret", api.Url("/api/lacking/"));
    // Before the API has been asked, the operation is assumed to be served, so a client that never
    // asks still sends its trades.
    EXPECT_TRUE(lacking->Serves(DatabaseApiPath::UpdateCharacters));
    Await(lacking->LearnWhatTheApiServes());
    // The question is a real request with an empty object as its body, which names no characters
    // to change.
    EXPECT_EQ(api.Heard().body, "{}");
    EXPECT_FALSE(lacking->Serves(DatabaseApiPath::UpdateCharacters));
    // What was learned concerns the one path only. Updating a single character remains available.
    EXPECT_TRUE(lacking->Serves(DatabaseApiPath::UpdateCharacter));
    EXPECT_THAT(lacking->WhatItCannotDo(), testing::HasSubstr("cannot trade"));
    EXPECT_THAT(lacking->WhatItCannotDo(), testing::HasSubstr("join a guild or search for guilds"));
    // Asked again, it neither asks the API nor says it twice.
    const int heard = api.HeardCount();
    Await(lacking->LearnWhatTheApiServes());
    EXPECT_EQ(TakeWarnings().size(), 1u);
    // A refusal, as the API's own: nothing was done, and nothing was sent.
    const auto refused = Await(lacking->UpdateCharactersAsync(trade));
    EXPECT_TRUE(refused.IsRefused());
    EXPECT_THAT(refused.Error, testing::HasSubstr("update-characters"));
    // The count is the same as before the second question and the trade, so neither of them
    // reached the server.
    EXPECT_EQ(api.HeardCount(), heard);

    RestDatabaseClient* serving = NewClient("secret", api.Url("/api/serving/"));
    Await(serving->LearnWhatTheApiServes());
    EXPECT_TRUE(serving->Serves(DatabaseApiPath::UpdateCharacters));
    // The guild limitation is reported for this API as well, although it serves trades. That is
    // why a single warning is expected here too, with the part about trading left out.
    EXPECT_THAT(serving->WhatItCannotDo(), testing::HasSubstr("join a guild"));
    EXPECT_THAT(serving->WhatItCannotDo(), testing::Not(testing::HasSubstr("trade")));
    EXPECT_EQ(TakeWarnings().size(), 1u);
    (void)Await(serving->UpdateCharactersAsync(trade));
    // Two more requests than before: one that asked the serving API, and one that carried the
    // trade, which it answered with 409.
    EXPECT_EQ(api.HeardCount(), heard + 2);
    TakeErrors();
}

// The request is fixed when the operation is called and not when it is sent. The caller keeps a
// shared pointer to the character and may go on changing it while the task runs.
TEST_F(RestDatabase, TheRecordIsWrittenAtTheCall) {
    api.Answer("/api/update-character", 200, "{}");
    RestDatabaseClient* client = NewClient();
    auto character = std::make_shared<PlayerCharacterData>();
    character->SetCharacterName("Ana");
    const auto updating = client->UpdateCharacterAsync({.CharacterData = character});
    // Both changes come after the call but before the wait. If the record or the address were read
    // late, the body would say "Bo", or the request would go to port 1 and never reach the test
    // server.
    character->SetCharacterName("Bo");
    client->apiUrl = "http://127.0.0.1:1/";
    EXPECT_TRUE(Await(updating).IsDone());
    EXPECT_THAT(api.Heard().body, testing::HasSubstr(R"("CharacterName":"Ana")"));
}

// Runs one operation through different ways to fail. Each must give an error text, leave the
// response at its default, and log a line with the status code.
TEST_F(RestDatabase, EveryFailureIsAnErrorWithItsLineAndAnAnswerWithoutPayloadIsNotRead) {
    api.Answer("/api/missing/get-gold", 404, "");
    api.Answer("/api/refused/get-gold", 409, "");
    api.Answer("/api/late/get-gold", 503, "");
    api.Answer("/api/broken/get-gold", 500, "oops");
    api.Answer("/api/garbage/get-gold", 200, "<html>");
    api.Answer("/api/empty/get-gold", 200, "");
    api.Answer("/api/moved/get-gold", 303, "");
    // Promises 100 bytes, sends the 8 bytes of {"Gold": and then returns false, which breaks off
    // the transfer. The client is left with an incomplete answer and reports status 0, even though
    // the server had begun to reply.
    api.Handle("/api/cut/get-gold", [](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(100, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write(R"({"Gold":)", 8);
            return false;
        });
    });
    // Only a refusal says that the operation was not done: after the others the caller looks at what is stored.
    const struct {
        std::string folder;
        // The status expected in the log line. It can be 200 for a failure, when the answer
        // arrived but its body could not be read, and 0 when no complete answer arrived.
        int64_t code;
        std::string error;
        // True where the server may have carried out the operation before things went wrong. An
        // unreadable 200 belongs here, since the work was probably finished and only the answer is
        // lost.
        bool mayHaveBeenDone;
    } cases[] = {
        {"missing", 404, "Not Found", false},
        {"refused", 409, "Conflict", false},
        {"broken", 500, "Internal Server Error", true},
        {"late", 503, "Service Unavailable", true},
        {"garbage", 200, "parse error", true},
        {"empty", 200, "parse error", true},
        {"moved", 303, "redirect", true},
        {"cut", 0, "transfer closed", true},
    };
    for (const auto& [folder, code, error, mayHaveBeenDone] : cases) {
        SCOPED_TRACE(folder);
        RestDatabaseClient* client = NewClient("secret", api.Url("/api/" + folder));
        const auto result = Await(client->GetGoldAsync({.UserId = "u1"}));
        EXPECT_FALSE(result.IsDone());
        EXPECT_THAT(result.Error, testing::HasSubstr(error));
        EXPECT_EQ(result.Response.Gold, 0);
        // In these cases a failure is either unknown or refused, so the two checks are exact
        // opposites. A successful result is not unknown either, as the test of a normal call
        // shows.
        EXPECT_EQ(result.IsUnknown(), mayHaveBeenDone);
        EXPECT_EQ(result.IsRefused(), !mayHaveBeenDone);
        EXPECT_THAT(TakeErrors(), testing::Contains(fmt::format("Cannot GetGoldAsync status: {}", code)));
    }

    // The same unreadable body that fails GetGoldAsync is harmless here. UpdateUserCount has no
    // payload to return, so the status alone decides and the body is not parsed.
    api.Answer("/api/update-user-count", 200, "<html>");
    api.Answer("/api/broken/update-user-count", 503, "");
    EXPECT_TRUE(Await(NewClient()->UpdateUserCount({.UserCount = 3})).IsDone());
    EXPECT_EQ(api.Heard().body, R"({"UserCount":3})");
    const DatabaseApiResult failed = Await(NewClient("secret", api.Url("/api/broken"))->UpdateUserCount({}));
    EXPECT_FALSE(failed.IsDone());
    EXPECT_EQ(failed.Error, "Service Unavailable");
    EXPECT_TRUE(failed.IsUnknown());
    // Exactly one line is logged per failure, and it uses the operation's own name, which has no
    // Async suffix in this case.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Cannot UpdateUserCount status: 503"));
}

/// Each operation of IDatabaseClient, in its order, and the path that the API serves it at, as the API's makers have
/// them: written out here rather than made, so that a path that the naming rule gets wrong shows.
const std::pair<std::string_view, std::string_view> OPERATION_PATHS[] = {
    {"ValidateUserLoginAsync", "validate-user-login"},
    {"ValidateAccessTokenAsync", "validate-access-token"},
    {"GetUserLevelAsync", "get-user-level"},
    {"GetGoldAsync", "get-gold"},
    {"ChangeGoldAsync", "change-gold"},
    {"GetCashAsync", "get-cash"},
    {"ChangeCashAsync", "change-cash"},
    {"UpdateAccessTokenAsync", "update-access-token"},
    {"CreateUserLoginAsync", "create-user-login"},
    {"FindUsernameAsync", "find-username"},
    {"CreateCharacterAsync", "create-character"},
    {"ReadCharacterAsync", "read-character"},
    {"ReadCharactersAsync", "read-characters"},
    {"UpdateCharacterAsync", "update-character"},
    {"DeleteCharacterAsync", "delete-character"},
    {"FindCharacterNameAsync", "find-character-name"},
    {"FindCharactersAsync", "find-characters"},
    {"CreateFriendAsync", "create-friend"},
    {"DeleteFriendAsync", "delete-friend"},
    {"ReadFriendsAsync", "read-friends"},
    {"CreateBuildingAsync", "create-building"},
    {"UpdateBuildingAsync", "update-building"},
    {"DeleteBuildingAsync", "delete-building"},
    {"ReadBuildingsAsync", "read-buildings"},
    {"CreatePartyAsync", "create-party"},
    {"UpdatePartyAsync", "update-party"},
    {"UpdatePartyLeaderAsync", "update-party-leader"},
    {"DeletePartyAsync", "delete-party"},
    {"UpdateCharacterPartyAsync", "update-character-party"},
    {"ClearCharacterPartyAsync", "clear-character-party"},
    {"ReadPartyAsync", "read-party"},
    {"CreateGuildAsync", "create-guild"},
    {"UpdateGuildLeaderAsync", "update-guild-leader"},
    {"UpdateGuildMessageAsync", "update-guild-message"},
    {"UpdateGuildMessage2Async", "update-guild-message-2"},
    {"UpdateGuildOptionsAsync", "update-guild-options"},
    {"UpdateGuildAutoAcceptRequestsAsync", "update-guild-auto-accept-requests"},
    {"UpdateGuildRoleAsync", "update-guild-role"},
    {"UpdateGuildMemberRoleAsync", "update-guild-member-role"},
    {"DeleteGuildAsync", "delete-guild"},
    {"UpdateCharacterGuildAsync", "update-character-guild"},
    {"ClearCharacterGuildAsync", "clear-character-guild"},
    {"FindGuildNameAsync", "find-guild-name"},
    {"ReadGuildAsync", "read-guild"},
    {"IncreaseGuildExpAsync", "increase-guild-exp"},
    {"AddGuildSkillAsync", "add-guild-skill"},
    {"GetGuildGoldAsync", "get-guild-gold"},
    {"ChangeGuildGoldAsync", "change-guild-gold"},
    {"ReadStorageItemsAsync", "read-storage-items"},
    {"UpdateStorageItemsAsync", "update-storage-items"},
    {"MailListAsync", "mail-list"},
    {"UpdateReadMailStateAsync", "update-read-mail-state"},
    {"UpdateClaimMailItemsStateAsync", "update-claim-mail-items-state"},
    {"UpdateDeleteMailStateAsync", "update-delete-mail-state"},
    {"SendMailAsync", "send-mail"},
    {"GetMailAsync", "get-mail"},
    {"GetIdByCharacterNameAsync", "get-id-by-character-name"},
    {"GetUserIdByCharacterNameAsync", "get-user-id-by-character-name"},
    {"GetMailNotificationAsync", "get-mail-notification"},
    {"GetUserUnbanTimeAsync", "get-user-unban-time"},
    {"SetUserUnbanTimeByCharacterNameAsync", "set-user-unban-time-by-character-name"},
    {"SetCharacterUnmuteTimeByNameAsync", "set-character-unmute-time-by-name"},
    {"GetSummonBuffsAsync", "get-summon-buffs"},
    {"SetSummonBuffsAsync", "set-summon-buffs"},
    {"ValidateEmailVerificationAsync", "validate-email-verification"},
    {"FindEmailAsync", "find-email"},
    {"GetFriendRequestNotificationAsync", "get-friend-request-notification"},
    {"UpdateUserCount", "update-user-count"},
    {"UpdateCharactersAsync", "update-characters"},
};

/// Every operation of the table, with an empty record, to a server that answers each path with an empty object.
class EveryOperation : public RestDatabase, public testing::WithParamInterface<bool> {};

// Calls the operations one at a time in the order of the client's request list. Because each call
// is awaited before the next starts, the order in which the server hears them must equal the order
// of the table, and a swapped, missing or doubled path shows at once.
TEST_P(EveryOperation, PostsToItsOwnPath) {
    const bool isSecure = GetParam();
    std::vector<std::string> heard;
    std::mutex mutex;
    // One pattern catches every operation's path, and the part after /api/ is recorded together
    // with the key, for example "get-gold Bearer secret". The handler runs on the server's
    // threads, so the list is guarded by the mutex.
    api.Handle(R"(/api/([a-z0-9-]+))", [&](const httplib::Request& request, httplib::Response& response) {
        const std::scoped_lock lock(mutex);
        heard.push_back(request.matches[1].str() + " " + request.get_header_value("Authorization"));
        response.set_content("{}", "application/json");
    });
    if (isSecure) {
        // The client must trust the authority behind the test server's certificate before the
        // first secure call. The setting is static and outlives this test, so it is cleared again
        // once the calls are done, ahead of the checks.
        HttpRestClient::SimpleWebRequestCert::SetTrustedAuthorities(api.AuthorityFile().string());
    }
    RestDatabaseClient* client = NewClient("secret", isSecure ? api.SecureUrl("/api/") : api.Url("/api/"));
    std::vector<std::string> called;
    std::vector<std::pair<std::string, bool>> failures;
// Expanded once for each entry of the request list. The braces give every expansion its own result
// variable, and #operation turns the method name into the text that is compared with the table.
// Failures are collected instead of stopping, so one run shows all of them.
#define ORVANE_CALL_EVERY_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                                \
    {                                                                                                                  \
        const auto result = Await(client->operation(RequestRecord{}));                                                 \
        if (!result.IsDone()) {                                                                                        \
            failures.emplace_back(#operation " " + result.Error, true);                                                \
        }                                                                                                              \
        called.emplace_back(#operation);                                                                               \
    }
    // The list comes from the client's header, so an operation added there is called here without
    // further work and then fails the comparison until the table has its row. The trade operation
    // is sent as well, since this client has not asked what the API serves.
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_CALL_EVERY_OPERATION)
#undef ORVANE_CALL_EVERY_OPERATION
    HttpRestClient::SimpleWebRequestCert::SetTrustedAuthorities({});
    EXPECT_THAT(failures, testing::IsEmpty());

    std::vector<std::string> expectedCalls;
    std::vector<std::string> expectedPaths;
    for (const auto& [operation, path] : OPERATION_PATHS) {
        expectedCalls.emplace_back(operation);
        expectedPaths.push_back(std::string(path) + " Bearer secret");
    }
    // Guards the handwritten table itself. Adding an operation means changing this number along
    // with the table.
    ASSERT_EQ(expectedCalls.size(), 69u);
    EXPECT_EQ(called, expectedCalls);
    // The server object is still alive, so reading the list takes the same lock as the handler
    // that writes it.
    const std::scoped_lock lock(mutex);
    EXPECT_EQ(heard, expectedPaths);
}

// The boolean parameter becomes isSecure, and the lambda gives the two runs readable names, Http
// and Https, instead of numbers.
INSTANTIATE_TEST_SUITE_P(RestDatabase, EveryOperation, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Https" : "Http"; });

} // namespace
} // namespace Orvane::MMO
