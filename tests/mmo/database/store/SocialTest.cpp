/*
 * Drives the store's party, guild and friend calls on both backends. Most tests make a change with
 * one call and look at it through another, so they check what was stored as well as what was
 * answered. The people in them come from MakeCharacter, and the guild roles from Roles, where a
 * role's index is the number by which members and updates refer to it. A refusal shows as a null,
 * false or nullopt answer, and several tests then read again to see that it changed nothing.
 */
#include "StoreTest.h"

namespace Orvane::MMO::Testing {
namespace {

using Social = StoreTest;

// Makes roles named by their index, Role 0 to Role 2 for a count of 3, and sets canKick on role 0.
// The count must be at least 1, since roles[0] is written whatever the count is.
std::vector<GuildRoleData> Roles(int count) {
    std::vector<GuildRoleData> roles(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        roles[static_cast<size_t>(i)].roleName = "Role " + std::to_string(i);
    roles[0].canKick = true;
    return roles;
}

TEST_P(Social, PartyAndGuildIdsStartAtOneAndAreNeverGivenTwice) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero");
    const PartyDataPtr first = Await(store->CreateParty(true, true, hero->Id()));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, 1);
    EXPECT_TRUE(Await(store->DeleteParty(first->id)));
    // No party is left at this point, yet the next one gets 2 and not 1: an id stays spent after
    // its party is deleted, so a number kept elsewhere cannot come to mean another party.
    EXPECT_EQ(Await(store->CreateParty(false, false, hero->Id()))->id, 2);

    const GuildDataPtr guild = Await(store->CreateGuild("Knights", hero->Id(), Roles(3)));
    ASSERT_TRUE(guild);
    EXPECT_EQ(guild->id, 1);
    EXPECT_TRUE(Await(store->DeleteGuild(guild->id)));
    // A restart must not give the id again either.
    Reopen(Options());
    // Deleting the guild freed its name but not its id. Counting on from the guilds still stored
    // would give 1 again, so the last id has to outlive both the guild and the open store.
    const GuildDataPtr next = Await(store->CreateGuild("Knights", hero->Id(), Roles(3)));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, 2);
    // Names clash without regard to case, and a clash gives a null guild.
    EXPECT_FALSE(Await(store->CreateGuild("KNIGHTS", hero->Id(), Roles(3))));
}

TEST_P(Social, AGuildKeepsItsRolesMembersAndSkills) {
    const PlayerCharacterDataPtr leader = MakeCharacter("Leader");
    const PlayerCharacterDataPtr member = MakeCharacter("Member");
    const GuildDataPtr created = Await(store->CreateGuild("Knights", leader->Id(), Roles(3)));
    const int32_t id = created->id;
    // The member joins with role 1, the one that is replaced by Officer below.
    Await(store->UpdateCharacterGuild(member->Id(), id, 1));
    GuildRoleData role;
    role.roleName = "Officer";
    role.canInvite = true;
    role.shareExpPercentage = 10;
    Await(store->UpdateGuildRole(id, 1, role));
    Await(store->UpdateGuildMessage(id, "Hello"));
    Await(store->UpdateGuildMessage2(id, "World"));
    Await(store->UpdateGuildOptions(id, "{}"));
    Await(store->UpdateGuildAutoAcceptRequests(id, true));
    Await(store->UpdateGuildScore(id, 5));
    Await(store->UpdateGuildRank(id, 2));
    // The first step of the table takes 100 of the 150 points and leaves 50, which is short of the
    // 200 for the next. The guild therefore rises one level and earns one skill point.
    const GuildDataPtr levelled = Await(store->IncreaseGuildExp(id, 150, {100, 200}));
    EXPECT_EQ(levelled->level, 2);
    EXPECT_EQ(levelled->exp, 50);
    EXPECT_EQ(levelled->skillPoint, 1);
    // This refusal must leave the skill point alone, because the accepted call after it spends
    // that same point.
    EXPECT_FALSE(Await(store->AddGuildSkill(id, 7, 0)));
    EXPECT_TRUE(Await(store->AddGuildSkill(id, 7, 5)));
    // The one point is spent.
    EXPECT_FALSE(Await(store->AddGuildSkill(id, 8, 5)));

    // The guild is read anew, since created still shows it as it was before the updates.
    const GuildDataPtr guild = Await(store->ReadGuild(id));
    ASSERT_TRUE(guild);
    EXPECT_EQ(guild->guildName, "Knights");
    EXPECT_EQ(guild->GetRole(1), role);
    EXPECT_EQ(guild->GetMemberRole(member->Id()), 1);
    EXPECT_EQ(guild->GetMemberRole(leader->Id()), GuildData::LeaderRole);
    EXPECT_EQ(guild->guildMessage, "Hello");
    EXPECT_EQ(guild->guildMessage2, "World");
    EXPECT_EQ(guild->options, "{}");
    EXPECT_TRUE(guild->autoAcceptRequests);
    EXPECT_EQ(guild->score, 5);
    EXPECT_EQ(guild->rank, 2);
    EXPECT_EQ(guild->level, 2);
    EXPECT_EQ(guild->skillPoint, 0);
    EXPECT_EQ(guild->GetSkillLevel(7), 1);

    // The leader's role is the leader's alone.
    EXPECT_EQ(Await(store->UpdateGuildMemberRole(id, member->Id(), 0))->GetMemberRole(member->Id()), 2);
    // The old leader drops to 2, the last of the three roles, which is also where the member
    // landed when role 0 was asked for.
    const GuildDataPtr handed = Await(store->UpdateGuildLeader(id, member->Id()));
    EXPECT_EQ(handed->leaderId, member->Id());
    EXPECT_EQ(handed->GetMemberRole(leader->Id()), 2);
    // The role can be read from the character as well as from the guild, and the two must agree
    // after the handover.
    EXPECT_EQ(Await(store->ReadCharacter("", member->Id()))->GuildRole(), GuildData::LeaderRole);

    EXPECT_TRUE(Await(store->ClearCharacterGuild(leader->Id(), id)));
    EXPECT_FALSE(Await(store->ClearCharacterGuild(leader->Id(), id)));
    EXPECT_EQ(Await(store->ReadCharacter("", leader->Id()))->GuildId(), 0);
    // Deleting the guild also releases the member still in it, whose guild id goes back to 0.
    EXPECT_TRUE(Await(store->DeleteGuild(id)));
    EXPECT_EQ(Await(store->ReadCharacter("", member->Id()))->GuildId(), 0);
}

TEST_P(Social, GuildGoldChangesStayInRange) {
    const PlayerCharacterDataPtr leader = MakeCharacter("Leader");
    const int32_t id = Await(store->CreateGuild("Knights", leader->Id(), Roles(2)))->id;
    EXPECT_EQ(Await(store->ChangeGuildGold(id, 10)), 10);
    // A change that would leave the range 0 to 2147483647 is refused whole: 10 - 11 is below zero,
    // and 10 + 2147483647 does not fit an int32_t. The 10 is still there afterwards. A guild that
    // does not exist gives nullopt too.
    EXPECT_EQ(Await(store->ChangeGuildGold(id, -11)), std::nullopt);
    EXPECT_EQ(Await(store->ChangeGuildGold(id, 2147483647)), std::nullopt);
    EXPECT_EQ(Await(store->GetGuildGold(id)), 10);
    EXPECT_EQ(Await(store->ChangeGuildGold(id + 1, 1)), std::nullopt);
}

TEST_P(Social, JoinRequestsAndGuildSearch) {
    const PlayerCharacterDataPtr leader = MakeCharacter("Leader");
    const PlayerCharacterDataPtr asker = MakeCharacter("Asker");
    const int32_t id = Await(store->CreateGuild("Red_Knights", leader->Id(), Roles(2)))->id;
    Await(store->CreateGuild("RedXKnights", asker->Id(), Roles(2)));
    EXPECT_TRUE(Await(store->CreateGuildRequest(id, asker->Id())));
    // A character can have one request open with a guild, so the repeat is refused, as is a
    // request to a guild that does not exist.
    EXPECT_FALSE(Await(store->CreateGuildRequest(id, asker->Id())));
    EXPECT_FALSE(Await(store->CreateGuildRequest(id + 100, asker->Id())));
    EXPECT_EQ(Await(store->GetGuildRequestNotification(id)), 1);
    const auto requests = Await(store->ReadGuildRequests(id, 0, 10));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].characterName, "Asker");
    EXPECT_TRUE(Await(store->DeleteGuildRequest(id, asker->Id())));
    EXPECT_FALSE(Await(store->DeleteGuildRequest(id, asker->Id())));

    // In an SQL LIKE pattern an underscore matches any one character, so an unescaped d_k would
    // find RedXKnights too. It must be taken literally, while upper and lower case still count as
    // the same.
    const auto found = Await(store->FindGuilds("", "d_k", 0, 10));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->guildName, "Red_Knights");
    EXPECT_EQ(Await(store->FindGuilds("", "red", 0, 10)).size(), 2u);
}

TEST_P(Social, PartyMembershipAndLeadership) {
    const PlayerCharacterDataPtr leader = MakeCharacter("Leader");
    const PlayerCharacterDataPtr member = MakeCharacter("Member");
    const PlayerCharacterDataPtr stranger = MakeCharacter("Stranger");
    const int32_t id = Await(store->CreateParty(false, true, leader->Id()))->id;
    EXPECT_EQ(Await(store->UpdateCharacterParty(member->Id(), id))->CountMember(), 2);
    EXPECT_FALSE(Await(store->UpdateCharacterParty(member->Id(), id + 1)));
    const PartyDataPtr updated = Await(store->UpdateParty(id, true, false));
    EXPECT_TRUE(updated->shareExp);
    EXPECT_FALSE(updated->shareItem);
    // The stranger is not in the party, so the leader stays. The answer is the unchanged party and
    // not null, so a caller has to look at leaderId to learn whether the change was made.
    EXPECT_EQ(Await(store->UpdatePartyLeader(id, stranger->Id()))->leaderId, leader->Id());
    EXPECT_EQ(Await(store->UpdatePartyLeader(id, member->Id()))->leaderId, member->Id());
    EXPECT_FALSE(Await(store->ClearCharacterParty(stranger->Id(), id)));
    // The leader leaves: the party goes to whoever is left.
    EXPECT_TRUE(Await(store->ClearCharacterParty(member->Id(), id)));
    EXPECT_EQ(Await(store->ReadParty(id))->leaderId, leader->Id());
    // This was the last member, so the party itself goes and reads as null.
    EXPECT_TRUE(Await(store->ClearCharacterParty(leader->Id(), id)));
    EXPECT_FALSE(Await(store->ReadParty(id)));
}

TEST_P(Social, FriendsAndFriendRequests) {
    const PlayerCharacterDataPtr ann = MakeCharacter("Ann");
    const PlayerCharacterDataPtr bob = MakeCharacter("Bob");
    const PlayerCharacterDataPtr cat = MakeCharacter("Cat");
    Await(store->CreateFriend(ann->Id(), bob->Id(), DatabaseStore::FRIEND_STATE_FRIEND));
    // The first id is the one who asks. Cat asks Ann, so the request counts for Ann, and
    // ReadFriends finds it when its second argument is true, which lists those who point at her
    // instead of those she points at.
    Await(store->CreateFriend(cat->Id(), ann->Id(), DatabaseStore::FRIEND_STATE_REQUEST));
    EXPECT_EQ(Await(store->GetFriendRequestNotification(ann->Id())), 1);
    const auto friends = Await(store->ReadFriends(ann->Id(), false, DatabaseStore::FRIEND_STATE_FRIEND, 0, 10));
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].characterName, "Bob");
    const auto requests = Await(store->ReadFriends(ann->Id(), true, DatabaseStore::FRIEND_STATE_REQUEST, 0, 10));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, cat->Id());
    // Accepting turns the request into a friendship.
    Await(store->CreateFriend(cat->Id(), ann->Id(), DatabaseStore::FRIEND_STATE_FRIEND));
    // The same pair was given in the same order with a new state, which took the place of the
    // request, so none is left to count.
    EXPECT_EQ(Await(store->GetFriendRequestNotification(ann->Id())), 0);
    Await(store->DeleteFriend(ann->Id(), bob->Id()));
    EXPECT_TRUE(Await(store->ReadFriends(ann->Id(), false, DatabaseStore::FRIEND_STATE_FRIEND, 0, 10)).empty());
}

INSTANTIATE_TEST_SUITE_P(Store, Social, ::testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
