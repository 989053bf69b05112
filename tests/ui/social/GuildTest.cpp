/*
 * Runs the guild window through founding, editing roles, viewing skills, picking an emblem,
 * leaving, joining again and handing out roles, and checks both the screen and the guild data
 * behind it. Most tests found a guild as the player and then open the window; others act through a
 * guest who sends requests directly. GuildWindow's tests use the host's own guild handling, while
 * those of GuildServer register handlers for searches and join requests. The joined guild is
 * global state, so it is null before founding and after leaving.
 */
#include "gamedata/GameInstance.h"
#include "gamedata/skills/GuildIcon.h"
#include "network/requests/GuildMessages.h"
#include "network/social/GuildData.h"
#include "network/social/GuildOptions.h"
#include "ui/shell/wrappers/DropdownWrapper.h"
#include "ui/social/SocialTest.h"
#include "ui/social/guild/UIGuildIcon.h"

namespace Orvane::Testing {
namespace {

namespace Id = GameNetworkingConsts;

// Adds a skill and three emblems to the social fixture, and offers the shared start of a test in
// Found. The emblems use one picture, so tests tell them apart by data id and not by sprite.
class GuildWindow : public SocialTest {
protected:
    void AddContent() override {
        AddFiles({
            {"guild/skills/rally.json",
             R"({"type": "GuildSkill", "defaultTitle": "Rally", "maxLevel": 3, "skillType": "Active",
                 "coolDownDuration": {"baseAmount": 10}, "increaseExpGainPercentage": {"baseAmount": 2.5}})"},
            {"guild/icons/leaf.json", R"({"type": "GuildIcon", "icon": "icons/badges/regrowth.svg"})"},
            {"guild/icons/paw.json", R"({"type": "GuildIcon", "icon": "icons/badges/regrowth.svg"})"},
            {"guild/icons/shield.json", R"({"type": "GuildIcon", "icon": "icons/badges/regrowth.svg"})"},
        });
    }

    // Founds the guild by a direct request and only then opens the window, so the window starts
    // with a guild to show. A failed ASSERT in here returns from this helper alone; the calling
    // test goes on with its next line.
    void Found() {
        ASSERT_TRUE(Ask(Id::CreateGuild, {.guildName = "Lanterns"}).IsSuccess());
        Open("Guild");
        Settle();
    }

    // Dereferences the global pointer without a check, so it may be used only while the player is
    // in a guild. The leaving test compares the pointer itself, as it is null by then.
    static GuildData& Joined() { return *GameInstance::JoinedGuild; }
};

TEST_F(GuildWindow, WithoutAGuildItOffersToFoundOrFindOne) {
    Open("Guild");
    EXPECT_TRUE(IsShown("Guild/NoGuild"));
    EXPECT_FALSE(IsShown("Guild/GuildTabs"));
    EXPECT_EQ(TextOf("Guild/GuildName"), "Unknow");
    EXPECT_EQ(TextOf("Guild/Rank"), "N/A");
    EXPECT_EQ(TextOf("Guild/Score"), "0");
    EXPECT_EQ(TextOf("Guild/SkillPoints"), "Skill Points: 0");
    // A LAN host keeps no list of guilds: the list says so where the guilds would be, without a dialog.
    Click("Guild/FindGuilds");
    Settle();
    EXPECT_EQ(DialogText(), "");
    EXPECT_TRUE(IsShown("GuildList/Guilds/Unavailable"));
    EXPECT_EQ(TextOf("GuildList/Guilds/Unavailable"), "Service is not available");
    EXPECT_FALSE(IsShown("GuildList/Guilds/Empty"));
    Click("GuildList/FindButton");
    Settle();
    EXPECT_EQ(DialogText(), "");
    EXPECT_TRUE(IsShown("GuildList/Guilds/Unavailable"));
}

TEST_F(GuildWindow, TheLeaderEditsARoleWithinItsBounds) {
    Found();
    EXPECT_TRUE(IsShown("Guild/GuildTabs"));
    EXPECT_EQ(TextOf("Guild/GuildName"), "Lanterns");
    Click("Guild/RolesTab");
    Step();
    // The second row stands for role 1, which the later checks read back through GetRole(1).
    Click(Element("RolesPage/List/Items")->Children()[1]);
    Step();
    EXPECT_TRUE(IsShown("RolesPage/RoleDetail"));
    Click("RolesPage/Edit");
    Step();
    ASSERT_TRUE(IsShown("RoleSetting"));
    EXPECT_EQ(Part<InputFieldWrapper>("RoleSetting/RoleName").GetText(), Joined().GetRole(1).roleName);

    // The name is checked before the share: the second row has both wrong and gets the name's
    // message. A share of 300 gets the same message as text that is no number, whereas 25, tried
    // after the loop, is accepted and lowered.
    const struct {
        const char* name;
        const char* share;
        const char* error;
    } refused[] = {
        {"", "5", "Guild role name is too short"},
        {"", "letters", "Guild role name is too short"},
        {"Scout", "300", "Share exp percentage must be number"},
        {"Scout", "", "Share exp percentage must be number"},
        {"Scout", "x1", "Share exp percentage must be number"},
    };
    // A refused save leaves the form open, so the rounds follow each other without reopening it.
    // The trace names the share, which tells the rows apart when one fails.
    for (const auto& [name, share, error] : refused) {
        SCOPED_TRACE(share);
        Part<InputFieldWrapper>("RoleSetting/RoleName").SetText(name);
        Part<InputFieldWrapper>("RoleSetting/Share").SetText(share);
        Click("RoleSetting/Save");
        Step();
        EXPECT_EQ(DialogText(), error);
        // The dialog has to be closed before the next round, so that the text read there comes
        // from that round's save.
        Click("MessageDialog/Okay");
        Step();
    }
    // More than the most that may be shared is lowered to it.
    Part<InputFieldWrapper>("RoleSetting/Share").SetText("25");
    Click("RoleSetting/CanKick");
    Click("RoleSetting/Save");
    Settle();
    EXPECT_FALSE(IsShown("RoleSetting"));
    EXPECT_EQ(Joined().GetRole(1).roleName, "Scout");
    EXPECT_EQ(Joined().GetRole(1).shareExpPercentage, 20);
    EXPECT_TRUE(Joined().GetRole(1).canKick);
    // The list follows the guild, and keeps the role selected.
    EXPECT_TRUE(IsShown("RolesPage/RoleDetail"));
    EXPECT_EQ(TextOf("RolesPage/RoleDetail/RoleName"), "Scout");
    EXPECT_EQ(TextOf("RolesPage/RoleDetail/CanKick"), "Can kick");
}

TEST_F(GuildWindow, ASkillShowsWhatItGivesAndWhatComesNext) {
    Found();
    Click("Guild/SkillsTab");
    Step();
    EXPECT_EQ(TextOf("SkillsPage/List/Items/Title"), "Rally");
    EXPECT_EQ(TextOf("SkillsPage/List/Items/Value"), "Lv: 0");
    Click("SkillsPage/List/Items/Title");
    Step();
    ASSERT_TRUE(IsShown("SkillDetail"));
    EXPECT_EQ(TextOf("SkillDetail/SkillType"), "Skill Type: Active");
    // The amount is the skill's baseAmount of 2.5 with two decimals, shown although the guild's
    // level of the skill is still 0.
    EXPECT_EQ(TextOf("SkillDetail/ExpGain"), "Exp Gain +2.50%");
    // The skill file gives no increase of the member limit, so that line is hidden instead of
    // showing a zero.
    EXPECT_FALSE(IsShown("SkillDetail/MaxMember"));
    EXPECT_EQ(TextOf("SkillDetail/NextLevelNumber"), "Next: Lv 1");
    // An active skill shows the buff that it gives.
    EXPECT_TRUE(IsShown("SkillDetail/SkillBuff"));
    StepSeconds(0.6);
    // Level 0 cannot be used, and a guild without skill points cannot raise it.
    EXPECT_FALSE(IsShown("SkillsPage/List/Items/Use"));
    EXPECT_FALSE(IsShown("SkillsPage/List/Items/Add"));
}

TEST_F(GuildWindow, TheEmblemIsPickedAndSentAsTheGuildsOptions) {
    Found();
    Click("Guild/ChangeEmblem");
    Step();
    ASSERT_TRUE(IsShown("EmblemPicker"));
    const std::vector<SceneObject*> emblems = Element("EmblemPicker/Emblems/Items")->Children();
    ASSERT_EQ(emblems.size(), 3u);
    // A guild that has picked nothing yet starts with the first emblem selected.
    EXPECT_TRUE(emblems[0]->FindInChildren<UIGuildIcon>()->IsSelected());
    // The third emblem is the shield. It differs from the preselected one, so the checks below
    // cannot pass on the starting choice.
    Click(emblems[2]);
    Click("EmblemPicker/Save");
    Settle();
    EXPECT_FALSE(IsShown("EmblemPicker"));
    // The choice is checked twice: in the JSON options that the guild now holds, and on the emblem
    // that the window draws from them.
    EXPECT_EQ(GuildOptions::FromJson(Joined().options).iconDataId, DataIdOf("guild/icons/shield"));
    EXPECT_EQ(Part<UIGuildIcon>("Guild/Emblem").Data()->DataId(), DataIdOf("guild/icons/shield"));
}

TEST_F(GuildWindow, LeavingAsksFirstAndTellsALeaderThatOnlyAnEmptyGuildIsDisbanded) {
    Found();
    Click("Guild/Leave");
    Step();
    EXPECT_EQ(DialogText(),
              "You lead the guild, so leaving disbands it. A guild can only be disbanded once its bank and "
              "storage are empty. Disband the guild?");
    Click("MessageDialog/No");
    Settle();
    // Answering No must leave the guild untouched, so the same question can be raised again and
    // answered with Yes.
    EXPECT_NE(GameInstance::JoinedGuild, nullptr);
    Click("Guild/Leave");
    Step();
    Click("MessageDialog/Yes");
    Settle();
    EXPECT_EQ(GameInstance::JoinedGuild, nullptr);
    EXPECT_TRUE(IsShown("Guild/NoGuild"));
}

TEST_F(GuildWindow, AGuildJoinedAgainShowsItsMessages) {
    // Bob leads the guild here and the player is the one invited, so the player can leave without
    // disbanding it and be invited a second time.
    Guest& bob = AddGuest("Bob");
    bob.entity->SetGold(1500);
    ASSERT_TRUE(Ask(bob, Id::CreateGuild, {.guildName = "Lanterns"}).IsSuccess());
    ASSERT_TRUE(Ask(bob, Id::ChangeGuildMessage, {.message = "<color=red>Meet</color> at dawn"}).IsSuccess());
    // Sends the invitation as Bob and accepts it by clicks as the player, whose id is Alice. The
    // first call runs before the guild window is opened and the second while it is open, so both
    // ways of filling the window are covered. Its ASSERTs return from the lambda only.
    const auto join = [&] {
        ASSERT_TRUE(Ask(bob, Id::SendGuildInvitation, {.inviteeId = "Alice"}).IsSuccess());
        Settle();
        ASSERT_TRUE(IsShown("GuildInvitation"));
        EXPECT_EQ(TextOf("GuildInvitation/GuildName"), "Lanterns");
        Click("GuildInvitation/Accept");
        Settle();
        EXPECT_FALSE(IsShown("GuildInvitation"));
    };
    join();
    Open("Guild");
    Settle();
    // What a member wrote shows as written.
    EXPECT_EQ(TextOf("Guild/Message").find("<color"), std::string::npos);
    EXPECT_NE(TextOf("Guild/Message").find("at dawn"), std::string::npos);
    ASSERT_TRUE(Ask(Id::LeaveGuild).IsSuccess());
    Settle();
    EXPECT_TRUE(IsShown("Guild/NoGuild"));
    // Leaving blanks the message. The guild's text is the same when the player comes back, so a
    // window that refreshed only on a changed text would stay blank after the second join.
    EXPECT_EQ(TextOf("Guild/Message"), "");
    join();
    EXPECT_NE(TextOf("Guild/Message").find("at dawn"), std::string::npos);
    // The field for editing the message has to be filled again too, not just the label.
    EXPECT_NE(Part<InputFieldWrapper>("Guild/MessageField").GetText().find("at dawn"), std::string::npos);
}

TEST_F(GuildWindow, AMemberIsGivenAnotherRoleButNotTheLeaders) {
    Found();
    Guest& bob = AddGuest("Bob");
    ASSERT_TRUE(Ask(Id::SendGuildInvitation, {.inviteeId = "Bob"}).IsSuccess());
    // Bob accepts by a direct request, since the screen under test is the player's.
    ASSERT_TRUE(Ask(bob, Id::AcceptGuildInvitation, {.guildId = Joined().id, .inviterId = "Alice"}).IsSuccess());
    Settle();
    Click("Guild/MembersTab");
    Step();
    const std::vector<SceneObject*> rows = Element("MembersPage/Members/Items")->Children();
    ASSERT_GE(rows.size(), 2u);
    // The second row is Bob's, after the leader's; the name checked on the dialog confirms it.
    Click(rows[1]);
    Click("MembersPage/SetMemberRole");
    Step();
    ASSERT_TRUE(IsShown("MemberRoleSetting"));
    EXPECT_EQ(TextOf("MemberRoleSetting/MemberName"), "Bob");
    auto& roles = Part<DropdownWrapper>("MemberRoleSetting/Roles");
    // There is one option for each role, so an option's index is the role's number and no offset
    // is needed. Index 0 is kept in the list but reads None, because that role cannot be given;
    // leaving it out would shift the others by one.
    EXPECT_EQ(roles.Options().size(), Joined().GetRoles().size());
    EXPECT_EQ(roles.Options()[0].text, "None");
    EXPECT_EQ(roles.Value(), Joined().GetMemberRole("Bob"));
    // Role 0 is refused with a dialog and the form stays open, which lets the next save reuse it
    // with role 1.
    roles.SetValue(0);
    Click("MemberRoleSetting/Save");
    Step();
    EXPECT_EQ(DialogText(), "Invalid role");
    Click("MessageDialog/Okay");
    roles.SetValue(1);
    Click("MemberRoleSetting/Save");
    Settle();
    EXPECT_FALSE(IsShown("MemberRoleSetting"));
    EXPECT_EQ(Joined().GetMemberRole("Bob"), 1);
}

/// The guild screens that a LAN host leaves to online servers.
class GuildServer : public GuildWindow {};

TEST_F(GuildServer, AGuildIsFoundAndAskedToJoin) {
    std::vector<RequestFindGuildsMessage> searches;
    std::vector<int32_t> asked;
    Serve(Id::FindGuilds, std::function([&](const RequestFindGuildsMessage& request) {
              searches.push_back(request);
              return ResponseFindGuildsMessage{.guilds = {{.id = 7,
                                                           .guildName = "Lanterns",
                                                           .level = 3,
                                                           .fieldOptions = GuildListFieldOptions::All,
                                                           .guildMessage = "All welcome",
                                                           .currentMembers = 4,
                                                           .maxMembers = 20}}};
          }));
    Serve(Id::SendGuildRequest, std::function([&](const RequestSendGuildRequestMessage& request) {
              asked.push_back(request.guildId);
              return ResponseSendGuildRequestMessage{};
          }));
    Open("Guild");
    Click("Guild/FindGuilds");
    Settle();
    // Opening the list searches once by itself, with an empty name and every optional field asked
    // for. The handler must therefore be in place before the click.
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].guildName, "");
    EXPECT_EQ(searches[0].fieldOptions, GuildListFieldOptions::All);
    EXPECT_EQ(TextOf("GuildList/Guilds/Items/Title"), "Lanterns");
    EXPECT_FALSE(IsShown("GuildList/Guilds/Unavailable"));
    EXPECT_EQ(TextOf("GuildList/Guilds/Items/Members"), "Member: 4/20");
    Click("GuildList/Guilds/Items/Ask");
    Step();
    EXPECT_EQ(DialogText(), "You want to request to join guild Lanterns?");
    Click("MessageDialog/Yes");
    Settle();
    // The request names the guild by its id, 7 from the answer above, and not by its title.
    EXPECT_EQ(asked, std::vector<int32_t>{7});
}

TEST_F(GuildServer, TheLeaderAnswersWhoAsksToJoin) {
    std::vector<SocialCharacterData> requests = {Character("Cid", 3)};
    std::vector<std::string> accepted;
    // The rows and the badge's count are both answered from the requests list. All three handlers
    // are registered before Found, because the badge is checked right after the window opens.
    Serve(Id::GetGuildRequests, std::function([&](const EmptyMessage&) {
              return ResponseGetGuildRequestsMessage{.guildRequests = requests};
          }));
    Serve(Id::GuildRequestNotification, std::function([&](const EmptyMessage&) {
              return ResponseGuildRequestNotificationMessage{.notificationCount = Engine::Count(requests)};
          }));
    Serve(Id::AcceptGuildRequest, std::function([&](const RequestAcceptGuildRequestMessage& request) {
              accepted.push_back(request.requesterId);
              // Emptying the list lets the test see both reloads: the rows give way to the empty
              // notice, and the badge goes from 1 to hidden instead of reading 0.
              requests.clear();
              return ResponseAcceptGuildRequestMessage{};
          }));
    Found();
    EXPECT_EQ(TextOf("Guild/RequestsTab/Badge"), "1");
    Click("Guild/RequestsTab");
    Settle();
    EXPECT_EQ(TextOf("RequestsPage/Rows/Items/Title"), "Cid");
    Click("RequestsPage/Rows/Items/Accept");
    Settle();
    EXPECT_EQ(accepted, std::vector<std::string>{"Cid"});
    EXPECT_TRUE(IsShown("RequestsPage/Rows/Empty"));
    EXPECT_FALSE(IsShown("Guild/RequestsTab/Badge"));
}

} // namespace
} // namespace Orvane::Testing
