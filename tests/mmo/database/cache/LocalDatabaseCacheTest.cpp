/*
 * Runs the local cache through names, user values, shared records, summaries, storages and
 * buildings. Writes and removals answer with a bool, reads with a result that tells a missing
 * entry from a stored zero or an empty list. Results usually go through Await, which fails if the
 * operation is still running; tasks are held back where the order of calls or a failure is under
 * test. State carries over from line to line within a test, so the order of the lines matters.
 */
#include "mmo/database/cache/CacheTest.h"

namespace Orvane::MMO {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using NameOperation = Engine::Task<bool> (LocalDatabaseCache::*)(std::string);

// One kind of name as a label and three member pointers, so that the same checks can run on a
// cache for each kind.
struct NameFamily {
    const char* name;
    NameOperation add;
    NameOperation contains;
    NameOperation remove;
};

const NameFamily NAME_FAMILIES[] = {
    {"user names", &LocalDatabaseCache::AddUsername, &LocalDatabaseCache::ContainsUsername,
     &LocalDatabaseCache::RemoveUsername},
    {"e-mail addresses", &LocalDatabaseCache::AddEmail, &LocalDatabaseCache::ContainsEmail,
     &LocalDatabaseCache::RemoveEmail},
    {"character names", &LocalDatabaseCache::AddCharacterName, &LocalDatabaseCache::ContainsCharacterName,
     &LocalDatabaseCache::RemoveCharacterName},
    {"guild names", &LocalDatabaseCache::AddGuildName, &LocalDatabaseCache::ContainsGuildName,
     &LocalDatabaseCache::RemoveGuildName},
};

// Case folding covers letters beyond ASCII: é and É are the same letter here, but E without its
// accent is another, so Elodie stays free while Élodie is taken.
TEST_F(CacheTest, NamesAreTakenWhateverTheirCaseEachInItsOwnSet) {
    for (const NameFamily& family : NAME_FAMILIES) {
        SCOPED_TRACE(family.name);
        EXPECT_TRUE(Await((cache.*family.add)("Élodie")));
        EXPECT_FALSE(Await((cache.*family.add)("élodie")));
        EXPECT_TRUE(Await((cache.*family.contains)("ÉLODIE")));
        EXPECT_FALSE(Await((cache.*family.contains)("Elodie")));
        // Only this family holds the name now. The address tells a family from itself, which works
        // because both loops refer to elements of the one array.
        for (const NameFamily& other : NAME_FAMILIES) {
            if (&other != &family)
                EXPECT_FALSE(Await((cache.*other.contains)("Élodie"))) << other.name;
        }
        // Removal ignores case too. It also clears the name for the next family's pass, which
        // expects the other sets to be without it.
        EXPECT_TRUE(Await((cache.*family.remove)("éLoDiE")));
        EXPECT_FALSE(Await((cache.*family.contains)("Élodie")));
        EXPECT_FALSE(Await((cache.*family.remove)("Élodie")));
    }
}

TEST_F(CacheTest, UserEntriesAreKeyedByTheExactId) {
    EXPECT_TRUE(Await(cache.SetUserAccessToken("USER-A", "token")));
    EXPECT_FALSE(Await(cache.GetUserAccessToken("user-a")).HasValue);
    EXPECT_EQ(Await(cache.GetUserAccessToken("USER-A")).Value, "token");

    // A zero balance is a stored value: before the write HasValue is false, after it HasValue is
    // true with 0.
    EXPECT_FALSE(Await(cache.GetUserGold("USER-A")).HasValue);
    EXPECT_TRUE(Await(cache.SetUserGold("USER-A", 0)));
    const DatabaseCacheResult<int32_t> gold = Await(cache.GetUserGold("USER-A"));
    EXPECT_TRUE(gold.HasValue);
    EXPECT_EQ(gold.Value, 0);

    EXPECT_TRUE(Await(cache.SetUserCash("USER-A", 30)));
    EXPECT_TRUE(Await(cache.SetUserCash("USER-A", 45)));
    EXPECT_EQ(Await(cache.GetUserCash("USER-A")).Value, 45);
    EXPECT_FALSE(Await(cache.GetUserGold("USER-B")).HasValue);

    EXPECT_TRUE(Await(cache.RemoveUserCash("USER-A")));
    EXPECT_FALSE(Await(cache.RemoveUserCash("USER-A")));
    EXPECT_FALSE(Await(cache.GetUserCash("USER-A")).HasValue);
    EXPECT_EQ(Await(cache.GetUserGold("USER-A")).Value, 0) << "removing the cash left the gold alone";
    EXPECT_TRUE(Await(cache.RemoveUserAccessToken("USER-A")));
    EXPECT_TRUE(Await(cache.RemoveUserGold("USER-A")));
    EXPECT_FALSE(Await(cache.GetUserAccessToken("USER-A")).HasValue);
}

TEST_F(CacheTest, CallsTakeEffectAtTheCallInTheirOrder) {
    // Results are taken only after the last call, so a read that looked at the entry late would
    // find it gone instead of 10 or 20.
    const auto firstGold = cache.SetUserGold("u", 10);
    const auto readsTen = cache.GetUserGold("u");
    const auto secondGold = cache.SetUserGold("u", 20);
    const auto readsTwenty = cache.GetUserGold("u");
    const auto removes = cache.RemoveUserGold("u");
    const auto readsNothing = cache.GetUserGold("u");
    EXPECT_TRUE(firstGold.Result() && secondGold.Result() && removes.Result());
    EXPECT_EQ(readsTen.Result().Value, 10);
    EXPECT_EQ(readsTwenty.Result().Value, 20);
    EXPECT_FALSE(readsNothing.Result().HasValue);

    // A routine that awaits a call goes on in the same frame.
    const Engine::Task<bool> later = [](LocalDatabaseCache* cache) -> Engine::Task<bool> {
        // The cache comes in as a parameter, which the coroutine keeps in its frame; a capture
        // would belong to the lambda object, already destroyed when the routine resumes here.
        co_await Engine::NextFrame();
        // The left side of && is awaited first, so the read follows the write. A single Step must
        // carry both through.
        co_return co_await cache->SetUserGold("u", 30) && (co_await cache->GetUserGold("u")).Value == 30;
    }(&cache);
    Step();
    EXPECT_TRUE(later.Result());
}

TEST_F(CacheTest, ClassRecordsAndItemListsAreSharedWithTheirHolders) {
    const PlayerCharacterDataPtr character = Character("c1");
    const auto party = std::make_shared<PartyData>(4, true, false, "c1");
    const auto guild = std::make_shared<GuildData>(9, "Lanterns", "c1", std::vector<GuildRoleData>{});
    const auto items = std::make_shared<std::vector<CharacterItemPtr>>();
    const StorageId storage{StorageType::Player, "u1"};
    EXPECT_TRUE(Await(cache.SetPlayerCharacter(character)));
    EXPECT_TRUE(Await(cache.SetParty(party)));
    EXPECT_TRUE(Await(cache.SetGuild(guild)));
    EXPECT_TRUE(Await(cache.SetStorageItems(storage, items)));

    // These changes go through the test's own pointers after the records were stored, with no
    // second write to the cache.
    character->SetLevel(12);
    guild->guildMessage = "Gather at dusk";
    items->push_back(CharacterItem::CreateEmptySlot());
    EXPECT_EQ(Await(cache.GetPlayerCharacter("c1")).Value, character);
    EXPECT_EQ(Await(cache.GetPlayerCharacter("c1")).Value->Level(), 12);
    EXPECT_EQ(Await(cache.GetParty(4)).Value, party);
    EXPECT_EQ(Await(cache.GetGuild(9)).Value->guildMessage, "Gather at dusk");
    EXPECT_EQ(Await(cache.GetStorageItems(storage)).Value->size(), 1u);

    EXPECT_FALSE(Await(cache.GetParty(9)).HasValue) << "parties and guilds are apart";
    EXPECT_TRUE(Await(cache.RemoveParty(4)));
    EXPECT_FALSE(Await(cache.GetParty(4)).HasValue);
    EXPECT_TRUE(Await(cache.RemoveGuild(9)));
    EXPECT_FALSE(Await(cache.RemoveGuild(9)));
    EXPECT_TRUE(Await(cache.RemovePlayerCharacter("c1")));
    EXPECT_EQ(Await(cache.GetPlayerCharacter("c1")).Value, nullptr);
}

TEST_F(CacheTest, SocialSummariesAreCopiedInAndOut) {
    SocialCharacterData summary = Summary("c1");
    EXPECT_TRUE(Await(cache.SetSocialCharacter(summary)));
    // Changes the caller's copy; further down, the copy that came out is changed too. Neither 50
    // nor 60 may reach the cached level 7.
    summary.level = 50;
    DatabaseCacheResult<SocialCharacterData> found = Await(cache.GetSocialCharacter("c1"));
    ASSERT_TRUE(found.HasValue);
    EXPECT_EQ(found.Value.level, 7);
    found.Value.level = 60;
    EXPECT_EQ(Await(cache.GetSocialCharacter("c1")).Value, Summary("c1"));

    EXPECT_TRUE(Await(cache.RemoveSocialCharacter("c1")));
    const DatabaseCacheResult<SocialCharacterData> gone = Await(cache.GetSocialCharacter("c1"));
    EXPECT_FALSE(gone.HasValue);
    EXPECT_EQ(gone.Value, SocialCharacterData());
}

TEST_F(CacheTest, StoragesAreOneWhenTypeAndExactOwnerAgree) {
    const StorageId storage{StorageType::Guild, "12"};
    // The value needs 64 bits: 1'700'000'000'123 is far beyond the 2'147'483'647 that a signed
    // 32-bit number can hold.
    EXPECT_TRUE(Await(cache.SetUpdatingStorage(storage, 1'700'000'000'123)));
    EXPECT_EQ(Await(cache.GetUpdatingStorage({StorageType::Guild, "12"})).Value, 1'700'000'000'123);
    EXPECT_FALSE(Await(cache.GetUpdatingStorage({StorageType::Player, "12"})).HasValue);

    const StorageId player{StorageType::Player, "abc"};
    const auto items = std::make_shared<std::vector<CharacterItemPtr>>();
    EXPECT_TRUE(Await(cache.SetStorageItems(player, items)));
    EXPECT_FALSE(Await(cache.GetStorageItems({StorageType::Player, "ABC"})).HasValue);
    EXPECT_FALSE(Await(cache.GetStorageItems({StorageType::Building, "abc"})).HasValue);
    EXPECT_EQ(Await(cache.GetStorageItems({StorageType::Player, "abc"})).Value, items);

    EXPECT_TRUE(Await(cache.RemoveUpdatingStorage(storage)));
    EXPECT_FALSE(Await(cache.RemoveUpdatingStorage(storage)));
    EXPECT_FALSE(Await(cache.GetUpdatingStorage(storage)).HasValue);
    EXPECT_TRUE(Await(cache.RemoveStorageItems(player)));
    EXPECT_FALSE(Await(cache.GetStorageItems(player)).HasValue);
}

// Keeps the order of the list, so that tests can compare order as well as content. The pointers
// are dereferenced, so the list may not hold a null.
std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<BuildingSaveData>>& buildings) {
    std::vector<std::string> ids;
    for (const auto& building : buildings)
        ids.push_back(building->Id());
    return ids;
}

TEST_F(CacheTest, EachMapHasATableOfBuildingsUntilItIsRemoved) {
    EXPECT_FALSE(Await(cache.GetBuilding("town", "b1")).HasValue);
    EXPECT_FALSE(Await(cache.GetBuildings("town")).HasValue);
    EXPECT_FALSE(Await(cache.RemoveBuilding("town", "b1")));
    EXPECT_FALSE(Await(cache.RemoveBuildings("town")));

    // An empty batch still creates the table: from here the map has a value with no buildings,
    // where before it had none.
    EXPECT_TRUE(Await(cache.SetBuildings("town", {})));
    const auto empty = Await(cache.GetBuildings("town"));
    EXPECT_TRUE(empty.HasValue);
    EXPECT_THAT(empty.Value, IsEmpty());

    const auto well = Building("well");
    EXPECT_TRUE(Await(cache.SetBuilding("town", well)));
    const auto newerGate = Building("gate");
    // A batch adds to the table instead of replacing it, so well stays. Gate comes twice: the
    // later object wins, but in the place of the first, which gives well, gate, tower.
    EXPECT_TRUE(Await(cache.SetBuildings("town", {Building("gate"), Building("tower"), newerGate})));
    const auto all = Await(cache.GetBuildings("town"));
    EXPECT_THAT(IdsOf(all.Value), ElementsAre("well", "gate", "tower"));
    EXPECT_EQ(Await(cache.GetBuilding("town", "gate")).Value, newerGate);
    EXPECT_EQ(Await(cache.GetBuilding("town", "well")).Value, well);
    EXPECT_FALSE(Await(cache.GetBuilding("field", "well")).HasValue);

    EXPECT_TRUE(Await(cache.RemoveBuilding("town", "gate")));
    EXPECT_FALSE(Await(cache.RemoveBuilding("town", "gate")));
    EXPECT_THAT(IdsOf(all.Value), ElementsAre("well", "gate", "tower")) << "a snapshot keeps what it saw";
    EXPECT_THAT(IdsOf(Await(cache.GetBuildings("town")).Value), ElementsAre("well", "tower"));

    // Taking out the last building leaves an empty table, not a missing one; it takes
    // RemoveBuildings to drop the table itself.
    EXPECT_TRUE(Await(cache.RemoveBuilding("town", "well")));
    EXPECT_TRUE(Await(cache.RemoveBuilding("town", "tower")));
    const auto emptied = Await(cache.GetBuildings("town"));
    EXPECT_TRUE(emptied.HasValue);
    EXPECT_THAT(emptied.Value, IsEmpty());
    EXPECT_TRUE(Await(cache.RemoveBuildings("town")));
    EXPECT_FALSE(Await(cache.GetBuildings("town")).HasValue);
}

TEST_F(CacheTest, AMissingRecordFailsItsOperationAlone) {
    // ErrorOf gives an empty text if nothing was thrown, and then HasSubstr fails, so these lines
    // check both the throw and its subject.
    EXPECT_THAT(ErrorOf(cache.SetPlayerCharacter(nullptr)), ::testing::HasSubstr("player character"));
    EXPECT_THAT(ErrorOf(cache.SetParty(nullptr)), ::testing::HasSubstr("party"));
    EXPECT_THAT(ErrorOf(cache.SetStorageItems({StorageType::Player, "u"}, nullptr)), ::testing::HasSubstr("item"));

    // What a failing batch of buildings stored before the gap stays.
    const auto failing = cache.SetBuildings("town", {Building("well"), nullptr, Building("gate")});
    // The failure stays in its task until that is awaited, so a call made in between works as
    // usual.
    const auto stillServed = cache.SetUserGold("u", 5);
    EXPECT_THAT(ErrorOf(failing), ::testing::HasSubstr("building"));
    EXPECT_TRUE(stillServed.Result());
    // Buildings are stored in order up to the null: well is in, and gate behind it is not.
    EXPECT_THAT(IdsOf(Await(cache.GetBuildings("town")).Value), ElementsAre("well"));
    EXPECT_FALSE(Await(cache.GetPlayerCharacter("")).HasValue);
}

} // namespace
} // namespace Orvane::MMO
