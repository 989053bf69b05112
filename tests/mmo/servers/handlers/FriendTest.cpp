/*
 * Sends friend requests from test clients to a map server and checks both the code answered and
 * the relations that remain. The fixture puts the handlers in place, starts the map and joins
 * three characters, which the tests then use as the two sides of a relation and a bystander. The
 * lists are read back through requests of their own, so a check sees what a player would be shown
 * and not the inside of the handlers.
 */
#include "MapHandlersTest.h"

#include "mmo/servers/handlers/MMOServerFriendMessageHandlers.h"

namespace Orvane::MMO::Testing {
namespace {

using enum UITextKeys;

class Friends : public MapHandlersTest {
protected:
    void SetUp() override {
        MapHandlersTest::SetUp();
        // A skip or a fatal assertion in the base set-up ends that function alone and comes back
        // here as a normal return, so without this check the map would be started on a half-made
        // fixture.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        MMOServerFriendMessageHandlers* handlers = Add<MMOServerFriendMessageHandlers>();
        // The pointer is captured by value, since the local is gone once SetUp returns while the
        // function is kept in the fixture.
        registerRequests = [handlers](Engine::NetServer& server) { ORVANE_FRIEND_REQUESTS(ORVANE_TEST_SERVE) };
        StartMap();
        ada = &Join("Ada");
        bob = &Join("Bob");
        cid = &Join("Cid");
    }

    // Keeps the order and any duplicates of the answer, so comparing with a vector checks both as
    // well as the ids.
    static std::vector<std::string> IdsOf(const std::vector<SocialCharacterData>& characters) {
        std::vector<std::string> ids;
        for (const SocialCharacterData& character : characters) {
            ids.push_back(character.id);
        }
        return ids;
    }
    std::vector<std::string> FriendsOf(Player& player) { return IdsOf(Ask(player, Id::GetFriends).response.friends); }
    std::vector<std::string> RequestsTo(Player& player) {
        return IdsOf(Ask(player, Id::GetFriendRequests).response.friendRequests);
    }

    // Null until the map has started; they point at players that Join hands out by reference, and
    // the fixture does not delete them.
    Player* ada = nullptr;
    Player* bob = nullptr;
    Player* cid = nullptr;
};

TEST_P(Friends, ARefusedChangeLeavesNoRelation) {
    const std::string self = ada->character->Id();
    const std::string bobId = bob->character->Id();
    // The cases run one after another on the same server with nothing reset between them, so a
    // relation left by one would show in the checks that follow it.
    const struct {
        const char* what;
        std::function<UITextKeys()> ask;
    } cases[] = {
        {"befriending oneself", [&] { return Code(*ada, Id::AddFriend, {.friendId = self}); }},
        {"asking oneself", [&] { return Code(*ada, Id::SendFriendRequest, {.requesteeId = self}); }},
        {"asking nobody", [&] { return Code(*ada, Id::SendFriendRequest, {.requesteeId = ""}); }},
        {"accepting what was not asked", [&] { return Code(*ada, Id::AcceptFriendRequest, {.requesterId = bobId}); }},
        {"declining what was not asked", [&] { return Code(*ada, Id::DeclineFriendRequest, {.requesterId = bobId}); }},
        {"accepting oneself", [&] { return Code(*ada, Id::AcceptFriendRequest, {.requesterId = self}); }},
        {"declining oneself", [&] { return Code(*ada, Id::DeclineFriendRequest, {.requesterId = self}); }},
    };
    for (const auto& [what, ask] : cases) {
        EXPECT_EQ(ask(), UI_ERROR_NOT_ALLOWED) << what;
        EXPECT_TRUE(FriendsOf(*ada).empty()) << what;
        EXPECT_TRUE(RequestsTo(*ada).empty()) << what;
        // Bob's list is read too, because a request sent by Ada would be kept on his side and not
        // on hers.
        EXPECT_TRUE(RequestsTo(*bob).empty()) << what;
    }
}

TEST_P(Friends, AnAcceptedRequestBefriendsBothAndADeclinedOneIsGone) {
    EXPECT_EQ(Code(*ada, Id::SendFriendRequest, {.requesteeId = bob->character->Id()}), UI_FRIEND_REQUESTED);
    EXPECT_EQ(Code(*cid, Id::SendFriendRequest, {.requesteeId = bob->character->Id()}), UI_FRIEND_REQUESTED);
    EXPECT_EQ(Ask(*bob, Id::FriendRequestNotification).response.notificationCount, 2);
    // The order counts here: Ada asked before Cid and is listed first.
    EXPECT_EQ(RequestsTo(*bob), (std::vector{ada->character->Id(), cid->character->Id()}));
    // Only the one asked can accept.
    EXPECT_EQ(Code(*ada, Id::AcceptFriendRequest, {.requesterId = bob->character->Id()}), UI_ERROR_NOT_ALLOWED);

    EXPECT_EQ(Code(*bob, Id::AcceptFriendRequest, {.requesterId = ada->character->Id()}), UI_FRIEND_REQUEST_ACCEPTED);
    EXPECT_EQ(Code(*bob, Id::DeclineFriendRequest, {.requesterId = cid->character->Id()}), UI_FRIEND_REQUEST_DECLINED);
    // Declining removed the request, so accepting it now gets the same answer as one that was not
    // asked.
    EXPECT_EQ(Code(*bob, Id::AcceptFriendRequest, {.requesterId = cid->character->Id()}), UI_ERROR_NOT_ALLOWED);
    EXPECT_EQ(FriendsOf(*bob), std::vector{ada->character->Id()});
    EXPECT_EQ(FriendsOf(*ada), std::vector{bob->character->Id()});
    EXPECT_TRUE(FriendsOf(*cid).empty());
    // Two requests came in, one was accepted and one declined, so none is left to count.
    EXPECT_EQ(Ask(*bob, Id::FriendRequestNotification).response.notificationCount, 0);

    // Ada alone removes the friendship, yet it has to go from both lists.
    EXPECT_EQ(Code(*ada, Id::RemoveFriend, {.friendId = bob->character->Id()}), UI_FRIEND_REMOVED);
    EXPECT_TRUE(FriendsOf(*ada).empty());
    EXPECT_TRUE(FriendsOf(*bob).empty());
}

TEST_P(Friends, TheRequestListAndItsBadgeAskedInOneFrameAreBothAnswered) {
    // As the friends window opens: the list of requests, and the count on its tab.
    EXPECT_EQ(Code(*bob, Id::SendFriendRequest, {.requesteeId = ada->character->Id()}), UI_FRIEND_REQUESTED);
    // The client is used directly because the Ask helper returns a finished answer: through it,
    // the second request would go out after the first was answered. Here both are under way before
    // either is awaited.
    Engine::NetClient& client = ada->client->Client();
    client.RegisterResponse(Id::GetFriendRequests);
    client.RegisterResponse(Id::FriendRequestNotification);
    auto listing = client.Ask(Id::GetFriendRequests, {});
    auto counting = client.Ask(Id::FriendRequestNotification, {});
    const auto listed = Await(std::move(listing));
    const auto counted = Await(std::move(counting));
    EXPECT_TRUE(listed.IsSuccess());
    EXPECT_EQ(IdsOf(listed.response.friendRequests), std::vector{bob->character->Id()});
    EXPECT_TRUE(counted.IsSuccess());
    EXPECT_EQ(counted.response.notificationCount, 1);
}

TEST_P(Friends, CharactersAreFoundByName) {
    // Adding a friend directly needs no request and no consent from Cid.
    EXPECT_EQ(Code(*ada, Id::AddFriend, {.friendId = cid->character->Id()}), UI_FRIEND_ADDED);
    EXPECT_EQ(FriendsOf(*ada), std::vector{cid->character->Id()});
    // Part of a name is enough: "Bo" matches Bob and neither Ada nor Cid.
    const auto found = Ask(*ada, Id::FindCharacters, {.characterName = "Bo"});
    EXPECT_EQ(found.response.message, NONE);
    EXPECT_EQ(IdsOf(found.response.characters), std::vector{bob->character->Id()});
}

INSTANTIATE_TEST_SUITE_P(SQLite, Friends, testing::Values(Backend::SQLite));

} // namespace
} // namespace Orvane::MMO::Testing
