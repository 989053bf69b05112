/*
 * Checks the rules that parties and guilds keep about their members, roles, rights and experience,
 * without a game or a network. The records are changed directly through their own methods and read
 * back. Wrong input is part of most cases: unknown members, roles outside the table, sums beyond
 * the integer range and unreadable text must each end in a defined state.
 */
#include "network/social/GuildData.h"
#include "network/social/GuildOptions.h"
#include "network/social/PartyData.h"

#include <gmock/gmock.h>

namespace Orvane {
namespace {

// Builds a guild of two, the leader "lead" and a plain "member", with as many default roles as
// asked for.
GuildData GuildWithRoles(size_t roleCount) {
    GuildData guild(1, "Lanterns", SocialCharacterData{.id = "lead"}, std::vector<GuildRoleData>(roleCount));
    guild.AddMember({.id = "member"});
    return guild;
}

TEST(SocialModel, AddingAMemberAgainTakesOnlyNameClassAndLevel) {
    PartyData party(1, false, false, "lead");
    party.UpdateMember({.id = "lead", .currentHp = 5});
    // The level is taken from the second adding, but the 5 hit points stay and the 9 are ignored.
    party.AddMember({.id = "lead", .characterName = "Ann", .level = 2, .currentHp = 9});
    // Someone who is not in the party is neither added by an update nor made its leader.
    party.UpdateMember({.id = "stranger"});
    party.SetLeader("stranger");
    EXPECT_THAT(party.GetMembers(), testing::ElementsAre(SocialCharacterData{
                                        .id = "lead", .characterName = "Ann", .level = 2, .currentHp = 5}));
    EXPECT_TRUE(party.IsLeader("lead"));
}

TEST(SocialModel, OnlyTheLeaderHoldsTheFirstRole) {
    // A member who asks for role 0 or one beyond the table gets the last role, 3 of 4, but never
    // one below 1, even if the table has one role or none. The leader falls back to 0 and may hold
    // another valid role.
    const struct {
        size_t roleCount;
        std::string id;
        uint8_t wanted;
        uint8_t stored;
    } cases[] = {
        {4, "member", 2, 2}, {4, "member", 0, 3}, {4, "member", 4, 3}, {4, "lead", 9, 0},
        {4, "lead", 2, 2},   {1, "member", 0, 1}, {0, "member", 5, 1},
    };
    for (const auto& [roleCount, id, wanted, stored] : cases) {
        GuildData guild = GuildWithRoles(roleCount);
        guild.SetMemberRole(id, wanted);
        EXPECT_EQ(guild.TryGetMemberRole(id), stored) << id << " wanted " << int{wanted};
    }

    GuildData guild = GuildWithRoles(4);
    EXPECT_EQ(guild.TryGetMemberRole("lead"), 0);
    guild.SetLeader("member");
    // The former leader drops to the last role as the new one takes role 0.
    EXPECT_EQ(guild.GetMemberRole("lead"), 3);
    EXPECT_EQ(guild.GetMemberRole("member"), 0);
    guild.RemoveMember("lead");
    // This tests for no role at all; role 0 would count as a value.
    EXPECT_FALSE(guild.TryGetMemberRole("lead"));
}

TEST(SocialModel, WithoutARoleTableOnlyTheLeaderHasRights) {
    const GuildData guild = GuildWithRoles(0);
    EXPECT_TRUE(guild.CanInvite("lead") && guild.CanKick("lead") && guild.CanUseStorage("lead"));
    EXPECT_FALSE(guild.CanInvite("member") || guild.CanKick("member") || guild.CanUseStorage("stranger"));
}

TEST(SocialModel, GuildExperienceCarriesOverSeveralLevelsAndNeverWraps) {
    const int32_t tree[] = {100, 250};
    GuildData guild;
    EXPECT_FALSE(guild.IncreaseGuildExp(tree, 90));
    // 90 + 300 = 390 pays 100 for level 2 and 250 for level 3, which leaves 40 and gives two skill
    // points.
    EXPECT_TRUE(guild.IncreaseGuildExp(tree, 300));
    EXPECT_EQ(std::tuple(guild.level, guild.exp, guild.skillPoint), std::tuple(3, 40, 2));
    // The table has no further level, so experience only piles up, and 40 more than the maximum
    // stops at the maximum.
    EXPECT_FALSE(guild.IncreaseGuildExp(tree, INT32_MAX));
    EXPECT_EQ(guild.exp, INT32_MAX);
}

TEST(SocialModel, UnreadableGuildOptionsAreTheDefaults) {
    EXPECT_EQ(GuildOptions::FromJson(GuildOptions{-7}.ToJson()).iconDataId, -7);
    // Nothing, an array, a cut-off object and a value of the wrong type all give 0 without
    // throwing.
    for (const char* text : {"", "[1]", "{", R"({"iconDataId": "x"})"}) {
        EXPECT_EQ(GuildOptions::FromJson(text).iconDataId, 0) << text;
    }
}

} // namespace
} // namespace Orvane
