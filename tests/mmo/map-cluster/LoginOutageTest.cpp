/*
 * Checks that a map server which gets no answer when it checks a player's login kicks the player
 * for an unavailable service, not for a bad login. A database client that wraps the real one fails
 * just that check and forwards the rest. The test registers, logs in and selects a character
 * first, then puts the wrapper into the map server, tries to enter, and repeats the entry with the
 * real client back in place.
 */
#include "MapCluster.h"

#include <mutex>

namespace Orvane::MMO::Testing {
namespace {

/// The map server's way to the database service, except that the check of a login goes unanswered, as while the
/// service is away.
class UnansweredLoginClient : public IDatabaseClient, public Engine::Referable {
public:
    explicit UnansweredLoginClient(IDatabaseClient& inner) : _inner(inner) {}

// Expands to one override per operation. The request type picks the branch at compile time:
// ValidateAccessTokenReq gets a result with Error set and never reaches the inner client, while
// another request is moved on and awaited.
#define ORVANE_TEST_UNANSWERED_LOGIN_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                     \
    ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord) override {                           \
        if constexpr (std::is_same_v<RequestRecord, ValidateAccessTokenReq>) {                                         \
            co_return DatabaseApiResultOf<ResponseRecord>{.Error = "not answered"};                                    \
        } else {                                                                                                       \
            co_return co_await _inner.operation(std::move(request));                                                   \
        }                                                                                                              \
    }
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_TEST_UNANSWERED_LOGIN_OPERATION)
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_TEST_UNANSWERED_LOGIN_OPERATION)
#undef ORVANE_TEST_UNANSWERED_LOGIN_OPERATION

private:
    // Not owned, so it must outlive this wrapper.
    IDatabaseClient& _inner;
};

TEST_F(MapCluster, APlayerWhoseLoginCannotBeCheckedIsToldThatTheServiceIsNotAvailable) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    UnansweredLoginClient away(*localDatabase);
    // Guards the warnings, which the listener's callback fills. Both are declared before the
    // listener and so outlive it, as the callback holds them by reference.
    std::mutex mutex;
    std::vector<std::string> warnings;
    const Engine::Log::Listener listener([&](const Engine::Log::Entry& entry) {
        const std::scoped_lock lock(mutex);
        warnings.push_back(entry.message);
    });
    CentralNetworkManager* central = Connect();
    ASSERT_EQ(CentralFixture::Register(*central, "ada", "secret"), UITextKeys::NONE);
    Account ada;
    ada.login = CentralFixture::LogIn(*central, "ada", "secret");
    ASSERT_EQ(CentralFixture::Create(*central, "adachar"), UITextKeys::NONE);
    ada.character = CentralFixture::Characters(*central).characters.at(0);
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*central, ada.character->Id());
    // Swapped only now, so that registering, logging in and selecting the character have already
    // succeeded and the entry alone meets the outage.
    vale->SetDatabaseClient(&away);
    ada.visit.Enter(selected.networkAddress, selected.networkPort, ada.Login());
    // Holds for any result but success; the kick's reason below tells the outage from a refused
    // login.
    EXPECT_NE(ada.visit.ready, AckResponseCode::Success);
    ASSERT_TRUE(ada.visit.AwaitKick());
    EXPECT_EQ(ada.visit.kickedFor, UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    {
        // The block releases the mutex before the second visit, since the listener needs it for
        // each entry logged then.
        const std::scoped_lock lock(mutex);
        EXPECT_THAT(warnings, ::testing::Contains(
                                  ::testing::HasSubstr("the database service is not available to check its login")));
        EXPECT_THAT(warnings, ::testing::Not(::testing::Contains(::testing::HasSubstr("its login is not valid"))));
    }
    // Once the service answers again, the same login lets the player in.
    vale->SetDatabaseClient(localDatabase);
    MapVisit again;
    again.Enter(selected.networkAddress, selected.networkPort, ada.Login());
    EXPECT_EQ(again.ready, AckResponseCode::Success);
}

} // namespace
} // namespace Orvane::MMO::Testing
