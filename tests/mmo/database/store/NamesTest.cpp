#include "StoreTest.h"

#include "mmo/database/cache/LocalDatabaseCache.h"

namespace Orvane::MMO::Testing {
namespace {

/// A name as it was first taken, another way of writing one, and whether the two are one name.
struct NamePair {
    std::string taken;
    std::string other;
    bool isSame;
};

const NamePair NAME_PAIRS[] = {
    {"émile", "ÉMILE", true},
    {"émile", "emile", false},
    // "é" typed as "e" and a combining acute.
    {"émile", "e\u0301mile", true},
    {"ÉMILE", "emile", false},
    {"straße", "STRASSE", true},
    {"ǆemal", "Ǆemal", true},
    {"ǆemal", "ǅemal", true},
    {"ﬁx", "fix", true},
    {"Zoë", "ZOË", true},
    {"Zoë", "Zoe", false},
};

using Names = StoreTest;

// Every pair in a store and a cache of its own, with a number to keep the pairs apart.
TEST_P(Names, TwoWritingsAreOneNameAlikeInTheStoreAndTheCache) {
    LocalDatabaseCache cache;
    int number = 0;
    for (const NamePair& pair : NAME_PAIRS) {
        const std::string suffix = "-" + std::to_string(++number);
        const std::string taken = pair.taken + suffix;
        const std::string other = pair.other + suffix;
        SCOPED_TRACE(taken + " and " + other);

        const std::string ownerId = Await(store->CreateUserLogin(taken, "owner's", taken + "@example.com"));
        ASSERT_FALSE(ownerId.empty());
        EXPECT_EQ(Await(store->FindUsername(other)), pair.isSame ? 1 : 0);
        EXPECT_EQ(Await(store->FindEmail(other + "@example.com")), pair.isSame ? 1 : 0);
        // Nobody opens the account by another writing of its name, or opens another account with its password.
        EXPECT_EQ(Await(store->ValidateUserLogin(other, "owner's")), pair.isSame ? ownerId : "");
        const std::string otherId = Await(store->CreateUserLogin(other, "other's", ""));
        EXPECT_EQ(otherId.empty(), pair.isSame);
        EXPECT_EQ(Await(store->CreateUserLogin("mail" + suffix, "pw", other + "@example.com")).empty(), pair.isSame);
        if (!pair.isSame) {
            EXPECT_EQ(Await(store->ValidateUserLogin(other, "other's")), otherId);
            EXPECT_EQ(Await(store->ValidateUserLogin(taken, "other's")), "");
            EXPECT_EQ(Await(store->ValidateUserLogin(other, "owner's")), "");
        }
        EXPECT_EQ(Await(store->ValidateUserLogin(taken, "owner's")), ownerId);

        auto character = std::make_shared<PlayerCharacterData>();
        character->SetId("hero" + suffix);
        character->SetCharacterName(taken);
        ASSERT_TRUE(Await(store->CreateCharacter(ownerId, character)));
        EXPECT_EQ(Await(store->FindCharacterName(other)), pair.isSame ? 1 : 0);
        EXPECT_EQ(Await(store->GetIdByCharacterName(other)), pair.isSame ? "hero" + suffix : "");
        auto second = std::make_shared<PlayerCharacterData>();
        second->SetId("second" + suffix);
        second->SetCharacterName(other);
        EXPECT_EQ(Await(store->CreateCharacter(ownerId, second)) == nullptr, pair.isSame);
        // A search finds the name by any writing of it.
        const auto found = Await(store->FindCharacters("", other, 0, 10));
        EXPECT_EQ(std::ranges::count(found, "hero" + suffix, &SocialCharacterData::id), pair.isSame ? 1 : 0);

        ASSERT_TRUE(Await(store->CreateGuild(taken, "hero" + suffix, {})));
        EXPECT_EQ(Await(store->FindGuildName(other)), pair.isSame ? 1 : 0);
        EXPECT_EQ(Await(store->CreateGuild(other, "hero" + suffix, {})) == nullptr, pair.isSame);

        EXPECT_TRUE(Await(cache.AddUsername(taken)));
        EXPECT_EQ(Await(cache.ContainsUsername(other)), pair.isSame);
        EXPECT_EQ(Await(cache.AddUsername(other)), !pair.isSame);
        EXPECT_TRUE(Await(cache.AddEmail(taken + "@example.com")));
        EXPECT_EQ(Await(cache.ContainsEmail(other + "@example.com")), pair.isSame);
        EXPECT_TRUE(Await(cache.AddCharacterName(taken)));
        EXPECT_EQ(Await(cache.ContainsCharacterName(other)), pair.isSame);
        EXPECT_TRUE(Await(cache.AddGuildName(taken)));
        EXPECT_EQ(Await(cache.ContainsGuildName(other)), pair.isSame);
    }
}

TEST_P(Names, ANameIsKeptAsItWasTyped) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Straße");
    EXPECT_EQ(Await(store->ReadCharacter("", Await(store->GetIdByCharacterName("STRASSE"))))->CharacterName(),
              "Straße");
    const GuildDataPtr guild = Await(store->CreateGuild("Zoë's", hero->Id(), {}));
    ASSERT_TRUE(guild);
    EXPECT_EQ(guild->guildName, "Zoë's");
}

TEST_P(Names, ANameTooLongForItsKeyIsNotTaken) {
    const std::string longest(191, 'a');
    EXPECT_NE(Await(store->CreateUserLogin(longest, "pw", "")), "");
    // Each "ß" is two characters once folded.
    const std::string tooLong = std::string(190, 'b') + "ß";
    EXPECT_EQ(Await(store->CreateUserLogin(tooLong, "pw", "")), "");
    EXPECT_EQ(Await(store->FindUsername(tooLong)), 0);
    EXPECT_EQ(Await(store->ValidateUserLogin(tooLong, "pw")), "");
}

// A database of the schema before, whose names were compared by the engine's own rule.
TEST_P(Names, StoredNamesAreGivenTheirKeysAndTheOlderOfTwoThatAreOneKeepsIt) {
    const std::string olderId = MakeUser("Émile", "older's");
    const std::string youngerId = MakeUser("someone", "younger's");
    const PlayerCharacterDataPtr older = MakeCharacter("Straße");
    const PlayerCharacterDataPtr younger = MakeCharacter("somebody");
    ASSERT_TRUE(Await(store->CreateGuild("Zoë", older->Id(), {})));
    ASSERT_TRUE(Await(store->CreateGuild("anyone", younger->Id(), {})));
    store.reset();
    RunSql("UPDATE users SET username_key = NULL, email_key = NULL; "
           "UPDATE characters SET character_name_key = NULL; UPDATE guilds SET guild_name_key = NULL; "
           "UPDATE users SET created_at = 100, username = 'Émile', email = 'a@example.com' WHERE id = '" +
           olderId + "'; UPDATE users SET created_at = 200, username = 'ÉMILE', email = 'A@EXAMPLE.COM' WHERE id = '" +
           youngerId + "'; UPDATE characters SET created_at = 100 WHERE id = '" + older->Id() +
           "'; UPDATE characters SET created_at = 200, character_name = 'STRASSE' WHERE id = '" + younger->Id() +
           "'; UPDATE guilds SET guild_name = 'ZOË' WHERE guild_name = 'anyone'; "
           "DELETE FROM schema_version WHERE version > 2");
    Reopen(Options());

    EXPECT_EQ(Await(store->ValidateUserLogin("émile", "older's")), olderId);
    EXPECT_EQ(Await(store->ValidateUserLogin("ÉMILE", "older's")), olderId);
    EXPECT_EQ(Await(store->ValidateUserLogin("ÉMILE", "younger's")), "");
    EXPECT_EQ(Await(store->FindUsername("émile")), 1);
    EXPECT_EQ(Await(store->FindEmail("a@example.com")), 1);
    EXPECT_EQ(Await(store->GetIdByCharacterName("strasse")), older->Id());
    EXPECT_EQ(Await(store->FindGuildName("zoë")), 1);
    // The younger rows keep their data and their names as typed, for an operator to rename.
    EXPECT_EQ(Await(store->ReadCharacter("", younger->Id()))->CharacterName(), "STRASSE");
    // Names that are one with nothing else are found by any writing, and the keys are unique again.
    EXPECT_EQ(Await(store->FindUsername("USER-OF-STRASSE")), 1);
    EXPECT_EQ(Await(store->CreateUserLogin("user-of-straße", "pw", "")), "");
    EXPECT_NE(Await(store->CreateUserLogin("emile", "pw", "")), "");
}

INSTANTIATE_TEST_SUITE_P(Store, Names, ::testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
