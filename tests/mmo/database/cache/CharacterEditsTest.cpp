/*
 * Checks the edits that change just the party or guild fields of a cached character. A player
 * character is one shared object, changed in place; a social summary is a value, so a change shows
 * in the reads made after it. Several cases start operations first and take their results later,
 * which makes the order of the calls part of what is tested.
 */
#include "mmo/database/cache/CacheTest.h"

namespace Orvane::MMO {
namespace {

class CharacterEdits : public CacheTest {};

// An edit has nowhere to put its fields when the id is unknown, so it answers false and leaves no
// half-filled record behind, in either kind.
TEST_F(CharacterEdits, AnUncachedCharacterIsRefusedAtOnce) {
    const Engine::Task<bool> edits[] = {
        cache.SetPlayerCharacterPartyId("c1", 4),           cache.SetPlayerCharacterGuildId("c1", 9),
        cache.SetPlayerCharacterGuildIdAndRole("c1", 9, 2), cache.SetSocialCharacterPartyId("c1", 4),
        cache.SetSocialCharacterGuildId("c1", 9),           cache.SetSocialCharacterGuildIdAndRole("c1", 9, 2),
    };
    for (const Engine::Task<bool>& edit : edits) {
        EXPECT_FALSE(edit.IsRunning());
        EXPECT_FALSE(edit.Result());
    }
    EXPECT_FALSE(Await(cache.GetPlayerCharacter("c1")).HasValue);
    EXPECT_FALSE(Await(cache.GetSocialCharacter("c1")).HasValue);
}

TEST_F(CharacterEdits, APlayerCharacterChangesAtTheCallForEveryHolderAndStaysCached) {
    const PlayerCharacterDataPtr character = Character("c1");
    EXPECT_TRUE(Await(cache.SetPlayerCharacter(character)));

    EXPECT_TRUE(Await(cache.SetPlayerCharacterGuildIdAndRole("c1", 9, 2)));
    EXPECT_EQ(character->GuildId(), 9);
    EXPECT_EQ(character->GuildRole(), 2);

    const Engine::Task<bool> joins = cache.SetPlayerCharacterPartyId("c1", 4);
    EXPECT_EQ(character->PartyId(), 4) << "every holder sees the change before the store";
    EXPECT_TRUE(Await(joins));
    // Zero is stored like another id, and the edit of the id alone leaves the role at the 2 set
    // above.
    EXPECT_TRUE(Await(cache.SetPlayerCharacterGuildId("c1", 0)));
    EXPECT_EQ(Await(cache.GetPlayerCharacter("c1")).Value, character);
    EXPECT_EQ(character->GuildId(), 0);
    EXPECT_EQ(character->GuildRole(), 2);
    EXPECT_EQ(character->PartyId(), 4);
}

TEST_F(CharacterEdits, AnEditAfterARemovalBringsNothingBack) {
    const PlayerCharacterDataPtr character = Character("c1");
    EXPECT_TRUE(Await(cache.SetPlayerCharacter(character)));
    EXPECT_TRUE(Await(cache.RemovePlayerCharacter("c1")));
    // A removed record counts as uncached: the edit must not revive it, though the test still
    // holds the object.
    EXPECT_FALSE(Await(cache.SetPlayerCharacterGuildId("c1", 9)));
    EXPECT_FALSE(Await(cache.GetPlayerCharacter("c1")).HasValue);
    EXPECT_TRUE(Await(cache.SetSocialCharacter(Summary("c1"))));
    EXPECT_TRUE(Await(cache.RemoveSocialCharacter("c1")));
    EXPECT_FALSE(Await(cache.SetSocialCharacterPartyId("c1", 5)));
    EXPECT_FALSE(Await(cache.GetSocialCharacter("c1")).HasValue);
}

TEST_F(CharacterEdits, ASocialSummaryChangesWhenTheEditIsStored) {
    EXPECT_TRUE(Await(cache.SetSocialCharacter(Summary("c1"))));
    // The three calls are made before a result is read. The first read keeps guild 2 and role 3
    // although the edit follows it; the second sees 9 and 4.
    const auto before = cache.GetSocialCharacter("c1");
    const auto edits = cache.SetSocialCharacterGuildIdAndRole("c1", 9, 4);
    const auto after = cache.GetSocialCharacter("c1");
    EXPECT_TRUE(edits.Result());
    EXPECT_EQ(before.Result().Value.guildId, 2);
    EXPECT_EQ(before.Result().Value.guildRole, 3);
    EXPECT_EQ(after.Result().Value.guildId, 9);
    EXPECT_EQ(after.Result().Value.guildRole, 4);
    EXPECT_EQ(after.Result().Value.level, 7);

    EXPECT_TRUE(Await(cache.SetSocialCharacterPartyId("c1", 0)));
    EXPECT_TRUE(Await(cache.SetSocialCharacterGuildId("c1", 0)));
    const SocialCharacterData left = Await(cache.GetSocialCharacter("c1")).Value;
    EXPECT_EQ(left.partyId, 0);
    EXPECT_EQ(left.guildId, 0);
    EXPECT_EQ(left.guildRole, 4);
}

TEST_F(CharacterEdits, ChangesOfOneSummaryAreAllKept) {
    // Captured by reference in the second case below, so it has to outlive the table.
    SocialCharacterData saved = Summary("c1");
    saved.level = 8;
    const struct {
        const char* name;
        std::function<Engine::Task<bool>(LocalDatabaseCache&)> first;
        int32_t partyId;
        int32_t level;
    } cases[] = {
        {"another edit", [](LocalDatabaseCache& cache) { return cache.SetSocialCharacterPartyId("c1", 5); }, 5, 7},
        {"a save", [&](LocalDatabaseCache& cache) { return cache.SetSocialCharacter(saved); }, 1, 8},
    };
    for (const auto& [name, first, partyId, level] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Await(cache.SetSocialCharacter(Summary("c1"))));
        // Neither operation is awaited before the other starts. An edit that wrote back a summary
        // read too early would lose the first change: party 5 in one case, level 8 in the other.
        const Engine::Task<bool> firstDone = first(cache);
        const Engine::Task<bool> edits = cache.SetSocialCharacterGuildIdAndRole("c1", 9, 4);
        Step();
        EXPECT_TRUE(firstDone.Result());
        EXPECT_TRUE(edits.Result());
        const SocialCharacterData found = Await(cache.GetSocialCharacter("c1")).Value;
        EXPECT_EQ(found.partyId, partyId);
        EXPECT_EQ(found.level, level);
        EXPECT_EQ(found.guildId, 9);
        EXPECT_EQ(found.guildRole, 4);
    }
}

} // namespace
} // namespace Orvane::MMO
