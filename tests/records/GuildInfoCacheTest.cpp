/*
 * Drives the guild info cache against handlers that hold each summary request until the test
 * replies. Ask calls the cache for guild 12 and counts what comes back in answers, while Answer
 * runs the newest held callback. The number of held callbacks tells how often the cache went to
 * the server, and StepSeconds moves time past the five-second limit.
 */
#include "records/caches/GuildInfoCacheManager.h"

#include "RecordsTest.h"
#include "network/handlers/IClientGuildHandlers.h"

namespace Orvane {
namespace {

using Engine::AckResponseCode;

// Makes an override that returns false, so a subclass has to override only the requests its test
// needs.
#define REFUSE_TO_SEND(id, name, Response, ...)                                                                        \
    ORVANE_SENDER_SIGNATURE(name, Response, __VA_ARGS__) override {                                                    \
        return false;                                                                                                  \
    }

class SilentGuildHandlers : public Component, public IClientGuildHandlers {
public:
    ORVANE_GUILD_REQUESTS(REFUSE_TO_SEND)
};

/// Keeps the requests for summaries, for the test to answer.
class HeldGuildRequests : public SilentGuildHandlers {
public:
    std::vector<ResponseCallback<ResponseGetGuildInfoMessage>> requests;

    bool RequestGetGuildInfo(const RequestGetGuildInfoMessage&,
                             ResponseCallback<ResponseGetGuildInfoMessage> callback) override {
        requests.push_back(std::move(callback));
        return true;
    }
};

class GuildInfoCacheTest : public RecordsTest {
public:
    GuildInfoCacheTest() { GameInstance::ClientGuildHandlers = server; }

    void Ask() {
        GuildInfoCacheManager::LoadOrGetGuildInfoFromCache(12, [this](const GuildListEntry&) { ++answers; });
    }

    // Needs at least one Ask that reached the server, since back() on an empty vector is
    // undefined. The callback stays in the vector, so its size keeps counting requests.
    void Answer(AckResponseCode code, UITextKeys error = UITextKeys::NONE) {
        ResponseGetGuildInfoMessage response;
        response.message = error;
        response.guild.id = 12;
        server->requests.back()({}, code, response);
    }

    HeldGuildRequests* server = Game().Owner().AddComponent<HeldGuildRequests>();
    int answers = 0;
};

TEST_F(GuildInfoCacheTest, TheServerIsAskedOnceForEveryFiveSeconds) {
    Ask();
    Ask();
    Answer(AckResponseCode::Success);
    StepSeconds(4.9);
    Ask();
    EXPECT_EQ(server->requests.size(), 1u);
    EXPECT_EQ(answers, 2);
    StepSeconds(0.2);
    Ask();
    EXPECT_EQ(server->requests.size(), 2u);
}

// Both kinds of failure count: a timeout, and a success code that carries an error message. No
// time passes between the calls, so a failure must not start the five-second wait.
TEST_F(GuildInfoCacheTest, AFailureStoresNothingAndTheNextCallAsksAgain) {
    Ask();
    Answer(AckResponseCode::Timeout);
    Ask();
    Answer(AckResponseCode::Success, UITextKeys::UI_ERROR_GUILD_NOT_FOUND);
    Ask();
    EXPECT_EQ(server->requests.size(), 3u);
    EXPECT_EQ(answers, 0);
}

} // namespace
} // namespace Orvane
