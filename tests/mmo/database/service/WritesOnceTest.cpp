/*
 * Runs the service and its client in this process, over loopback, on a store that can be told to
 * throw once right after a commit. The tests send writes under operation ids, send them again
 * under the same ids, and compare the answers with the rows, which they read from the store
 * directly and not through the client. Data is first made through the fixture's own store;
 * ServiceStore then gives that store up and opens the service's one, and only after that are
 * requests sent.
 */
#include <gmock/gmock.h>

#include <atomic>

#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/database/store/BaseDatabase.h"
#include "mmo/database/store/StoreTest.h"
#include "support/NetTest.h"

// A write whose store commits and then fails, as one whose connection is lost before its answer does, is answered as
// unknown; sent again under its operation id, it is answered as it was done, and done only once.

namespace Orvane::MMO::Testing {
namespace {

/// The store of the test's database, which fails right after the commit of a write while it is told to.
class FailingAfterCommit : public BaseDatabase {
public:
    // StoreOptions copies these when it is called, so SetUp fills them in before the store is
    // opened.
    DatabaseStoreOptions options;
    // Held by a shared pointer so that the hook and the test look at the same flag, even when the
    // test sets it long after the options were handed out. It is atomic so that a commit on
    // another thread may read it.
    std::shared_ptr<std::atomic<bool>> isFailing = std::make_shared<std::atomic<bool>>(false);

protected:
    DatabaseStoreOptions StoreOptions() const override {
        DatabaseStoreOptions failing = options;
        // The hook captures the pointer and not this component, so it keeps the flag alive by
        // itself.
        failing.afterCommit = [isFailing = isFailing] {
            // The exchange clears the flag while reading it, so setting it once fails one commit
            // and the next one goes through. A flag that is still set afterwards tells the test
            // that no commit was reached.
            if (isFailing->exchange(false))
                throw std::runtime_error("The connection was lost after the commit");
        };
        return failing;
    }
};

/// How a write was answered, and its answer's bytes when it was done.
struct Sent {
    DatabaseOutcome outcome = DatabaseOutcome::Unknown;
    std::vector<uint8_t> answer;
};

template <class Response>
Sent SentOf(const DatabaseApiResultOf<Response>& reply) {
    // The answer is kept as wire bytes so that responses of different types can be compared in the
    // same way. Unless the write was done, the bytes stay empty.
    return {reply.Outcome, reply.IsDone() ? Engine::ToWireBytes(reply.Response) : std::vector<uint8_t>{}};
}

/// One write: how to send it under an id, and the rows that it changes, as a text.
struct WriteCase {
    std::string name;
    // Many of these are coroutine lambdas that read their captures while they run, so the case
    // must outlive the task that it starts.
    std::function<Task<Sent>(IDatabaseClient&, OperationId)> send;
    std::function<Task<std::string>(DatabaseStore&)> rows;
};

class WritesOnce : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // A skip in the base's SetUp returns only from that function, so it has to be asked for
        // again here before anything is built.
        if (IsSkipped())
            return;
        SceneObject* object = World::Create("Database");
        database = object->AddComponent<FailingAfterCommit>();
        database->options = Options();
        service = object->AddComponent<DatabaseNetworkManager>();
        service->databaseOptions = {database};
        // Port 0 lets the system choose a free port; the client below asks the server which one it
        // got.
        service->networkPort = 0;
        service->connectKey = "key";
        ASSERT_TRUE(service->StartServer());
        client = World::Create()->AddComponent<DatabaseNetworkManager>();
        client->connectKey = "key";
        ASSERT_TRUE(client->StartClient("127.0.0.1", service->Server().Port()));
        ASSERT_TRUE(Orvane::Testing::Eventually([&] { return client->IsClientConnected(); }));
    }

    void TearDown() override {
        // Both pointers are still null when SetUp was skipped. The client leaves first, while the
        // service is still there to be left, and the base's TearDown comes last, as its SetUp came
        // first.
        if (client)
            client->StopClient();
        if (service)
            service->StopServer();
        StoreTest::TearDown();
    }

    /// Hands the data that the setting-up store made to the service's store, which is opened on it now.
    DatabaseStore& ServiceStore() {
        // From here on the fixture's store is gone, so everything that a test sets up through it
        // must come before this call. Afterwards only the returned store may be used.
        store.reset();
        return database->Store();
    }

    FailingAfterCommit* database = nullptr;
    DatabaseNetworkManager* service = nullptr;
    DatabaseNetworkManager* client = nullptr;
};

std::vector<CharacterItemPtr> OneItem() {
    auto item = std::make_shared<CharacterItem>();
    item->id = "stored-item";
    item->dataId = 7;
    item->amount = 3;
    return {item};
}

BuildingSaveDataPtr Building(const std::string& id, int32_t hp) {
    auto building = std::make_shared<BuildingSaveData>();
    building->SetId(id);
    building->SetEntityId(4);
    building->SetCurrentHp(hp);
    return building;
}

// The first sending commits but is answered as unknown, and two more under the same id must then
// be answered as done without changing the rows again.
TEST_P(WritesOnce, AWriteThatFailedAfterItsCommitIsDoneOnceAndAnsweredAgainAsItWasDone) {
    // Set up on the first store, then handed to the service's.
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero", "hero-user");
    const PlayerCharacterDataPtr partner = MakeCharacter("Partner", "partner-user");
    const PlayerCharacterDataPtr founder = MakeCharacter("Founder", "founder-user");
    const std::string heroUser = hero->UserId();
    const std::string partnerUser = partner->UserId();
    ASSERT_TRUE(Await(store->ChangeGold(heroUser, 1000)));
    ASSERT_TRUE(Await(store->ChangeCash(heroUser, 40)));
    const GuildDataPtr guild = Await(store->CreateGuild("Owls", hero->Id(), {GuildRoleData{}, GuildRoleData{}}));
    ASSERT_TRUE(guild);
    const int32_t guildId = guild->id;
    ASSERT_TRUE(Await(store->ChangeGuildGold(guildId, 500)));
    Mail claimable{.senderName = "Keeper", .receiverId = heroUser, .title = "Spoils", .gold = 30, .cash = 6};
    ASSERT_EQ(Await(store->SendMail(heroUser, claimable)), UITextKeys::NONE);
    const std::string mailId = Await(store->MailList(heroUser, false)).at(0).id;
    const StorageId storage{StorageType::Player, heroUser};
    ASSERT_FALSE(Await(store->ReadStorageItems(storage, true)).isReserved);
    ASSERT_TRUE(Await(store->CreateBuilding("Village", Building("old-wall", 10))));
    ASSERT_TRUE(Await(store->CreateBuilding("Village", Building("doomed-wall", 10))));
    DatabaseStore& stored = ServiceStore();

    const auto gold = [heroUser](DatabaseStore& store) -> Task<std::string> {
        co_return std::to_string(co_await store.GetGold(heroUser));
    };
    const auto guildGold = [guildId](DatabaseStore& store) -> Task<std::string> {
        co_return std::to_string(co_await store.GetGuildGold(guildId));
    };
    const auto character = [](std::string id) {
        // The returned lambda is a coroutine that reads id from its closure, so the closure must
        // live until the task is over. Callers therefore await it in the same expression, as in
        // co_await character(heroId)(store), where the temporary is still alive.
        return [id](DatabaseStore& store) -> Task<std::string> {
            const PlayerCharacterDataPtr read = co_await store.ReadCharacter("", id);
            co_return fmt::format("level {} gold {} guild {}", read->Level(), read->Gold(), read->GuildId());
        };
    };
    const auto buildings = [](DatabaseStore& store) -> Task<std::string> {
        std::string text;
        // The text follows the order in which the store gives the buildings, so comparing two
        // texts relies on unchanged rows coming back in the same order.
        for (const BuildingSaveDataPtr& building : co_await store.ReadBuildings("Village"))
            text += fmt::format("{} {}; ", building->Id(), building->CurrentHp());
        co_return text;
    };
    // These are copies, so that hero and partner stay as they were made and every later copy of
    // them starts from the same state.
    const PlayerCharacterDataPtr savedHero = Copy(*hero);
    savedHero->SetLevel(9);
    const PlayerCharacterDataPtr tradedHero = Copy(*hero);
    tradedHero->SetGold(77);
    const PlayerCharacterDataPtr tradedPartner = Copy(*partner);
    tradedPartner->SetGold(88);
    Mail goldMail{.senderId = heroUser, .senderName = "Hero", .receiverId = partnerUser, .title = "Gift", .gold = 50};
    // A write of money carries the character as it leaves it, stored with it: each with gold of its own, so that the
    // character's row shows which write stored it.
    const auto heroWith = [&hero](int32_t gold) {
        const PlayerCharacterDataPtr left = Copy(*hero);
        left->SetGold(gold);
        return CharacterSnapshot{.CharacterData = left};
    };
    // Joins a case's own rows with the hero's character row, so that one comparison covers both.
    // For the first case the text goes from 1000 and the gold that the hero was made with to 1100
    // and gold 11.
    const auto withHero = [character, heroId = hero->Id()](auto rows) {
        return [rows, character, heroId](DatabaseStore& store) -> Task<std::string> {
            co_return co_await rows(store) + "; " + co_await character(heroId)(store);
        };
    };

    // The cases run in this order on the same data, so each starts from what the earlier ones
    // left, and the sums checked after the loop depend on all of them. The lambdas capture the
    // test's locals by reference, which works because both live until the test ends.
    const std::vector<WriteCase> cases = {
        {"gold up",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             // Each sending builds the request anew, but with the same id and the same contents,
             // so the service gets the same write again.
             co_return SentOf(co_await db.ChangeGoldAsync(
                 {.UserId = heroUser, .ChangeAmount = 100, .OpId = id, .Snapshot = heroWith(11)}));
         },
         withHero(gold)},
        {"gold down",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             // Takes the 1100 left by the case before down to 800. Done twice, it would leave 500.
             co_return SentOf(co_await db.ChangeGoldAsync(
                 {.UserId = heroUser, .ChangeAmount = -300, .OpId = id, .Snapshot = heroWith(12)}));
         },
         withHero(gold)},
        {"guild gold up",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             co_return SentOf(co_await db.ChangeGuildGoldAsync(
                 {.GuildId = guildId, .ChangeAmount = 60, .OpId = id, .Snapshot = heroWith(13)}));
         },
         withHero(guildGold)},
        {"guild gold down",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             co_return SentOf(co_await db.ChangeGuildGoldAsync(
                 {.GuildId = guildId, .ChangeAmount = -200, .OpId = id, .Snapshot = heroWith(14)}));
         },
         withHero(guildGold)},
        {"cash",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             // The cash was set up as 40, so this leaves 15.
             co_return SentOf(co_await db.ChangeCashAsync(
                 {.UserId = heroUser, .ChangeAmount = -25, .OpId = id, .Snapshot = heroWith(15)}));
         },
         withHero([heroUser](DatabaseStore& store) -> Task<std::string> {
             co_return std::to_string(co_await store.GetCash(heroUser));
         })},
        {"gold mail",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             co_return SentOf(co_await db.SendMailAsync(
                 {.ReceiverId = partnerUser, .Mail = goldMail, .OpId = id, .Snapshot = heroWith(16)}));
         },
         withHero([partnerUser](DatabaseStore& store) -> Task<std::string> {
             int32_t mailGold = 0;
             // Adds up the gold of all the partner's mail instead of looking at one mail, so that
             // a second copy of the gift would show as 100 instead of 50.
             for (const MailListEntry& entry : co_await store.MailList(partnerUser, false))
                 mailGold += (co_await store.GetMail(entry.id, partnerUser))->gold;
             co_return fmt::format("{} gold in mail", mailGold);
         })},
        {"mail claim",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             co_return SentOf(co_await db.UpdateClaimMailItemsStateAsync(
                 {.MailId = mailId, .UserId = heroUser, .OpId = id, .Snapshot = heroWith(17)}));
         },
         withHero([mailId, heroUser](DatabaseStore& store) -> Task<std::string> {
             // The claim mark looks the same after one claim or two. The cash beside it would show
             // a second payment of the mail's 6 cash.
             const std::optional<Mail> mail = co_await store.GetMail(mailId, heroUser);
             co_return fmt::format("claimed {}, cash {}", mail->isClaim, co_await store.GetCash(heroUser));
         })},
        {"guild founding",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             // Another character founds this guild, since the hero already leads the Owls. Its
             // snapshot is built by hand, because heroWith copies the hero.
             const PlayerCharacterDataPtr paid = Copy(*founder);
             paid->SetGold(18);
             co_return SentOf(co_await db.CreateGuildAsync({.GuildName = "Larks",
                                                            .LeaderCharacterId = founder->Id(),
                                                            .OpId = id,
                                                            .Snapshot = {.CharacterData = paid}}));
         },
         [character, id = founder->Id()](DatabaseStore& store) -> Task<std::string> {
             co_return fmt::format("{} named; {}", co_await store.FindGuildName("Larks"),
                                   co_await character(id)(store));
         }},
        {"storage update",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             co_return SentOf(co_await db.UpdateStorageItemsAsync({.StorageType = storage.storageType,
                                                                   .StorageOwnerId = storage.storageOwnerId,
                                                                   .StorageItems = OneItem(),
                                                                   .CharacterData = Copy(*hero),
                                                                   .OpId = id}));
         },
         [storage](DatabaseStore& store) -> Task<std::string> {
             // Read with false, unlike in the set-up, so that looking at the rows does not itself
             // take the hold that the text reports.
             const StorageReadResult read = co_await store.ReadStorageItems(storage, false);
             co_return fmt::format("{} items, held {}", read.items.size(), read.isReserved);
         }},
        {"trade",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             co_return SentOf(co_await db.UpdateCharactersAsync(
                 {.CharacterData = tradedHero, .OtherCharacterData = tradedPartner, .OpId = id}));
         },
         [character, heroId = hero->Id(), partnerId = partner->Id()](DatabaseStore& store) -> Task<std::string> {
             // A trade stores two characters in one write, so both rows go into the text: gold 77
             // for the hero and 88 for the partner.
             co_return co_await character(heroId)(store) + "; " + co_await character(partnerId)(store);
         }},
        {"building create",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             co_return SentOf(co_await db.CreateBuildingAsync(
                 {.MapName = "Village", .BuildingData = Building("new-wall", 50), .OpId = id}));
         },
         buildings},
        {"building update",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             // An update writes whole values, here 20 over the old 10, so doing it twice would
             // leave the same rows. For such a write the outcome and the answer's bytes tell more
             // than the rows do.
             co_return SentOf(co_await db.UpdateBuildingAsync(
                 {.MapName = "Village", .BuildingData = Building("old-wall", 20), .OpId = id}));
         },
         buildings},
        {"building delete",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             // A second deletion would find no building. The later sendings must still be answered
             // as done, which takes the memory of the first.
             co_return SentOf(
                 co_await db.DeleteBuildingAsync({.MapName = "Village", .BuildingId = "doomed-wall", .OpId = id}));
         },
         buildings},
        {"character save",
         [&](IDatabaseClient& db, OperationId id) -> Task<Sent> {
             // The save carries the whole character, so along with level 9 it puts back the gold
             // that the hero was made with, over the 77 from the trade.
             co_return SentOf(co_await db.UpdateCharacterAsync({.CharacterData = savedHero, .OpId = id}));
         },
         character(hero->Id())},
    };

    for (const WriteCase& write : cases) {
        SCOPED_TRACE(write.name);
        const OperationId id = OperationId::Make();
        const std::string before = Await(write.rows(stored));
        // Set only after the rows were read and right before the sending, so that the commit that
        // fails is the one of this write.
        database->isFailing->store(true);
        EXPECT_EQ(Await(write.send(*client, id)).outcome, DatabaseOutcome::Unknown);
        // An unknown outcome alone could also come from a failure before the commit. The cleared
        // flag shows that the hook ran, and so that the commit was made.
        EXPECT_FALSE(database->isFailing->load()) << "the write did not reach its commit";
        const std::string once = Await(write.rows(stored));
        EXPECT_NE(once, before) << "the write was not done";
        // The flag is clear by now, so the hook lets this sending through. Its answer is the first
        // that the client gets for the write.
        const Sent again = Await(write.send(*client, id));
        EXPECT_EQ(again.outcome, DatabaseOutcome::Done);
        EXPECT_EQ(Await(write.rows(stored)), once) << "the write was done again";
        const Sent third = Await(write.send(*client, id));
        EXPECT_EQ(third.outcome, DatabaseOutcome::Done);
        // The first sending brought no answer to compare with, so the two repeated ones are
        // compared with each other.
        EXPECT_EQ(third.answer, again.answer);
        EXPECT_EQ(Await(write.rows(stored)), once);
    }
    // 1000 from the set-up, plus 100, minus 300. Any repeated sending that was done again would
    // shift the sum.
    EXPECT_EQ(Await(gold(stored)), "800");
    // Gold 18 comes from the snapshot sent with the founding. The test cannot know the new guild's
    // id beforehand, so it reads it from the store.
    EXPECT_EQ(Await(character(founder->Id())(stored)),
              fmt::format("level {} gold 18 guild {}", founder->Level(),
                          Await(stored.ReadCharacter("", founder->Id()))->GuildId()));
    // 500 from the set-up, plus 60, minus 200.
    EXPECT_EQ(Await(guildGold(stored)), "360");
    EXPECT_THAT(Await(buildings(stored)),
                testing::AllOf(testing::HasSubstr("old-wall 20"), testing::HasSubstr("new-wall 50"),
                               testing::Not(testing::HasSubstr("doomed-wall"))));
    // Each failure after a commit is logged by the service.
    TakeErrors();
}

// Here the first sending succeeds or is refused in the ordinary way, and the gold changes before
// the same ids are sent again.
TEST_P(WritesOnce, TheAnswerGivenAgainIsTheFirstOneAndARefusalStaysRefused) {
    const std::string user = MakeUser("Saver");
    ASSERT_TRUE(Await(store->ChangeGold(user, 100)));
    DatabaseStore& stored = ServiceStore();
    const OperationId deposit = OperationId::Make();
    const OperationId overdraw = OperationId::Make();
    EXPECT_EQ(Await(client->ChangeGoldAsync({.UserId = user, .ChangeAmount = 50, .OpId = deposit})).Response.Gold, 150);
    // Only 150 is there at this point, so taking 500 is refused.
    EXPECT_TRUE(Await(client->ChangeGoldAsync({.UserId = user, .ChangeAmount = -500, .OpId = overdraw})).IsRefused());
    // Others change the gold in between; the two writes sent again are answered as they were then.
    EXPECT_TRUE(Await(client->ChangeGoldAsync({.UserId = user, .ChangeAmount = 1000})).IsDone());
    const auto again = Await(client->ChangeGoldAsync({.UserId = user, .ChangeAmount = 50, .OpId = deposit}));
    EXPECT_TRUE(again.IsDone());
    // The answer is the 150 of the first sending, although the store holds 1150 by now.
    EXPECT_EQ(again.Response.Gold, 150);
    // With 1150 there, taking 500 would now be possible and leave 650. It stays refused because
    // the id was already answered so.
    EXPECT_TRUE(Await(client->ChangeGoldAsync({.UserId = user, .ChangeAmount = -500, .OpId = overdraw})).IsRefused());
    // 100 from the set-up, plus 50 once, plus 1000.
    EXPECT_EQ(Await(stored.GetGold(user)), 1150);
    // The service's cache does not take the old answer for the gold as it is now.
    EXPECT_EQ(Await(client->GetGoldAsync({.UserId = user})).Response.Gold, 1150);
    // Without an id, a write is done each time it is sent.
    EXPECT_TRUE(Await(client->ChangeGoldAsync({.UserId = user, .ChangeAmount = 1})).IsDone());
    EXPECT_TRUE(Await(client->ChangeGoldAsync({.UserId = user, .ChangeAmount = 1})).IsDone());
    EXPECT_EQ(Await(stored.GetGold(user)), 1152);
    TakeErrors();
}

// The character sent along with a change of gold can get the whole write refused, and then neither
// the gold nor any character may have changed.
TEST_P(WritesOnce, AMoneyWriteWhoseCharacterIsStaleOrNotTheUsersChangesNothing) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero", "hero-user");
    const PlayerCharacterDataPtr other = MakeCharacter("Other", "other-user");
    const std::string user = hero->UserId();
    ASSERT_TRUE(Await(store->ChangeGold(user, 100)));
    // Read for play twice, as by a map server and then by the next one that it went to.
    const int64_t older = Await(store->ReadCharacterForPlay(user, hero->Id())).epoch;
    // Each read for play gives a higher epoch, so this one makes the hold of the read before it
    // out of date.
    const int64_t epoch = Await(store->ReadCharacterForPlay(user, hero->Id())).epoch;
    ASSERT_GT(epoch, older);
    DatabaseStore& stored = ServiceStore();
    const auto left = [](const PlayerCharacterData& character, int32_t gold) {
        const PlayerCharacterDataPtr copy = Copy(character);
        copy->SetGold(gold);
        return copy;
    };
    // The first snapshot is the user's own character under the replaced epoch. The second sets no
    // fence and is refused because the character belongs to another user.
    const struct {
        const char* what;
        CharacterSnapshot snapshot;
    } refused[] = {
        {"an older hold", {.CharacterData = left(*hero, 5), .Fence = {.Epoch = older, .Seq = 1}}},
        {"another user's character", {.CharacterData = left(*other, 5)}},
    };
    for (const auto& [what, snapshot] : refused) {
        SCOPED_TRACE(what);
        // Every sending gets a fresh id, so that it is judged by itself and not answered from an
        // earlier one.
        EXPECT_TRUE(Await(client->ChangeGoldAsync(
                              {.UserId = user, .ChangeAmount = 10, .OpId = OperationId::Make(), .Snapshot = snapshot}))
                        .IsRefused());
        // The gold is still the 100 from the set-up, and both character rows are looked at, since
        // either could have been stored by mistake.
        EXPECT_EQ(Await(stored.GetGold(user)), 100);
        EXPECT_EQ(Await(stored.ReadCharacter("", hero->Id()))->Gold(), hero->Gold());
        EXPECT_EQ(Await(stored.ReadCharacter("", other->Id()))->Gold(), other->Gold());
    }
    // Under the hold that the read for play gave, the change and the character are stored together.
    EXPECT_TRUE(Await(client->ChangeGoldAsync(
                          {.UserId = user,
                           .ChangeAmount = 10,
                           .OpId = OperationId::Make(),
                           .Snapshot = {.CharacterData = left(*hero, 5), .Fence = {.Epoch = epoch, .Seq = 1}}}))
                    .IsDone());
    // 100 plus the 10 of this write. The two refused ones added nothing.
    EXPECT_EQ(Await(stored.GetGold(user)), 110);
    // The 5 comes from the snapshot, so the character was stored along with the change of gold.
    EXPECT_EQ(Await(stored.ReadCharacter("", hero->Id()))->Gold(), 5);
    TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Backends, WritesOnce, ::testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
