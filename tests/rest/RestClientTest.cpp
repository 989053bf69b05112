/*
 * Tests the REST client from its pure helpers up to whole requests against a local server. The
 * first tests need no network: they build results, addresses, query strings and JSON directly and
 * compare them with fixed values. The fixture then registers one path for each kind of answer,
 * such as an echo, an error, a cut body, a redirect or silence, and the tests send requests there
 * and compare the result with what the server heard. The load counters, the answer limit and the
 * accepted authorities are shared by all requests, so tests that change such a setting put it
 * back.
 */
#include "rest/client/RestClient.h"
#include "engine/base/ScopeExit.h"
#include "rest/ApiServer.h"
#include "rest/client/SimpleWebRequestCert.h"
#include "support/NetTest.h"

namespace Orvane::HttpRestClient {
namespace {

using Testing::Eventually;

/// A record with one of each kind of member.
struct Sample {
    int32_t id = 0;
    std::string name;
    std::vector<int32_t> tags;
    int64_t big = 0;
    float ratio = 0;
    enum class Kind : uint8_t { None, Some } kind = Kind::None;
    std::shared_ptr<Sample> child;
    std::map<int32_t, int32_t> levels;
    int32_t stored = 0;

    // Has no setter, so reading a "Doubled" key must change nothing.
    int32_t Doubled() const { return stored * 2; }

    // One description serves both directions, and the order of the calls is the order of the keys
    // in the text. Field writes and reads a member, Property reads through a setter, Held writes a
    // second key for a list that another key also fills, and Computed is only written.
    void JsonMembers(auto& json) {
        json.Field("id", id);
        json.Field("name", name);
        json.Field("tags", tags);
        json.Field("big", big);
        json.Field("ratio", ratio);
        json.Field("kind", kind);
        json.Field("child", child);
        json.Field("levels", levels);
        json.Property("Stored", stored, [this](int32_t value) { stored = value; });
        // Differs from "tags" only in case and reaches the same list, which is what the tests of
        // twin keys rely on.
        json.Held("Tags", tags);
        json.Computed("Doubled", Doubled());
    }
};

struct Gold {
    // A member may bear the name of its struct only as long as the struct declares no constructor
    // of its own.
    int32_t Gold = 0;

    void JsonMembers(auto& json) { json.Field("Gold", Gold); }
};

// Gives each test its own server. The paths are registered anew in SetUp, and their handlers run
// on the server's threads, so what they share with the test is atomic or goes through the server's
// own lock.
class RestClientTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        const auto echo = [this](const httplib::Request& request, httplib::Response& response) {
            api.Remember(request);
            response.set_content(R"({"Gold":7})", "application/json");
        };
        api.Handle("/echo", echo);
        api.Answer("/missing", 404, "nobody here");
        api.Answer("/broken", 500, "");
        api.Answer("/garbage", 200, "<html>");
        api.Answer("/empty", 200, "");
        api.Handle("/cut", [](const httplib::Request&, httplib::Response& response) {
            // Announces 100 bytes, sends the 8 of {"Gold": and gives up, so the client sees the
            // connection end in the middle of the body.
            response.set_content_provider(100, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write(R"({"Gold":)", 8);
                return false;
            });
        });
        api.Handle("/moved", [this](const httplib::Request& request, httplib::Response& response) {
            api.Remember(request);
            response.status = std::stoi(request.get_param_value("status"));
            // The target is a path that also remembers its requests. A client that followed the
            // redirect would therefore be heard twice.
            response.set_header("Location", api.Url("/echo"));
        });
        api.Handle("/long", [](const httplib::Request& request, httplib::Response& response) {
            const size_t length = std::stoul(request.get_param_value("bytes"));
            // A chunked answer states no length beforehand, so the client can find out that it is
            // too long only by counting what arrives. The count of bytes sent lives in the lambda
            // and starts at zero for each request.
            response.set_chunked_content_provider(
                "application/json", [length, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                    if (sent >= length) {
                        sink.done();
                        return true;
                    }
                    // Sends at most 64 KiB at a time: 1 MiB of blanks takes 16 chunks, and the
                    // last chunk of an uneven length is shorter.
                    const std::string chunk(std::min<size_t>(64 * 1024, length - sent), ' ');
                    sent += chunk.size();
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        api.Handle("/silent", [this](const httplib::Request& request, httplib::Response& response) {
            api.Remember(request);
            // Holds the answer back until the test ends. The flag is looked at every 20 ms, so the
            // server's thread comes free soon after it is set.
            while (!stopSilence) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }

    // Runs before the members are destroyed. Without it the server's destructor would wait for a
    // silent handler that never returns.
    void TearDown() override { stopSilence = true; }

    template <class T>
    static T Await(const Engine::Task<T>& task, double seconds = 30) {
        // A wait that runs out marks the test as failed but does not end it. A task that failed
        // throws its exception from Result.
        EXPECT_TRUE(Eventually([&] { return !task.IsRunning(); }, seconds));
        return task.Result();
    }

    // Declared before the server and so destroyed after it, because handlers may read the flag
    // until the server has stopped.
    std::atomic<bool> stopSilence = false;
    Testing::ApiServer api;
};

TEST(RestResults, ReasonPhrasesFollowTheCode) {
    // Codes from 400 to 599 without a phrase of their own get the general one of their hundred, as
    // 418 and 506 do; everything outside is unknown. The last case is 4294967696, which would turn
    // into 400 if the code were cut to 32 bits.
    const std::pair<int64_t, std::string_view> cases[] = {
        {400, "Bad Request"},
        {414, "Request-url Too Long"},
        {417, "Expectation Failed"},
        {418, "Client Error"},
        {499, "Client Error"},
        {500, "Internal Server Error"},
        {505, "HTTP Version Not Supported"},
        {506, "Server Error"},
        {599, "Server Error"},
        {600, "Unknow Error"},
        {399, "Unknow Error"},
        {200, "Unknow Error"},
        {0, "Unknow Error"},
        {-1, "Unknow Error"},
        {(int64_t{1} << 32) + 400, "Unknow Error"},
    };
    for (const auto& [code, phrase] : cases) {
        EXPECT_EQ(RestClient::GetNetworkErrorMessage(code), phrase) << code;
    }
}

TEST(RestResults, OnlyAnHttpErrorWithoutTextGetsThePhrase) {
    // The arguments are the code, the HTTP flag, the network flag, the body and the error text. A
    // text that is given wins over the phrase.
    EXPECT_EQ(RestClient::Result(404, true, false, "body", "").Error(), "Not Found");
    EXPECT_EQ(RestClient::Result(404, true, false, "body", "mine").Error(), "mine");
    // A network error has no code to take a phrase from, so its empty text stays empty.
    EXPECT_EQ(RestClient::Result(0, false, true, "", "").Error(), "");
    EXPECT_EQ(RestClient::Result(503, true, true, "", "").Error(), "Service Unavailable");
    const std::tuple<bool, bool, bool> flags[] = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& [http, network, isError] : flags) {
        EXPECT_EQ(IsError(RestClient::Result(200, http, network, "", "x")), isError);
    }
}

TEST(RestResults, ATypedResultReadsOnlyASuccessBody) {
    // "gold" finds the member Gold in spite of its case, and the unknown key is passed over.
    const RestClient::ResultOf<Gold> read(201, false, false, R"({"gold":5,"other":1})", "");
    EXPECT_EQ(read.Content().Gold, 5);
    EXPECT_FALSE(IsError(read));

    const RestClient::ResultOf<Gold> refused(404, true, false, R"({"Gold":5})", "");
    // The body holds a readable 5, but after an HTTP error it is not read, so the content keeps
    // its default and there is no content error either.
    EXPECT_EQ(refused.Content().Gold, 0);
    EXPECT_EQ(refused.Error(), "Not Found");
    EXPECT_TRUE(refused.ContentError().empty());
}

TEST(RestResults, AnUnreadableSuccessBodyIsAnErrorThatKeepsItsFlags) {
    std::vector<std::string> lines;
    // Collects the error lines while it lives, to show that each unreadable body is logged exactly
    // once.
    const Engine::Log::Listener listener([&](const Engine::Log::Entry& entry) {
        if (entry.level == Engine::Log::Level::Error) {
            lines.push_back(entry.message);
        }
    });
    // In turn: nothing at all, no JSON, a text in place of a number, a number above the 2147483647
    // that an int32_t can hold, and a list in place of an object.
    for (const std::string body : {"", "<html>", R"({"Gold":"many"})", R"({"Gold":99999999999})", "[1]"}) {
        SCOPED_TRACE(body);
        lines.clear();
        const RestClient::ResultOf<Gold> result(200, false, false, body, "");
        EXPECT_TRUE(IsError(result));
        // Neither flag is set, so IsError has to look at the content error as well.
        EXPECT_FALSE(result.IsHttpError() || result.IsNetworkError());
        EXPECT_EQ(result.Content().Gold, 0);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], testing::StartsWith("Can't deserialize content: " + body + ", "));
    }
}

TEST(RestAddresses, JoinWithExactlyOneSlash) {
    // At most one slash is taken from each side before one is put between: "a//" and "//b" become
    // "a/", "/" and "/b", which makes "a///b". An empty action still leaves the slash at the end.
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"a/", "/b", "a/b"},     {"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"a", "/b", "a/b"},
        {"a//", "//b", "a///b"}, {"", "b", "/b"},   {"a", "", "a/"},
    };
    for (const auto& [base, action, joined] : cases) {
        EXPECT_EQ(RestClient::GetUrl(base, action), joined);
    }
}

TEST(RestAddresses, QueryStringsKeepOrderSkipNothingsAndEscape) {
    using Table = RestClient::QueryTable;
    // An empty key or a null value drops the whole entry, while a list repeats its key for each
    // element. An empty list adds nothing but keeps its place, hence "?&page=1", and a null inside
    // a list becomes an empty value. Escaping works on UTF-8 bytes, so "é" gives two escapes, and
    // a blank becomes %20 rather than a plus sign.
    const std::pair<Table, std::string_view> tables[] = {
        {{{"limit", 20}, {"page", 1}}, "?limit=20&page=1"},
        {{}, ""},
        {{{"a", 1}, {"", 2}, {"b", nullptr}, {"c", 3}}, "?a=1&c=3"},
        {{{"tags", JsonValue::array({1, 2})}}, "?tags=1&tags=2"},
        {{{"tags", JsonValue::array()}, {"page", 1}}, "?&page=1"},
        {{{"tags", JsonValue::array({1, nullptr})}}, "?tags=1&tags="},
        {{{"a", ""}}, "?a="},
        {{{"q", "x y&z"}, {"n", -4}}, "?q=x%20y%26z&n=-4"},
        {{{"é", "~._-"}}, "?%C3%A9=~._-"},
    };
    for (const auto& [table, query] : tables) {
        EXPECT_EQ(RestClient::GetQueryString(table), query);
    }
    // This overload is stricter than the one for tables: a pair with an empty value is left out
    // too, where the table writes "?a=".
    const std::vector<std::pair<std::string, std::string>> pairs = {{"a", ""}, {"b", "2"}, {"", "3"}, {"c d", "e"}};
    EXPECT_EQ(RestClient::GetQueryString(pairs), "?b=2&c%20d=e");
}

TEST(RestJson, WritesMembersInOrderCompactlyAndLeavesOutOnlyWhatIsAbsent) {
    Sample sample{.id = 5, .tags = {3, 4}, .big = int64_t{1} << 60, .ratio = 1, .kind = Sample::Kind::Some};
    sample.levels = {{12, 2}};
    sample.stored = 4;
    // An empty text is written; an absent record is not.
    EXPECT_EQ(WriteJson(sample), R"({"id":5,"name":"","tags":[3,4],"big":1152921504606846976,"ratio":1.0,"kind":1,)"
                                 R"("levels":{"12":2},"Stored":4,"Tags":[3,4],"Doubled":8})");
    // 0.1f has to be written with the shortest digits that give the same float. Widened to a
    // double first, it would come out as 0.10000000149011612.
    sample.ratio = 0.1f;
    sample.child = std::make_shared<Sample>();
    EXPECT_THAT(WriteJson(sample), testing::HasSubstr(R"("ratio":0.1,"kind":1,"child":{"id":0,"name":"","tags":[],)"));
    // A null inside a free JSON value is written, unlike an absent record in a member.
    EXPECT_EQ(WriteJson(JsonValue::object({{"guildOptions", nullptr}, {"a", 1}})), R"({"guildOptions":null,"a":1})");
}

TEST(RestJson, ReadsExactThenCaseBlindAndSkipsNullUnknownAndComputed) {
    // The null leaves the name untouched and "Name" then fills it. "doubled" matches a computed
    // key and is ignored.
    const Sample read = ReadJson<Sample>(R"({"ID":9,"name":null,"Name":"x","unknown":[1],"doubled":50,"stored":3,)"
                                         R"("child":{"id":2},"levels":{"7":1},"BIG":-9007199254740993})");
    EXPECT_EQ(read.id, 9);
    EXPECT_EQ(read.name, "x");
    EXPECT_EQ(read.stored, 3);
    ASSERT_TRUE(read.child);
    EXPECT_EQ(read.child->id, 2);
    EXPECT_EQ(read.levels.at(7), 1);
    // This is -(2^53 + 1), the first whole number that a double cannot hold. Read by way of a
    // double it would end in 2.
    EXPECT_EQ(read.big, -9007199254740993);

    // The field and its read-only twin reach one list, which holds each element once.
    EXPECT_EQ(ReadJson<Sample>(R"({"tags":[3,4],"Tags":[3,4]})").tags, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(ReadJson<Sample>(R"({"Tags":[3,4]})").tags, (std::vector<int32_t>{3, 4}));

    // In turn: a text for a number, a fraction for a whole number, 300 for an enum that rests on a
    // uint8_t and ends at 255, a table key that is no number, and a text that breaks off.
    for (const char* bad : {R"({"id":"9"})", R"({"id":1.5})", R"({"kind":300})", R"({"levels":{"x":1}})", "{"}) {
        EXPECT_THROW(ReadJson<Sample>(bad), JsonError) << bad;
    }
}

TEST(RestJson, ANumberBeyondAFloatsRangeIsNoFloat) {
    EXPECT_EQ(ReadJson<float>("3e38"), 3e38f);
    EXPECT_EQ(ReadJson<double>("1e39"), 1e39);
    EXPECT_EQ(ReadJson<glm::vec3>(R"({"x":-1.5,"y":0,"z":2})"), glm::vec3(-1.5f, 0, 2));
    // A float ends near 3.4e38 and a double near 1.8e308. So 1e39 is refused only as a float,
    // while 1e400 is refused as either.
    for (const char* bad : {"1e39", "-1e39", "1e400"}) {
        EXPECT_THROW(ReadJson<float>(bad), JsonError) << bad;
    }
    EXPECT_THROW(ReadJson<double>("1e400"), JsonError);
    // The same check must reach the parts of a vector: y is about 6.7e40.
    EXPECT_THROW(ReadJson<glm::vec3>(R"({"x":0,"y":66666666666666666666666666666666666666666.0,"z":0})"), JsonError);
}

TEST_F(RestClientTest, EveryVerbCarriesItsMethodHeadersAndBody) {
    const std::string url = api.Url("/echo");
    // With three arguments the second is the body and the third the token. With two, the second is
    // the token and "{}" is sent as the body. Each entry is a function, so its request starts only
    // when the loop calls it and the server's last request belongs to that case.
    const struct {
        std::function<Engine::Task<RestClient::Result>()> send;
        std::string method;
        std::string body;
    } cases[] = {
        {[&] { return RestClient::Get(url, "key"); }, "GET", ""},
        {[&] { return RestClient::Delete(url, "key"); }, "DELETE", ""},
        {[&] { return RestClient::Post(url, "[1]", "key"); }, "POST", "[1]"},
        {[&] { return RestClient::Patch(url, "[2]", "key"); }, "PATCH", "[2]"},
        {[&] { return RestClient::Put(url, "[3]", "key"); }, "PUT", "[3]"},
        {[&] { return RestClient::Post(url, "key"); }, "POST", "{}"},
        {[&] { return RestClient::Patch(url, "key"); }, "PATCH", "{}"},
        {[&] { return RestClient::Put(url, "key"); }, "PUT", "{}"},
    };
    for (const auto& [send, method, body] : cases) {
        SCOPED_TRACE(method + body);
        const RestClient::Result result = Await(send());
        EXPECT_FALSE(IsError(result));
        EXPECT_EQ(result.ResponseCode(), 200);
        EXPECT_EQ(result.StringContent(), R"({"Gold":7})");
        const Testing::HeardRequest heard = api.Heard();
        EXPECT_EQ(heard.method, method);
        EXPECT_EQ(heard.Header("Content-Type"), "application/json");
        EXPECT_EQ(heard.Header("Authorization"), "Bearer key");
        EXPECT_EQ(heard.body, body);
    }
}

TEST_F(RestClientTest, TokensAreSentAsTheyAreOrNotAtAll) {
    Await(RestClient::Get(api.Url("/echo")));
    EXPECT_FALSE(api.Heard().Has("Authorization"));
    // A server drops the blanks at the end of a header line; what counts is that the token was not taken for none.
    Await(RestClient::Get(api.Url("/echo"), "  "));
    EXPECT_THAT(api.Heard().Header("Authorization"), testing::StartsWith("Bearer"));
    // A line break inside a token would begin a header line of its own. The call itself still
    // returns a task, and the exception comes out of its result.
    const auto refused = RestClient::Get(api.Url("/echo"), "a\r\nX-Other: b");
    EXPECT_TRUE(Eventually([&] { return !refused.IsRunning(); }));
    EXPECT_THROW(refused.Result(), std::invalid_argument);
}

TEST_F(RestClientTest, TypedRequestsWriteTheFormAndReadTheAnswer) {
    Sample form{.id = 5};
    const auto posted = RestClient::Post<Sample, Gold>(api.Url("/echo"), form);
    // The form is changed while the request may still be on its way. The body must show 5, the
    // value at the time of the call.
    form.id = 6;
    EXPECT_EQ(Await(posted).Content().Gold, 7);
    EXPECT_THAT(api.Heard().body, testing::StartsWith(R"({"id":5,)"));
    EXPECT_FALSE(api.Heard().Has("Authorization"));

    // With a form as the argument, a single type names the form and the result stays untyped. In
    // the Put below there is only a token, and the single type names the answer.
    EXPECT_EQ(Await(RestClient::Post<Sample>(api.Url("/echo"), Sample{.id = 5})).StringContent(), R"({"Gold":7})");
    EXPECT_THAT(api.Heard().body, testing::StartsWith(R"({"id":5,)"));
    EXPECT_EQ(Await(RestClient::Put<Gold>(api.Url("/echo"), "k")).Content().Gold, 7);
    EXPECT_EQ(api.Heard().body, "{}");

    EXPECT_EQ(Await(RestClient::Get<Gold>(api.Url("/echo"))).Content().Gold, 7);
    EXPECT_EQ(api.Heard().target, "/echo");
    // The table becomes the query string of the address, and the token still comes last.
    Await(RestClient::Get<Gold>(api.Url("/echo"), {{"limit", 20}, {"page", 1}}, "k"));
    EXPECT_EQ(api.Heard().target, "/echo?limit=20&page=1");
    EXPECT_EQ(api.Heard().Header("Authorization"), "Bearer k");
    Await(RestClient::Delete<Gold>(api.Url("/echo"), {{"id", 3}}));
    EXPECT_EQ(api.Heard().method, "DELETE");
    EXPECT_EQ(api.Heard().target, "/echo?id=3");

    const RestClient::ResultOf<Gold> missing = Await(RestClient::Get<Gold>(api.Url("/missing")));
    // A 404 is a whole answer from a server: only the HTTP flag is set, the body stays readable as
    // text, and the typed content keeps its default.
    EXPECT_TRUE(missing.IsHttpError() && !missing.IsNetworkError());
    EXPECT_EQ(missing.ResponseCode(), 404);
    EXPECT_EQ(missing.StringContent(), "nobody here");
    EXPECT_EQ(missing.Error(), "Not Found");
    EXPECT_EQ(missing.Content().Gold, 0);
}

TEST_F(RestClientTest, AFormThatCannotBeWrittenFailsItsTaskAndSendsNothing) {
    // A text that is not UTF-8 has no JSON form.
    const Sample unwritable{.name = "\xff"};
    Engine::Task<RestClient::ResultOf<Gold>> typed;
    Engine::Task<RestClient::Result> untyped;
    // The failure must wait in the task instead of leaving the call. The additional parentheses
    // keep the macro from taking the comma between the template arguments for one between its own.
    EXPECT_NO_THROW((typed = RestClient::Post<Sample, Gold>(api.Url("/echo"), unwritable, "k")));
    EXPECT_NO_THROW(untyped = RestClient::Put<Sample>(api.Url("/echo"), unwritable));
    // A request that was never sent must not be counted, or the count would stay up for good.
    EXPECT_EQ(RestClient::LoadCount(), 0);
    ASSERT_TRUE(Eventually([&] { return !typed.IsRunning() && !untyped.IsRunning(); }, 5));
    EXPECT_ANY_THROW(typed.Result());
    EXPECT_ANY_THROW(untyped.Result());
    EXPECT_EQ(api.HeardCount(), 0);
}

TEST_F(RestClientTest, WhatIsNotAWholeReadableAnswerIsAnError) {
    const struct {
        std::string path;
        bool isNetworkError;
    } cases[] = {
        {"/broken", false},
        {"/garbage", false},
        {"/empty", false},
        {"/cut", true},
    };
    // The first three are whole answers that fail by their status or their content. Only the cut
    // one counts as a failure of the network, and it must bring a text that says why.
    for (const auto& [path, isNetworkError] : cases) {
        SCOPED_TRACE(path);
        const RestClient::ResultOf<Gold> result = Await(RestClient::Post<Gold>(api.Url(path), "k"));
        EXPECT_TRUE(IsError(result));
        EXPECT_EQ(result.IsNetworkError(), isNetworkError);
        EXPECT_EQ(result.Content().Gold, 0);
        if (isNetworkError) {
            EXPECT_FALSE(result.Error().empty());
        }
    }
    TakeErrors();
    // Nothing is expected to listen on port 1, so the connection fails before there is any status,
    // which leaves the code at 0.
    const RestClient::Result refused = Await(RestClient::Get("http://127.0.0.1:1/"));
    EXPECT_TRUE(refused.IsNetworkError() && !refused.IsHttpError() && !refused.Error().empty());
    EXPECT_EQ(refused.ResponseCode(), 0);
}

TEST_F(RestClientTest, AServerThatSaysNothingIsCutOffAtTheLimit) {
    const auto started = std::chrono::steady_clock::now();
    // The wait of 60 seconds is meant to outlast the client's own limit, so that the limit ends
    // the request and not the test.
    const RestClient::Result result = Await(RestClient::Post(api.Url("/silent"), "{}", "k"), 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(result.IsNetworkError());
    EXPECT_THAT(result.Error(), testing::HasSubstr("timed out"));
    // One second of leeway allows for clocks and timers that do not agree exactly.
    EXPECT_GE(seconds, RestClient::TIME_LIMIT_SECONDS - 1);
    EXPECT_EQ(RestClient::LoadCount(), 0);
}

TEST_F(RestClientTest, ARedirectIsNotFollowedAndNothingIsPostedAgain) {
    // By the HTTP standard 307 and 308 ask for the same method and body again, the case in which
    // following would post twice.
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        const int heard = api.HeardCount();
        const RestClient::ResultOf<Gold> result =
            Await(RestClient::Post<Gold, Gold>(api.Url(fmt::format("/moved?status={}", status)), Gold{.Gold = 1}, "k"));
        EXPECT_TRUE(IsError(result));
        // A redirect is reported with the network flag although an answer came, and its status is
        // kept in the code.
        EXPECT_TRUE(result.IsNetworkError());
        EXPECT_EQ(result.ResponseCode(), status);
        EXPECT_EQ(result.Error(), fmt::format("The answer is a redirect ({}), which is not followed", status));
        // A followed redirect would have added two, one for this path and one for the echo.
        EXPECT_EQ(api.HeardCount(), heard + 1);
        EXPECT_THAT(api.Heard().target, testing::StartsWith("/moved"));
    }
    EXPECT_THAT(TakeWarnings(), testing::Each(testing::HasSubstr("which is not followed")));
}

TEST_F(RestClientTest, AnAnswerLongerThanTheLimitIsCutOffWhileItComes) {
    RestClient::SetMaxAnswerBytes(1 << 20);
    // The limit is shared by all requests, so it is put back even when an ASSERT leaves the test
    // early.
    const Engine::ScopeExit restore(
        [] { RestClient::SetMaxAnswerBytes(size_t{RestClient::DEFAULT_MAX_ANSWER_MEGABYTES} << 20); });
    // Asks for 100 MiB against a limit of 1 MiB.
    const RestClient::ResultOf<Gold> refused =
        Await(RestClient::Post<Gold>(api.Url(fmt::format("/long?bytes={}", 100 << 20)), "k"));
    EXPECT_TRUE(refused.IsNetworkError());
    // What had arrived before the cut is thrown away, not handed on as half an answer.
    EXPECT_TRUE(refused.StringContent().empty());
    EXPECT_EQ(refused.Error(), "The answer is longer than the limit of 1048576 bytes");
    EXPECT_EQ(RestClient::LoadCount(), 0);
    const std::vector<std::string> warnings = TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    // The logged address ends before the query string: "?bytes=" does not appear between the path
    // and the message.
    EXPECT_THAT(warnings[0], testing::HasSubstr("POST " + api.Url("/long") +
                                                " got no whole answer: The answer is "
                                                "longer than the limit"));

    // Up to the limit, a body of blanks is taken whole, and is no JSON.
    const RestClient::ResultOf<Gold> taken =
        Await(RestClient::Post<Gold>(api.Url(fmt::format("/long?bytes={}", 1 << 20)), "k"));
    EXPECT_FALSE(taken.IsNetworkError());
    EXPECT_EQ(taken.StringContent().size(), size_t{1} << 20);
    EXPECT_TRUE(IsError(taken));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(RestClientTest, ALogLineCarriesOnlyAShortPrintableExcerptOfABody) {
    // Begins with a control character and holds a line break, both of which would spoil a log
    // line. The length is 8 + 5242880 = 5242888 bytes.
    std::string body = "\x01<html>\n" + std::string(5 << 20, 'y');
    api.Answer("/unreadable", 200, body);
    const RestClient::ResultOf<Gold> result = Await(RestClient::Post<Gold>(api.Url("/unreadable"), "k"));
    EXPECT_TRUE(IsError(result));
    // Only the log line is shortened; the result keeps the body whole.
    EXPECT_EQ(result.StringContent(), body);
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::StartsWith("Can't deserialize content: \\x01<html>\\x0Ayyy"));
    EXPECT_THAT(errors[0], testing::HasSubstr(fmt::format("... ({} bytes in all), ", body.size())));
    EXPECT_LT(errors[0].size(), 1000u);
    // Every character lies between the blank and the tilde, so the control characters have been
    // replaced by escapes such as \x0A.
    EXPECT_TRUE(std::ranges::all_of(errors[0], [](char c) { return c >= 0x20 && c < 0x7F; }));
}

TEST_F(RestClientTest, ALongAnswerIsParsedApartWhileTheFramesGoOn) {
    // Many small values, which take a parser far longer than the same bytes in one text.
    std::string body = R"({"pad":[)";
    // Each round adds 6 bytes, about 7.2 MB in all, which must stay below the limit on answers
    // checked after the loop.
    for (int i = 0; i < 1'200'000; ++i) {
        body += "[1,2],";
    }
    body += R"(0],"Gold":7})";
    ASSERT_LT(body.size(), RestClient::MaxAnswerBytes());
    api.Answer("/long-gold", 200, body);
    // Reading the same body here, on the test's own thread, gives the measure for the machine at
    // hand, so that no fixed number of milliseconds is needed.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadJson<Gold>(body).Gold, 7);
    const auto inFrame = std::chrono::steady_clock::now() - started;

    const auto reading = RestClient::Post<Gold>(api.Url("/long-gold"), "k");
    std::chrono::steady_clock::duration longest{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (reading.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        // Only the step itself is timed. The sleep afterwards is not part of a frame.
        const auto before = std::chrono::steady_clock::now();
        Step();
        longest = std::max(longest, std::chrono::steady_clock::now() - before);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(reading.IsRunning());
    EXPECT_EQ(reading.Result().Content().Gold, 7);
    EXPECT_FALSE(IsError(reading.Result()));
    // If the answer were parsed within a step, that step would take about as long as the reading
    // above. A quarter of it leaves room for ordinary delays.
    EXPECT_LT(longest, inFrame / 4) << "parsed in a frame in "
                                    << std::chrono::duration<double, std::milli>(inFrame).count() << " ms";
}

TEST_F(RestClientTest, CountersFollowTheRequestsInFlight) {
    // A request counts from the call on, before anything has been awaited, both under its own verb
    // and in the total.
    const auto get = RestClient::Get(api.Url("/echo"));
    const auto post = RestClient::Post(api.Url("/echo"), "x", "");
    EXPECT_EQ(RestClient::GetLoadCount(), 1);
    EXPECT_EQ(RestClient::PostLoadCount(), 1);
    EXPECT_EQ(RestClient::LoadCount(), 2);
    Await(get);
    Await(post);
    EXPECT_EQ(RestClient::LoadCount(), 0);

    const auto put = RestClient::Put(api.Url("/echo"), "x", "");
    const auto patch = RestClient::Patch(api.Url("/echo"), "x", "");
    const auto del = RestClient::Delete(api.Url("/echo"));
    EXPECT_EQ(RestClient::PutLoadCount(), 1);
    EXPECT_EQ(RestClient::PatchLoadCount(), 1);
    EXPECT_EQ(RestClient::DeleteLoadCount(), 1);
    EXPECT_EQ(RestClient::LoadCount(), 3);
    Await(put);
    Await(patch);
    Await(del);
    EXPECT_EQ(RestClient::LoadCount(), 0);

    // A request that fails without reaching a server has to lower the count as well.
    Await(RestClient::Get("http://127.0.0.1:1/"));
    EXPECT_EQ(RestClient::LoadCount(), 0);
}

TEST_F(RestClientTest, RequestsStartedWhileCountingIsOffAreLeftUncountedUntilOneEnds) {
    // The switch is shared state too, so it is cleared however the test ends.
    const Engine::ScopeExit restore([] { RestClient::SetDoNotCountNextRequest(false); });
    const auto counted = RestClient::Get(api.Url("/echo"));
    RestClient::SetDoNotCountNextRequest(true);
    // Despite its name the switch covers more than one request: both of these start while it is
    // on, and neither is counted.
    const auto first = RestClient::Post(api.Url("/echo"), "x", "");
    const auto second = RestClient::Put(api.Url("/echo"), "x", "");
    EXPECT_EQ(RestClient::GetLoadCount(), 1);
    EXPECT_EQ(RestClient::PostLoadCount(), 0);
    EXPECT_EQ(RestClient::PutLoadCount(), 0);
    EXPECT_TRUE(RestClient::DoNotCountNextRequest());
    // The end of a request that was counted clears it too, and the uncounted ones lower nothing.
    Await(counted);
    EXPECT_FALSE(RestClient::DoNotCountNextRequest());
    Await(first);
    Await(second);
    // If the two uncounted requests had lowered the count when they ended, it would not be back at
    // zero.
    EXPECT_EQ(RestClient::LoadCount(), 0);

    RestClient::SetDoNotCountNextRequest(true);
    Await(RestClient::Get("http://127.0.0.1:1/"));
    // The end of an uncounted request clears the switch too, even when it failed, so the next one
    // is counted again.
    EXPECT_FALSE(RestClient::DoNotCountNextRequest());
    const auto next = RestClient::Delete(api.Url("/echo"));
    EXPECT_EQ(RestClient::DeleteLoadCount(), 1);
    Await(next);
    EXPECT_EQ(RestClient::LoadCount(), 0);
}

TEST_F(RestClientTest, ARequestThatIsStoppedWhileItWaitsIsNoLongerCounted) {
    const auto waiting = RestClient::Post(api.Url("/silent"), "{}", "k");
    EXPECT_EQ(RestClient::PostLoadCount(), 1);
    // Waits until the server holds the request, so that the stop hits one that is really in flight
    // and not one still to be sent.
    ASSERT_TRUE(Eventually([&] { return api.HeardCount() == 1; }, 10));
    waiting.Stop();
    EXPECT_FALSE(waiting.IsRunning());
    // The count falls as part of the stop, with no further waiting, although the server has still
    // not answered.
    EXPECT_EQ(RestClient::PostLoadCount(), 0);
    EXPECT_EQ(RestClient::LoadCount(), 0);
}

TEST_F(RestClientTest, HttpsIsTrustedOnlyWhenAnAuthorityVouchesForTheServer) {
    // No authority has been named yet, so the test's own one is unknown and the connection fails
    // before any answer.
    const RestClient::Result untrusted = Await(RestClient::Post(api.SecureUrl("/echo"), "k"));
    EXPECT_TRUE(untrusted.IsNetworkError());
    EXPECT_THAT(untrusted.Error(), testing::StartsWith("The server's certificate is not trusted: "));
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("got no whole answer: The server's certificate "
                                                                     "is not trusted")));

    SimpleWebRequestCert::SetTrustedAuthorities(api.AuthorityFile().string());
    const RestClient::ResultOf<Gold> trusted = Await(RestClient::Post<Gold>(api.SecureUrl("/echo"), "k"));
    // The setting is shared by all requests and is put back right after the answer, before the
    // expectations.
    SimpleWebRequestCert::SetTrustedAuthorities({});
    EXPECT_FALSE(IsError(trusted)) << trusted.Error();
    EXPECT_EQ(trusted.Content().Gold, 7);
    EXPECT_EQ(api.Heard().Header("Authorization"), "Bearer k");

    // The certificate names 127.0.0.1, not the name by which the same server is reached here.
    SimpleWebRequestCert::SetTrustedAuthorities(api.AuthorityFile().string());
    std::string byName = api.SecureUrl("/echo");
    // Replaces the 9 characters of the address and leaves the port, so the same server is reached
    // under another name.
    byName.replace(byName.find("127.0.0.1"), 9, "localhost");
    const RestClient::Result misnamed = Await(RestClient::Post(byName, "k"));
    SimpleWebRequestCert::SetTrustedAuthorities({});
    EXPECT_TRUE(misnamed.IsNetworkError());
    // The authority is accepted this time, so the error must be about the name and not about who
    // signed.
    EXPECT_THAT(misnamed.Error(), testing::HasSubstr("subject name"));
}

} // namespace
} // namespace Orvane::HttpRestClient
