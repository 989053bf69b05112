// A database client that goes away while requests wait for it is not touched again: each request ends as one that
// found no database.

#include "CentralFixture.h"

#include "mmo/servers/map/CharacterSession.h"
#include "records/PlayerCharacterData.h"

namespace Orvane::MMO::Testing {
namespace {

/// The accounts in memory, except that a login's check waits until it is let go, and that it can leave as a
/// removed client does while its memory stays, so that a use after that is counted rather than undefined.
class LeavingDatabaseClient : public MemoryDatabaseClient {
public:
    int asked = 0;
    int askedAfterLeaving = 0;
    bool isLoginHeld = false;
    bool isLoginAsked = false;
    bool hasLeft = false;

    void Leave() {
        hasLeft = true;
        Retire();
    }

private:
    template <class Request, class Forward>
    auto Through(Request request, Forward forward) {
        ++asked;
        askedAfterLeaving += hasLeft ? 1 : 0;
        if constexpr (std::is_same_v<Request, ValidateUserLoginReq>) {
            if (isLoginHeld) {
                isLoginAsked = true;
                return HeldLogin(this, FindByName(request.Username)->userId);
            }
        }
        return forward(std::move(request));
    }

    /// Not tied to the client: the answer was on its way before the client left.
    static Engine::Task<DatabaseApiResultOf<ValidateUserLoginResp>> HeldLogin(const LeavingDatabaseClient* client,
                                                                              std::string userId) {
        co_await Engine::Until([client] { return !client->isLoginHeld; });
        co_return DatabaseApiResultOf<ValidateUserLoginResp>{.Outcome = DatabaseOutcome::Done,
                                                             .Response = {.UserId = userId}};
    }

public:
#define ORVANE_TEST_LEAVING_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                              \
    ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord) override {                           \
        return Through(std::move(request),                                                                             \
                       [this](RequestRecord held) { return MemoryDatabaseClient::operation(std::move(held)); });       \
    }
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_TEST_LEAVING_OPERATION)
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_TEST_LEAVING_OPERATION)
#undef ORVANE_TEST_LEAVING_OPERATION
};

class DatabaseClientGone : public CentralFixture {};

TEST_F(DatabaseClientGone, ALoginWaitingWhenTheClientLeavesIsAnsweredServiceNotAvailableWithoutTouchingIt) {
    LeavingDatabaseClient leaving;
    central->SetDatabaseClient(&leaving);
    CentralNetworkManager* player = Connect();
    ASSERT_EQ(Register(*player, "ada", "secret"), UITextKeys::NONE);
    leaving.isLoginHeld = true;
    Answer<ResponseUserLoginMessage> login;
    player->RequestUserLogin("ada", "secret", login.Callback());
    ASSERT_TRUE(Eventually([&] { return leaving.isLoginAsked; }));
    leaving.Leave();
    leaving.isLoginHeld = false;
    ASSERT_TRUE(Eventually([&] { return login.code.has_value(); }));
    EXPECT_EQ(login.response.message, UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    EXPECT_EQ(leaving.askedAfterLeaving, 0);
    EXPECT_FALSE(central->DatabaseClient());
}

/// A step that holds its character's queue until it is let go.
Engine::Task<DatabaseOutcome> HeldStep(const bool* isHeld) {
    co_await Engine::Until([isHeld] { return !*isHeld; });
    co_return DatabaseOutcome::Done;
}

TEST_F(DatabaseClientGone, ASaveWaitingBehindATradeWhenTheClientLeavesFailsWithoutTouchingIt) {
    LeavingDatabaseClient leaving;
    CharacterSession session("hero", "user", [client = DatabaseClientRef(&leaving)] { return client; });
    // The character's trade is stored first, so its save waits in the queue with the client to be used after.
    bool isHeld = true;
    const Engine::Task<DatabaseOutcome> trade = session.Submit("hold the queue", [&isHeld] {
        return std::vector<DatabaseStep>{[&isHeld](IDatabaseClient&) { return HeldStep(&isHeld); }};
    });
    auto character = std::make_shared<PlayerCharacterData>();
    character->SetId("hero");
    character->SetUserId("user");
    const Engine::Task<DatabaseOutcome> saved = session.Save(character, std::nullopt);
    Step(3);
    ASSERT_TRUE(saved.IsRunning());
    leaving.Leave();
    isHeld = false;
    ASSERT_TRUE(Eventually([&] { return !saved.IsRunning(); }));
    EXPECT_EQ(saved.Result(), DatabaseOutcome::Refused);
    EXPECT_EQ(leaving.asked, 0);
    EXPECT_EQ(leaving.askedAfterLeaving, 0);
}

} // namespace
} // namespace Orvane::MMO::Testing
