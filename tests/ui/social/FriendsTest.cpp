/*
 * Drives the friends window with clicks and typed text against request handlers that play the
 * server, and checks rows, dialogs and the badge. The handlers share local lists with the test
 * body by reference, so accepting or removing someone changes the next answer, and the window can
 * show it only by asking again. Handlers are registered before the window opens, because opening
 * it already sends requests. The LAN test registers none beyond the fixture's notification. The
 * badge text is checked on its own, without a window.
 */
#include "gamedata/characters/PlayerIcon.h"
#include "network/requests/FriendMessages.h"
#include "ui/social/SocialTest.h"
#include "ui/social/members/UINotificationBadge.h"

namespace Orvane::Testing {
namespace {

namespace Id = GameNetworkingConsts;

class Friends : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // Answers the badge's request with default values. The test of the badge registers the
        // same id again with a real count, so the later handler has to win.
        Serve(Id::FriendRequestNotification,
              std::function([](const EmptyMessage&) { return ResponseFriendRequestNotificationMessage{}; }));
    }
};

// From ten on, the count is cut down to its ten and marked with a plus, so 19 reads 10+ and 98
// reads 90+. From 99 on the text stays at 99+, so 98 and 99 sit on either side of that change.
TEST(NotificationBadge, CountsOfTenAndMoreReadByTheTen) {
    const struct {
        int count;
        const char* text;
    } cases[] = {{0, "0"},    {7, "7"},    {9, "9"},    {10, "10+"}, {19, "10+"},
                 {95, "90+"}, {98, "90+"}, {99, "99+"}, {250, "99+"}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(UINotificationBadge::BadgeText(count), text) << count;
}

TEST_F(Friends, ALanHostSaysTheServiceIsNotThere) {
    Open("Friends");
    Settle();
    // Each list says so where its characters would be, and neither opening nor searching raises a dialog.
    EXPECT_EQ(DialogText(), "");
    for (const std::string tab : {"FriendsTab", "RequestsTab", "FindTab"}) {
        Click(tab.c_str());
        Settle();
        // This tab is put through a typed search as well, which must end in the same notice as
        // merely opening it.
        if (tab == "FindTab") {
            Click("Search/Name");
            Type("Ci");
            Click("Search/Find");
            Settle();
        }
        const std::string list = tab == "FriendsTab" ? "FriendList" : tab == "RequestsTab" ? "RequestList" : "Search";
        EXPECT_EQ(DialogText(), "") << tab;
        EXPECT_TRUE(IsShown(list + "/Rows/Unavailable")) << tab;
        EXPECT_EQ(TextOf(list + "/Rows/Unavailable"), "Service is not available") << tab;
        EXPECT_FALSE(IsShown(list + "/Rows/Empty")) << tab;
    }
    // Not serving them is the host's way, and no fault to log.
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
    EXPECT_THAT(TakeWarnings(), ::testing::IsEmpty());
}

TEST_F(Friends, TheListLoadsFromTheServerAndRemovingAFriendAsksAndReloads) {
    std::vector<SocialCharacterData> friends = {Character("Bob", 4), Character("<color=red>Eve</color>", 9)};
    std::vector<std::string> removed;
    Serve(Id::GetFriends,
          std::function([&](const EmptyMessage&) { return ResponseGetFriendsMessage{.friends = friends}; }));
    Serve(Id::RemoveFriend, std::function([&](const RequestRemoveFriendMessage& request) {
              removed.push_back(request.friendId);
              // Dropping the friend here makes the reload visible: the next GetFriends answer has
              // one character fewer, so the count falls from 2 to 1.
              std::erase_if(friends, [&](const SocialCharacterData& one) { return one.id == request.friendId; });
              return ResponseRemoveFriendMessage{};
          }));
    Open("Friends");
    Settle();
    EXPECT_EQ(DialogText(), "");
    EXPECT_EQ(TextOf("FriendList/Rows/Items/Title"), "Bob");
    EXPECT_TRUE(ShowsText("Lv: 4"));
    EXPECT_TRUE(ShowsText("Member: 2"));
    EXPECT_FALSE(IsShown("FriendList/Rows/Empty"));
    // Another player's name is shown as written, and cannot colour itself.
    const std::vector<Label*> names = Element("FriendList/Rows/Items")->FindAllInChildren<Label>();
    EXPECT_TRUE(std::ranges::any_of(names, [](const Label* label) {
        return label->GetText().find("Eve") != std::string::npos &&
               label->GetText().find("<color") == std::string::npos;
    }));

    Click("FriendList/Rows/Items/Remove");
    Step();
    EXPECT_EQ(DialogText(), "You want to remove Bob from friend list?");
    Click("MessageDialog/Yes");
    Settle();
    // The request carries the friend's id, which for a character made by Character("Bob", 4)
    // equals the name.
    EXPECT_EQ(removed, std::vector<std::string>{"Bob"});
    EXPECT_TRUE(ShowsText("Member: 1"));
}

TEST_F(Friends, ASearchIsSentAsTypedAndARequestAsksFirst) {
    std::vector<std::string> searched, requested;
    Serve(Id::FindCharacters, std::function([&](const RequestFindCharactersMessage& request) {
              searched.push_back(request.characterName);
              return ResponseSocialCharacterListMessage{.characters = {Character("Cid", 2)}};
          }));
    Serve(Id::SendFriendRequest, std::function([&](const RequestSendFriendRequestMessage& request) {
              requested.push_back(request.requesteeId);
              return ResponseSendFriendRequestMessage{};
          }));
    Serve(Id::GetFriends, std::function([](const EmptyMessage&) { return ResponseGetFriendsMessage{}; }));
    Open("Friends");
    Settle();
    EXPECT_TRUE(IsShown("FriendList/Rows/Empty"));
    EXPECT_FALSE(IsShown("FriendList/Rows/Unavailable"));
    Click("FindTab");
    Settle();
    EXPECT_FALSE(IsShown("Search/Rows/Unavailable"));
    Click("Search/Name");
    Type("Ci");
    Click("Search/Find");
    Settle();
    // Opening the tab already searches once with an empty name; the Find button sends the second
    // search with the typed text.
    EXPECT_EQ(searched, (std::vector<std::string>{"", "Ci"}));
    Click("Search/Rows/Items/Request");
    Step();
    EXPECT_EQ(DialogText(), "You want to request Cid to be friend?");
    Click("MessageDialog/Yes");
    Settle();
    EXPECT_EQ(requested, std::vector<std::string>{"Cid"});
    // A request that went through searches again with the same name.
    EXPECT_EQ(searched.back(), "Ci");
    // The three are the empty search on opening, the typed one, and the repeat after the request
    // succeeded.
    EXPECT_EQ(searched.size(), 3u);
}

TEST_F(Friends, ARequestIsAcceptedWithoutAQuestionAndTheBadgeCountsAgain) {
    std::vector<SocialCharacterData> requests = {Character("Dora", 9), Character("Eli", 2)};
    std::vector<std::string> accepted;
    Serve(Id::GetFriendRequests, std::function([&](const EmptyMessage&) {
              return ResponseGetFriendRequestsMessage{.friendRequests = requests};
          }));
    Serve(Id::FriendRequestNotification, std::function([&](const EmptyMessage&) {
              // The count comes from the same list as the rows, so once Dora is gone the badge
              // goes from 2 to 1 only if the window asks for it again.
              return ResponseFriendRequestNotificationMessage{.notificationCount = Engine::Count(requests)};
          }));
    Serve(Id::AcceptFriendRequest, std::function([&](const RequestAcceptFriendRequestMessage& request) {
              accepted.push_back(request.requesterId);
              std::erase_if(requests, [&](const SocialCharacterData& one) { return one.id == request.requesterId; });
              return ResponseAcceptFriendRequestMessage{};
          }));
    Serve(Id::GetFriends, std::function([](const EmptyMessage&) { return ResponseGetFriendsMessage{}; }));
    Open("Friends");
    Settle();
    EXPECT_EQ(TextOf("RequestsTab/Badge"), "2");
    Click("RequestsTab");
    Settle();
    EXPECT_EQ(TextOf("RequestList/Rows/Items/Title"), "Dora");
    Click("RequestList/Rows/Items/Accept");
    Settle();
    EXPECT_EQ(DialogText(), "");
    EXPECT_EQ(accepted, std::vector<std::string>{"Dora"});
    EXPECT_EQ(TextOf("RequestList/Rows/Items/Title"), "Eli");
    EXPECT_TRUE(ShowsText("Member: 1"));
    EXPECT_EQ(TextOf("RequestsTab/Badge"), "1");
}

class FriendsWithProfiles : public Friends {
protected:
    void AddContent() override {
        // The two icons use different pictures, so a row with the wrong icon fails the comparison
        // with the fox sprite.
        AddFiles({
            {"cosmetics/icons/elk.json",
             R"({"type": "PlayerIcon", "defaultTitle": "Elk", "icon": "icons/signs/person.svg"})"},
            {"cosmetics/icons/fox.json",
             R"({"type": "PlayerIcon", "defaultTitle": "Fox", "icon": "icons/signs/crown.svg"})"},
            {"cosmetics/titles/wanderer.json", R"({"type": "PlayerTitle", "defaultTitle": "Wanderer"})"},
        });
    }
};

TEST_F(FriendsWithProfiles, ARowShowsTheMembersPortraitTitleAndTheBuffsOfOneInSight) {
    const std::string bobId = AddGuest("Bob").entity->Id();
    SocialCharacterData bob = Character("Bob", 4);
    // Bob's id is replaced by that of the guest's entity, which ties his row to a character in the
    // scene. Eve keeps an id without such an entity, so her buffs stay hidden.
    bob.id = bobId;
    bob.iconDataId = DataIdOf("cosmetics/icons/fox");
    bob.titleDataId = DataIdOf("cosmetics/titles/wanderer");
    Serve(Id::GetFriends, std::function([&](const EmptyMessage&) {
              return ResponseGetFriendsMessage{.friends = {bob, Character("Eve", 9)}};
          }));
    Open("Friends");
    Settle();
    // Rows are keyed by their title, so the test does not depend on their order. Inactive children
    // are skipped, as they are not on show.
    std::map<std::string, SceneObject*> rows;
    for (SceneObject* row : Element("FriendList/Rows/Items")->Children())
        if (row->IsActive())
            rows[row->FindChild("Texts/Title")->GetComponent<Label>()->GetText()] = row;
    // The test must stop here if a name is missing: operator[] would insert a null pointer, and
    // the checks below would dereference it.
    ASSERT_TRUE(rows.contains("Bob") && rows.contains("Eve"));
    EXPECT_EQ(rows["Bob"]->FindChild("Texts/PlayerTitle")->GetComponent<Label>()->GetText(), "Wanderer");
    EXPECT_EQ(rows["Bob"]->FindChild("IconFrame/Icon")->GetComponent<Picture>()->GetSprite(),
              Assets::Load<PlayerIcon>("cosmetics/icons/fox")->Icon());
    EXPECT_TRUE(rows["Bob"]->FindChild("Texts/Buffs")->IsActive()) << "Bob is in sight";
    EXPECT_FALSE(rows["Eve"]->FindChild("Texts/Buffs")->IsActive()) << "Eve is not";
}

} // namespace
} // namespace Orvane::Testing
