/*
 * Runs the store's character calls against SQLite and MariaDB, each test once per back end. A test
 * makes its users and characters through StoreTest's helpers, calls the store, and waits with
 * Await for the task that each call hands back. Where several tasks are started before the first
 * is awaited, the test is about what the store does with calls that overlap: one winner for a
 * name, or effects in the order of the calls. The last test also opens a session of its own on the
 * same database, to hold a lock that the store has to wait for.
 */
#include "StoreTest.h"

#include <soci/soci.h>

// The engines' own entry points, without the headers of their client libraries.
extern "C" {
// Declared with C linkage so that the linker finds the functions under their plain names. A soci
// session opened with one of them talks to that engine directly, past the store.
const soci::backend_factory* factory_sqlite3();
const soci::backend_factory* factory_mysql();
}

namespace Orvane::MMO::Testing {
namespace {

using Characters = StoreTest;

// A save may set the character's own values, here level and gold, but not those that other calls
// manage: owner, party, guild, mute, and the user's gold and cash. It guards against a game server
// that saves an outdated copy and so undoes what was changed in the meantime.
TEST_P(Characters, ASaveStampsItsTimeAndKeepsWhatTheStoreOwns) {
    const PlayerCharacterDataPtr created = MakeCharacter("Hero");
    const std::string userId = created->UserId();
    // These values must be in place before the save, so that there is something for it to
    // overwrite: 70 gold for the user, an unmute time of 99 and a party.
    Await(store->ChangeGold(userId, 70));
    Await(store->SetCharacterUnmuteTimeByName("Hero", 99));
    const PartyDataPtr party = Await(store->CreateParty(true, false, created->Id()));
    ASSERT_TRUE(party);

    auto save = Copy(*created);
    save->SetLevel(30);
    save->SetGold(12);
    // Zero here means that a time above 0 in the checks below was set by the store and not carried
    // over from the save.
    save->SetLastUpdate(0);
    // From here on each value differs from the stored one, so a field wrongly taken from the save
    // shows up: guild 8 against 0, unmute time 0 against 99, user gold 999999 against 70.
    save->SetUserId("someone-else");
    save->SetPartyId(party->id + 5);
    save->SetGuildId(8);
    save->SetGuildRole(3);
    save->SetUnmuteTime(0);
    save->SetUserGold(999999);
    save->SetUserCash(999999);
    const PlayerCharacterDataPtr saved = Await(store->UpdateCharacter(save));
    ASSERT_TRUE(saved);

    // Both the save's answer and a fresh read are checked, so the answer has to show what was
    // stored and not echo what was sent.
    for (const PlayerCharacterDataPtr& read : {saved, Await(store->ReadCharacter(userId, created->Id()))}) {
        EXPECT_EQ(read->Level(), 30);
        // Gold is the character's own and follows the save; UserGold below belongs to the user and
        // stays at the 70 that ChangeGold gave.
        EXPECT_EQ(read->Gold(), 12);
        EXPECT_GT(read->LastUpdate(), 0);
        EXPECT_EQ(read->UserId(), userId);
        EXPECT_EQ(read->PartyId(), party->id);
        EXPECT_EQ(read->GuildId(), 0);
        EXPECT_EQ(read->GuildRole(), 0);
        EXPECT_EQ(read->UnmuteTime(), 99);
        EXPECT_EQ(read->UserGold(), 70);
        EXPECT_EQ(read->UserCash(), 0);
    }
    // A save under an id that no character has answers null instead of reporting success.
    auto missing = std::make_shared<PlayerCharacterData>();
    missing->SetId("missing");
    EXPECT_FALSE(Await(store->UpdateCharacter(missing)));
}

// A read or delete that names a user works only if that user owns the character. The list of one
// after the refused delete shows that the refusal left the character in place.
TEST_P(Characters, AreReadOnlyByTheirOwner) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero");
    const std::string otherUser = MakeUser("other");
    EXPECT_TRUE(Await(store->ReadCharacter(hero->UserId(), hero->Id())));
    EXPECT_FALSE(Await(store->ReadCharacter(otherUser, hero->Id())));
    EXPECT_FALSE(Await(store->DeleteCharacter(otherUser, hero->Id())));
    EXPECT_EQ(Await(store->ReadCharacters(hero->UserId())).size(), 1u);
    EXPECT_TRUE(Await(store->ReadCharacters(otherUser)).empty());
}

// The same twin is refused while the hero holds the name and accepted once the hero is deleted, so
// the deletion alone makes the difference. Lookups by name ignore case in the same way as the
// uniqueness rule.
TEST_P(Characters, NamesAreUniqueWithoutCaseAndDeleteFreesThem) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero");
    auto twin = std::make_shared<PlayerCharacterData>();
    twin->SetId("id-twin");
    twin->SetCharacterName("HERO");
    EXPECT_FALSE(Await(store->CreateCharacter(hero->UserId(), twin)));
    EXPECT_EQ(Await(store->FindCharacterName("hero")), 1);
    EXPECT_EQ(Await(store->GetIdByCharacterName("hERO")), hero->Id());
    EXPECT_EQ(Await(store->GetUserIdByCharacterName("Hero")), hero->UserId());

    EXPECT_TRUE(Await(store->DeleteCharacter(hero->UserId(), hero->Id())));
    EXPECT_EQ(Await(store->FindCharacterName("Hero")), 0);
    EXPECT_TRUE(Await(store->CreateCharacter(hero->UserId(), twin)));
}

// All eight creations are started before one is awaited, so a check for a free name that is
// separate from the insert could let two through. The test asks for one success and leaves open
// which call gets it.
TEST_P(Characters, OfSeveralAskingForOneNameAtOnceOneGetsIt) {
    const std::string userId = MakeUser("owner");
    std::vector<Task<PlayerCharacterDataPtr>> creates;
    std::vector<Task<GuildDataPtr>> guilds;
    for (int i = 0; i < 8; ++i) {
        auto character = std::make_shared<PlayerCharacterData>();
        // The ids differ, so the name is the one thing that the eight collide on.
        character->SetId("id-" + std::to_string(i));
        character->SetCharacterName(i % 2 ? "Twin" : "TWIN");
        creates.push_back(store->CreateCharacter(userId, character));
    }
    int made = 0;
    for (auto& create : creates)
        made += Await(create) != nullptr;
    EXPECT_EQ(made, 1);
    // The guilds come after the characters are settled, because their leader is looked up by the
    // name that was just won.
    for (int i = 0; i < 8; ++i)
        guilds.push_back(store->CreateGuild("Knights", Await(store->GetIdByCharacterName("twin")), {}));
    made = 0;
    for (auto& guild : guilds)
        made += Await(guild) != nullptr;
    EXPECT_EQ(made, 1);
}

// The party holds all three characters. The Knights have the leader and Second, while First leads
// the Lonely guild as its one member, so each deletion has a known heir or none.
TEST_P(Characters, DeletingALeaderHandsOverOrDissolves) {
    const PlayerCharacterDataPtr leader = MakeCharacter("Leader");
    const PlayerCharacterDataPtr first = MakeCharacter("First");
    const PlayerCharacterDataPtr second = MakeCharacter("Second");
    const PartyDataPtr party = Await(store->CreateParty(false, false, leader->Id()));
    Await(store->UpdateCharacterParty(first->Id(), party->id));
    Await(store->UpdateCharacterParty(second->Id(), party->id));
    const GuildDataPtr guild = Await(store->CreateGuild("Knights", leader->Id(), std::vector<GuildRoleData>(3)));
    ASSERT_TRUE(guild);
    const GuildDataPtr lonely = Await(store->CreateGuild("Lonely", first->Id(), std::vector<GuildRoleData>(2)));
    ASSERT_TRUE(lonely);
    // Second joins with role 2, so holding LeaderRole later shows that the hand-over changed the
    // member's role as well as the guild's leaderId.
    Await(store->UpdateCharacterGuild(second->Id(), guild->id, 2));

    ASSERT_TRUE(Await(store->DeleteCharacter(leader->UserId(), leader->Id())));
    const PartyDataPtr handedParty = Await(store->ReadParty(party->id));
    ASSERT_TRUE(handedParty);
    // Three members less the deleted leader leave two, and First, who joined before Second, takes
    // over.
    EXPECT_EQ(handedParty->leaderId, first->Id());
    EXPECT_EQ(handedParty->CountMember(), 2);
    const GuildDataPtr handedGuild = Await(store->ReadGuild(guild->id));
    ASSERT_TRUE(handedGuild);
    EXPECT_EQ(handedGuild->leaderId, second->Id());
    EXPECT_EQ(handedGuild->GetMemberRole(second->Id()), GuildData::LeaderRole);

    // First now leads the party and is alone in its guild: the party passes to Second, while the
    // guild goes and its name counts as free again.
    ASSERT_TRUE(Await(store->DeleteCharacter(first->UserId(), first->Id())));
    EXPECT_FALSE(Await(store->ReadGuild(lonely->id)));
    EXPECT_EQ(Await(store->FindGuildName("Lonely")), 0);
    EXPECT_EQ(Await(store->ReadParty(party->id))->leaderId, second->Id());
}

// As SQL wildcards, the underscore in "ann_" would also match AnnX3, and "%" would match all four
// names. Taken as text they find just Ann_2, the finder being left out, and Bob%.
TEST_P(Characters, SearchTakesThePatternAsTextLeavesOutTheFinderAndPages) {
    const PlayerCharacterDataPtr finder = MakeCharacter("Ann_1");
    MakeCharacter("Ann_2");
    MakeCharacter("AnnX3");
    MakeCharacter("Bob%");
    const auto names = [](const std::vector<SocialCharacterData>& found) {
        std::vector<std::string> result;
        for (const SocialCharacterData& character : found)
            result.push_back(character.characterName);
        return result;
    };
    using ::testing::ElementsAre;
    EXPECT_THAT(names(Await(store->FindCharacters(finder->Id(), "ann_", 0, 10))), ElementsAre("Ann_2"));
    EXPECT_THAT(names(Await(store->FindCharacters(finder->Id(), "ann", 0, 10))), ElementsAre("Ann_2", "AnnX3"));
    EXPECT_THAT(names(Await(store->FindCharacters("", "%", 0, 10))), ElementsAre("Bob%"));
    // An empty finder leaves nobody out. A start of -5 counts as 0 and gives the first name; a
    // start of 1 with a size of 1 gives the second.
    EXPECT_THAT(names(Await(store->FindCharacters("", "", -5, 1))), ElementsAre("Ann_1"));
    EXPECT_THAT(names(Await(store->FindCharacters("", "", 1, 1))), ElementsAre("Ann_2"));
    EXPECT_EQ(Await(store->FindCharacters("", "", 0, 1000000)).size(), 4u);

    // Exactly MAX_PAGE names match "crowd", so one full page holds them all. Starting at MAX_PAGE
    // - 1 leaves a single match, which a size of 0 still returns.
    for (int i = 0; i < DatabaseStore::MAX_PAGE; ++i)
        MakeCharacter("Crowd" + std::to_string(i));
    EXPECT_EQ(Await(store->FindCharacters("", "crowd", 0, 1000000)).size(), size_t{DatabaseStore::MAX_PAGE});
    EXPECT_EQ(Await(store->FindCharacters("", "crowd", DatabaseStore::MAX_PAGE - 1, 0)).size(), 1u);
}

TEST_P(Characters, SummonBuffsAreKeptApart) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero");
    auto buff = std::make_shared<CharacterBuff>();
    buff->dataId = 77;
    Await(store->SetSummonBuffs(hero->Id(), {buff, std::make_shared<CharacterBuff>()}));
    // The second call replaces the list of the first: two buffs are set, then one, and one is read
    // back.
    Await(store->SetSummonBuffs(hero->Id(), {buff}));
    const std::vector<CharacterBuffPtr> buffs = Await(store->GetSummonBuffs(hero->Id()));
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0]->dataId, 77);
    EXPECT_TRUE(Await(store->GetSummonBuffs("nobody")).empty());
}

// The saves differ only in their level, so the level left at the end tells which landed last.
TEST_P(Characters, SavesOfOneCharacterLandInTheOrderOfTheCalls) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero");
    std::vector<Task<PlayerCharacterDataPtr>> saves;
    for (int level = 1; level <= 30; ++level) {
        auto save = Copy(*hero);
        save->SetLevel(level);
        saves.push_back(store->UpdateCharacter(save));
    }
    std::vector<Task<std::optional<int32_t>>> changes;
    for (int i = 1; i <= 30; ++i)
        changes.push_back(store->ChangeGold(hero->UserId(), i));
    // In order, the gold runs 1, 3, 6 and so on. Had the change by 2 landed before the change by
    // 1, their answers would be 2 and 3, and read in call order, 3 then 2, they would fail the
    // check.
    int32_t previous = 0;
    for (auto& change : changes) {
        // A change that fails counts as -1, which is not above the gold before it, so it fails the
        // check too.
        const int32_t gold = Await(change).value_or(-1);
        EXPECT_GT(gold, previous);
        previous = gold;
    }
    for (auto& save : saves)
        Await(save);
    // The empty user id reads the character without naming its owner.
    EXPECT_EQ(Await(store->ReadCharacter("", hero->Id()))->Level(), 30);
}

// Meant for exchanges between two characters, where storing one side alone would lose or double
// what was passed.
TEST_P(Characters, TwoSavedTogetherAreBothStoredOrNeither) {
    const PlayerCharacterDataPtr giver = MakeCharacter("Giver");
    const PlayerCharacterDataPtr taker = MakeCharacter("Taker");
    Await(store->ChangeGold(taker->UserId(), 40));
    auto given = Copy(*giver);
    auto taken = Copy(*taker);
    given->SetGold(100);
    taken->SetGold(900);
    taken->SetUserGold(999999);
    const std::vector<PlayerCharacterDataPtr> saved = Await(store->UpdateCharacters(given, taken));
    ASSERT_EQ(saved.size(), 2u);
    // The answers come in the order of the arguments, the giver first.
    EXPECT_EQ(saved[0]->Id(), giver->Id());
    // Each answered as a save of its own is, with what the store owns.
    EXPECT_EQ(saved[1]->UserGold(), 40);
    EXPECT_EQ(Await(store->ReadCharacter("", giver->Id()))->Gold(), 100);
    EXPECT_EQ(Await(store->ReadCharacter("", taker->Id()))->Gold(), 900);

    // One that the store does not know takes the other's save back with it, whichever comes first.
    auto missing = std::make_shared<PlayerCharacterData>();
    missing->SetId("missing");
    // New amounts, so that a half that was stored would show as 1 or 2 in place of 100 or 900.
    given->SetGold(1);
    taken->SetGold(2);
    EXPECT_TRUE(Await(store->UpdateCharacters(given, missing)).empty());
    EXPECT_TRUE(Await(store->UpdateCharacters(missing, taken)).empty());
    EXPECT_EQ(Await(store->ReadCharacter("", giver->Id()))->Gold(), 100);
    EXPECT_EQ(Await(store->ReadCharacter("", taker->Id()))->Gold(), 900);
}

// The save is stuck behind the holder's lock for as long as the test wants. A read of another
// character must be answered meanwhile, but a read of the saved one, asked after the save, must
// wait and see its result.
TEST_P(Characters, AReadIsAnsweredWhileASaveWaitsBehindAnotherWriterAndAReadOfTheSavedOneWaitsForIt) {
    DatabaseStoreOptions options = Options();
    // One connection that writes, as the file store has: what the read must not wait behind.
    options.poolSize = 1;
    Reopen(options);
    const PlayerCharacterDataPtr saved = MakeCharacter("Saved");
    const PlayerCharacterDataPtr other = MakeCharacter("Other");

    // Another program holds what the save needs, in a transaction that it keeps open.
    soci::session holder;
    // The library runs a statement as its last temporary goes: what it binds must outlive it.
    const std::string savedId = saved->Id();
    int level = 0;
    // SQLite locks the whole file for writing, and BEGIN IMMEDIATE takes that lock at once, where
    // a plain BEGIN would wait for the first statement that needs it. MariaDB locks the row
    // through FOR UPDATE, inside a transaction because the lock would otherwise end with the
    // statement. Neither changes the level.
    if (GetParam() == Backend::SQLite) {
        holder.open(*factory_sqlite3(), options.sqlitePath);
        holder << "BEGIN IMMEDIATE";
        holder << "UPDATE characters SET level = level WHERE id = :id", soci::use(savedId);
    } else {
        holder.open(*factory_mysql(), options.connectionString);
        holder.begin();
        holder << "SELECT level FROM characters WHERE id = :id FOR UPDATE", soci::use(savedId), soci::into(level);
    }
    PlayerCharacterDataPtr changed = Copy(*saved);
    changed->SetLevel(40);
    // The order of these two calls matters: the read is bound to wait because the save of the same
    // character was asked first.
    Task<PlayerCharacterDataPtr> save = store->UpdateCharacter(changed);
    Task<PlayerCharacterDataPtr> readOfSaved = store->ReadCharacter("", saved->Id());
    Step(5);

    const PlayerCharacterDataPtr read = Await(store->ReadCharacter("", other->Id()), 3);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CharacterName(), "Other");
    // Both are still waiting, so the read above was answered ahead of them and not after the lock
    // had gone.
    EXPECT_TRUE(save.IsRunning());
    EXPECT_TRUE(readOfSaved.IsRunning());

    // The lock has to go before the save is awaited, as the save cannot finish while it is held.
    holder.commit();
    EXPECT_TRUE(Await(std::move(save)));
    // Asked after the save, it sees the save.
    EXPECT_EQ(Await(std::move(readOfSaved))->Level(), 40);
}

INSTANTIATE_TEST_SUITE_P(Store, Characters, ::testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
