/*
 * Checks how the store shares storages between writers and how it pays out mail, with a character
 * saved in the same step where one is given. A storage is read with a hold, then written under it,
 * and the write ends the hold; a write whose hold is lapsed, used up or someone else's stores
 * nothing. The tests run this cycle with rival holders, short hold times and a character that
 * moves between servers. The mail tests ask the same of a claim: it pays once, and wholly or not
 * at all.
 */
#include "StoreTest.h"

namespace Orvane::MMO::Testing {
namespace {

using StorageAndMail = StoreTest;

// Items that the game data does not know are kept as empty slots, which keep their ids: enough to follow them.
std::vector<CharacterItemPtr> Items(std::initializer_list<std::string> ids) {
    std::vector<CharacterItemPtr> items;
    for (const std::string& id : ids) {
        auto item = CharacterItem::CreateEmptySlot();
        item->id = id;
        items.push_back(item);
    }
    return items;
}

// Gives the ids in slot order, so that one comparison checks which items are stored and where,
// empty slots included.
std::vector<std::string> Ids(const std::vector<CharacterItemPtr>& items) {
    std::vector<std::string> ids;
    for (const CharacterItemPtr& item : items)
        ids.push_back(item->id);
    return ids;
}

TEST_P(StorageAndMail, AStorageIsHeldForOneWriterAtATime) {
    const StorageId storage{StorageType::Guild, "12"};
    // The second argument asks for the hold. isReserved in the answer means that it was refused
    // because the storage is already held, so the first reader sees false and the second true.
    const StorageReadResult first = Await(store->ReadStorageItems(storage, true));
    EXPECT_FALSE(first.isReserved);
    EXPECT_TRUE(Await(store->ReadStorageItems(storage, true)).isReserved);
    // A plain read is never refused.
    EXPECT_FALSE(Await(store->ReadStorageItems(storage, false)).isReserved);

    ASSERT_TRUE(Await(store->UpdateStorageItems(storage, Items({"a", "", "", "d"}), nullptr)));
    // The write released the hold, so a write without a new one is refused.
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, Items({"x"}), nullptr)));
    const StorageReadResult read = Await(store->ReadStorageItems(storage, true));
    EXPECT_FALSE(read.isReserved);
    EXPECT_THAT(Ids(read.items), ::testing::ElementsAre("a", "", "", "d"));
    // The type is part of a storage's identity: the Player storage with the same owner id, 12, has
    // none of the guild's items.
    EXPECT_TRUE(Await(store->ReadStorageItems({StorageType::Player, "12"}, false)).items.empty());
}

TEST_P(StorageAndMail, AWriteUnderALapsedHoldIsRefused) {
    DatabaseStoreOptions options = Options();
    // The hold lasts 200 ms and the sleep below 300 ms, so the hold has run out by the time of the
    // write.
    options.storageReservationSeconds = 0.2;
    Reopen(options);
    const StorageId storage{StorageType::Building, "chest"};
    Await(store->ReadStorageItems(storage, true));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, Items({"x"}), nullptr)));
    // This read takes no hold, so the last read of the test still meets the lapsed one.
    EXPECT_TRUE(Await(store->ReadStorageItems(storage, false)).items.empty());
    // A lapsed hold does not keep the next reader out either.
    EXPECT_FALSE(Await(store->ReadStorageItems(storage, true)).isReserved);
}

TEST_P(StorageAndMail, OnlyTheHolderOfAStoragesHoldWritesIt) {
    const PlayerCharacterDataPtr ada = MakeCharacter("Ada");
    const PlayerCharacterDataPtr bo = MakeCharacter("Bo");
    const StorageId storage{StorageType::Player, ada->UserId()};
    const StorageHold held = StorageHold::Make("127.0.0.1:7000 vale", ada->Id(), 0);
    ASSERT_FALSE(Await(store->ReadStorageItems(storage, true, held)).isReserved);
    // Another holder is refused the storage, and told whose it is.
    const StorageReadResult refused =
        Await(store->ReadStorageItems(storage, true, StorageHold::Make("127.0.0.1:7001 hollow", bo->Id(), 0)));
    EXPECT_TRUE(refused.isReserved);
    EXPECT_EQ(refused.holder, held);

    // Writes under any other hold, or under none, or of a character that the hold does not name, store nothing.
    StorageHold sameNames = held;
    // Server and character are the same as in held, so the hold id alone tells the two apart.
    sameNames.HoldId = OperationId::Make();
    StorageHold otherServer = held;
    otherServer.Server = "127.0.0.1:7001 hollow";
    const std::pair<StorageHold, PlayerCharacterDataPtr> strangers[] = {
        {sameNames, nullptr}, {otherServer, nullptr}, {{}, nullptr}, {held, Copy(*bo)}};
    for (const auto& [hold, character] : strangers) {
        SCOPED_TRACE(hold.Server + " " + hold.HoldId.Hex() + (character ? " with Bo" : ""));
        EXPECT_FALSE(Await(store->UpdateStorageItems(storage, Items({"x"}), character, {}, {}, hold)));
    }
    EXPECT_TRUE(Await(store->ReadStorageItems(storage, false)).items.empty());
    // The refused writes did not use up the hold: its true holder can still write, and Ada, whom
    // it names, is saved along with the items.
    ASSERT_TRUE(Await(store->UpdateStorageItems(storage, Items({"kept"}), Copy(*ada), {}, {}, held)));
    // The write ended the hold: written again under it, it is refused.
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, Items({"again"}), nullptr, {}, {}, held)));
    EXPECT_THAT(Ids(Await(store->ReadStorageItems(storage, false)).items), ::testing::ElementsAre("kept"));
}

TEST_P(StorageAndMail, AHoldWhoseHolderStalledPastItIsNotTheStoragesOnceAnotherTookIt) {
    DatabaseStoreOptions options = Options();
    // The short hold lets a stall be played out in the test: 300 ms of sleep below against 200 ms
    // of hold.
    options.storageReservationSeconds = 0.2;
    Reopen(options);
    const PlayerCharacterDataPtr ada = MakeCharacter("Ada");
    const PlayerCharacterDataPtr bo = MakeCharacter("Bo");
    const StorageId storage{StorageType::Player, ada->UserId()};
    ASSERT_FALSE(Await(store->ReadStorageItems(storage, true)).isReserved);
    // Puts the sword in under a hold that names nobody. The write ends that hold, so the next
    // reader can take its own.
    ASSERT_TRUE(Await(store->UpdateStorageItems(storage, Items({"sword"}), nullptr)));
    const StorageHold stalled = StorageHold::Make("127.0.0.1:7000 vale", ada->Id(), 0);
    ASSERT_FALSE(Await(store->ReadStorageItems(storage, true, stalled)).isReserved);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Another character of the account takes the sword out on another server, which holds the storage now.
    const StorageHold taking = StorageHold::Make("127.0.0.1:7001 hollow", bo->Id(), 0);
    // The new hold also lasts just 200 ms, and the writes down to the accepted one below have to
    // fit into that time.
    ASSERT_FALSE(Await(store->ReadStorageItems(storage, true, taking)).isReserved);
    // The stalled server's write of the storage as it read it, come while the other's hold is fresh.
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, Items({"sword"}), nullptr, {}, {}, stalled)));
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, Items({""}), Copy(*ada), {}, {}, stalled)));
    ASSERT_TRUE(Await(store->UpdateStorageItems(storage, Items({""}), Copy(*bo), {}, {}, taking)));
    // And once the other's write has ended its hold.
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, Items({"sword"}), nullptr, {}, {}, stalled)));
    // The slot stays empty. A stale write let through would have put the sword back after it was
    // taken out, so there would be two of it.
    EXPECT_THAT(Ids(Await(store->ReadStorageItems(storage, false)).items), ::testing::ElementsAre(""));
}

TEST_P(StorageAndMail, AHoldEndsAsItsCharacterIsTakenIntoPlayElsewhere) {
    const PlayerCharacterDataPtr ada = MakeCharacter("Ada");
    const StorageId storage{StorageType::Player, ada->UserId()};
    // Each taking into play answers with a greater epoch than the one before. A hold carries the
    // epoch it was made under, which lets the store tell a server that has lost the character from
    // the one that has it now.
    const int64_t first = Await(store->ReadCharacterForPlay(ada->UserId(), ada->Id())).epoch;
    const StorageHold old = StorageHold::Make("127.0.0.1:7000 vale", ada->Id(), first);
    ASSERT_FALSE(Await(store->ReadStorageItems(storage, true, old)).isReserved);
    const StorageHold other = StorageHold::Make("127.0.0.1:7001 hollow", ada->Id(), first);
    // The character and the epoch are the same as in the standing hold, but the server is not, so
    // the storage is refused.
    EXPECT_TRUE(Await(store->ReadStorageItems(storage, true, other)).isReserved);

    // Another server takes the character into play: the old hold is over at once, and nothing comes under it.
    const int64_t second = Await(store->ReadCharacterForPlay(ada->UserId(), ada->Id())).epoch;
    ASSERT_GT(second, first);
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, Items({"stale"}), nullptr, {}, {}, old)));
    // The old server can take no new hold in the character's name either.
    EXPECT_TRUE(
        Await(store->ReadStorageItems(storage, true, StorageHold::Make(old.Server, ada->Id(), first))).isReserved);
    const StorageHold now = StorageHold::Make("127.0.0.1:7001 hollow", ada->Id(), second);
    ASSERT_FALSE(Await(store->ReadStorageItems(storage, true, now)).isReserved);
    // The storage is held again by now, under the newer epoch, and the old hold must not pass for
    // that one.
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, Items({"stale"}), nullptr, {}, {}, old)));
    // The hold and the save of the character both carry the second epoch, the one now in force.
    EXPECT_TRUE(
        Await(store->UpdateStorageItems(storage, Items({"moved"}), Copy(*ada), {}, {.Epoch = second, .Seq = 1}, now)));
    EXPECT_THAT(Ids(Await(store->ReadStorageItems(storage, false)).items), ::testing::ElementsAre("moved"));
}

TEST_P(StorageAndMail, AHoldKeptBeforeHoldsNamedTheirHoldersNamesNobody) {
    // The row written by hand below has to name this same storage: type 2 and owner 12.
    const StorageId storage{StorageType::Guild, "12"};
    const int version = store->SchemaVersion();
    // The store is closed before its tables are changed from outside, so the next open starts from
    // what is in the database.
    store.reset();
    RunSql("DROP TABLE storage_reservations");
    RunSql("CREATE TABLE storage_reservations (storage_type INT NOT NULL, owner_id VARCHAR(191) NOT NULL, "
           "reserved_until BIGINT NOT NULL, PRIMARY KEY (storage_type, owner_id))");
    // Held until the year 2100.
    RunSql("INSERT INTO storage_reservations VALUES (2, '12', 4102444800000)");
    // Without its newest version row the database counts as older than it is, so the next open has
    // to bring the three-column table up to date and end at the same version number.
    RunSql("DELETE FROM schema_version WHERE version = " + std::to_string(version));
    Reopen(Options());
    EXPECT_EQ(store->SchemaVersion(), version);
    // It is fresh, so a holder is refused; and it names nobody, so only a write that names nobody ends it.
    const StorageHold named = StorageHold::Make("127.0.0.1:7000 vale", "", 0);
    EXPECT_TRUE(Await(store->ReadStorageItems(storage, true, named)).isReserved);
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, Items({"x"}), nullptr, {}, {}, named)));
    EXPECT_TRUE(Await(store->UpdateStorageItems(storage, Items({"y"}), nullptr)));
    // The nameless write ended the old hold, so the named holder now gets the storage and can
    // write it.
    EXPECT_FALSE(Await(store->ReadStorageItems(storage, true, named)).isReserved);
    EXPECT_TRUE(Await(store->UpdateStorageItems(storage, Items({"z"}), nullptr, {}, {}, named)));
    EXPECT_THAT(Ids(Await(store->ReadStorageItems(storage, false)).items), ::testing::ElementsAre("z"));
}

TEST_P(StorageAndMail, TheCharacterIsSavedWithTheStorage) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero");
    const StorageId storage{StorageType::Player, hero->UserId()};
    // Takes the hold that the first write needs. That write ends it and no other is taken, which
    // is why the second write is refused.
    Await(store->ReadStorageItems(storage, true));
    auto save = Copy(*hero);
    save->SetGold(321);
    ASSERT_TRUE(Await(store->UpdateStorageItems(storage, Items({"kept"}), save)));
    EXPECT_EQ(Await(store->ReadCharacter("", hero->Id()))->Gold(), 321);

    // Refused, so neither is stored.
    save->SetGold(5);
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, Items({"refused"}), save)));
    EXPECT_EQ(Await(store->ReadCharacter("", hero->Id()))->Gold(), 321);
    EXPECT_THAT(Ids(Await(store->ReadStorageItems(storage, false)).items), ::testing::ElementsAre("kept"));
}

TEST_P(StorageAndMail, ASaveAfterAStorageWriteIsNotUndoneByIt) {
    // With 300 slots the storage write takes long enough for the save sent after it to overtake
    // it, and six rounds give a wrong order more chances to show.
    std::vector<std::string> many(300, "slot");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const PlayerCharacterDataPtr hero = MakeCharacter("Hero" + std::to_string(i));
        const StorageId storage{StorageType::Player, hero->UserId()};
        Await(store->ReadStorageItems(storage, true));
        // Both copies start from the same character and differ in level, so the level read at the
        // end tells which of the two was stored last.
        const PlayerCharacterDataPtr older = Copy(*hero);
        older->SetLevel(10);
        const PlayerCharacterDataPtr newer = Copy(*hero);
        newer->SetLevel(11);
        std::vector<CharacterItemPtr> items;
        for (const std::string& id : many)
            items.push_back(Items({id})[0]);
        // The storage write is the slower of the two; the save that follows it must still land last.
        Task<bool> write = store->UpdateStorageItems(storage, items, older);
        // Started before the storage write is awaited; waiting first would put the two in order by
        // itself and prove nothing.
        Task<PlayerCharacterDataPtr> save = store->UpdateCharacter(newer);
        EXPECT_TRUE(Await(write));
        Await(save);
        EXPECT_EQ(Await(store->ReadCharacter("", hero->Id()))->Level(), 11);
    }
}

TEST_P(StorageAndMail, BuildingsBelongToTheirMap) {
    auto building = std::make_shared<BuildingSaveData>();
    building->SetId("wall");
    building->SetCurrentHp(50);
    ASSERT_TRUE(Await(store->CreateBuilding("map1", building)));
    EXPECT_FALSE(Await(store->CreateBuilding("map1", building)));
    // A building is known by its map and its id together, so a second wall is refused on map1 but
    // not on map2.
    EXPECT_TRUE(Await(store->CreateBuilding("map2", building)));
    building->SetCurrentHp(20);
    EXPECT_EQ(Await(store->UpdateBuilding("map1", building))->CurrentHp(), 20);
    // The one object was changed and then stored for map1 alone; map2 still has the 50 it was
    // given when the building was made there.
    EXPECT_EQ(Await(store->ReadBuildings("map2"))[0]->CurrentHp(), 50);
    EXPECT_TRUE(Await(store->DeleteBuilding("map1", "wall")));
    EXPECT_FALSE(Await(store->DeleteBuilding("map1", "wall")));
    EXPECT_TRUE(Await(store->ReadBuildings("map1")).empty());
    // An update does not bring a deleted building back: it answers null.
    EXPECT_FALSE(Await(store->UpdateBuilding("map1", building)));
}

TEST_P(StorageAndMail, MailIsClaimedOnceAndNotDeletedWithItsAttachments) {
    const std::string receiver = MakeUser("receiver");
    const std::string other = MakeUser("other");
    Mail mail;
    mail.id = "chosen-by-sender";
    mail.title = "Gift";
    mail.gold = 10;
    // This time and the claimed mark are values that the store must replace. The list below shows
    // a later time and an unclaimed mail.
    mail.sentTimestamp = 1;
    mail.isClaim = true;
    EXPECT_EQ(Await(store->SendMail("nobody", mail)), UITextKeys::UI_ERROR_MAIL_SEND_NO_RECEIVER);
    ASSERT_EQ(Await(store->SendMail(receiver, mail)), UITextKeys::NONE);
    // Sent again under its id, as after an answer that never came, it is stored once; another's mail keeps its id.
    EXPECT_EQ(Await(store->SendMail(receiver, mail)), UITextKeys::NONE);
    // The sender is what tells a repeat from a clash: the same id with another senderId gets an
    // error where the true repeat gets NONE.
    Mail forged = mail;
    forged.senderId = other;
    EXPECT_EQ(Await(store->SendMail(receiver, forged)), UITextKeys::UI_ERROR_MAIL_SEND_NOT_ALLOWED);

    // With true, the list leaves out mail that has been read: the same call comes back empty after
    // UpdateReadMailState.
    const std::vector<MailListEntry> list = Await(store->MailList(receiver, true));
    ASSERT_EQ(list.size(), 1u);
    const std::string id = list[0].id;
    EXPECT_EQ(id, "chosen-by-sender");
    EXPECT_GT(list[0].sentTimestamp, 1);
    EXPECT_FALSE(list[0].isClaim);
    EXPECT_EQ(Await(store->GetMailNotification(receiver)), 1);

    // The mail exists, but not for this user: the plain read gives null, and the attempts to mark
    // it give errors.
    EXPECT_FALSE(Await(store->GetMail(id, other)));
    EXPECT_EQ(Await(store->UpdateReadMailState(id, other)).error, UITextKeys::UI_ERROR_MAIL_READ_NOT_ALLOWED);
    EXPECT_EQ(Await(store->UpdateClaimMailItemsState(id, other)).error, UITextKeys::UI_ERROR_MAIL_CLAIM_NOT_ALLOWED);
    // The receiver may not delete the mail either while its 10 gold is unclaimed. The same call
    // succeeds after the claim.
    EXPECT_EQ(Await(store->UpdateDeleteMailState(id, receiver)), UITextKeys::UI_ERROR_MAIL_DELETE_NOT_ALLOWED);

    const MailResult read = Await(store->UpdateReadMailState(id, receiver));
    EXPECT_EQ(read.error, UITextKeys::NONE);
    EXPECT_TRUE(read.mail.isRead);
    EXPECT_EQ(Await(store->GetMailNotification(receiver)), 0);
    EXPECT_TRUE(Await(store->MailList(receiver, true)).empty());

    // The answer still carries the gold, so the caller can see what the claim was for, and a
    // second claim gets an error of its own.
    const MailResult claimed = Await(store->UpdateClaimMailItemsState(id, receiver));
    EXPECT_EQ(claimed.error, UITextKeys::NONE);
    EXPECT_TRUE(claimed.mail.isClaim);
    EXPECT_EQ(claimed.mail.gold, 10);
    EXPECT_EQ(Await(store->UpdateClaimMailItemsState(id, receiver)).error,
              UITextKeys::UI_ERROR_MAIL_CLAIM_ALREADY_CLAIMED);

    EXPECT_EQ(Await(store->UpdateDeleteMailState(id, receiver)), UITextKeys::NONE);
    EXPECT_FALSE(Await(store->GetMail(id, receiver)));
    EXPECT_TRUE(Await(store->MailList(receiver, false)).empty());
}

TEST_P(StorageAndMail, TwoClaimsInFlightGiveTheItemsOnce) {
    const std::string receiver = MakeUser("receiver");
    Mail mail;
    mail.cash = 3;
    Await(store->SendMail(receiver, mail));
    // The mail was given no id here, so the one it is stored under is taken from the list.
    const std::string id = Await(store->MailList(receiver, false))[0].id;
    Task<MailResult> first = store->UpdateClaimMailItemsState(id, receiver);
    Task<MailResult> second = store->UpdateClaimMailItemsState(id, receiver);
    // Both claims were started before either is awaited. Each comparison counts as 1 or 0, so the
    // sum is 1 whichever claim wins, and the cash must be 3 and not 6.
    const int successes = (Await(first).error == UITextKeys::NONE) + (Await(second).error == UITextKeys::NONE);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Await(store->GetCash(receiver)), 3) << "the cash is given with the claim that marks the mail";
}

TEST_P(StorageAndMail, AClaimThatTheAccountsCashCannotTakeIsRefusedWhole) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero");
    const std::string receiver = hero->UserId();
    // Leaves the account 2 below the highest int32_t, so the 3 cash of the mail would go past it.
    ASSERT_TRUE(Await(store->ChangeCash(receiver, std::numeric_limits<int32_t>::max() - 2)));
    Mail mail;
    mail.gold = 7;
    mail.cash = 3;
    Await(store->SendMail(receiver, mail));
    const std::string id = Await(store->MailList(receiver, false))[0].id;
    // The caller works out the character with the gold added and hands it over with the claim, so
    // that the store can save it together with the mail and the cash.
    const PlayerCharacterDataPtr granted = Copy(*hero);
    granted->SetGold(hero->Gold() + 7);
    const MailResult refused =
        Await(store->UpdateClaimMailItemsState(id, receiver, OperationId::Make(), {.CharacterData = granted}));
    EXPECT_EQ(refused.error, UITextKeys::UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING);
    // The mail, the gold and the cash are checked in turn, because a claim stored in part would
    // either lose the attachments or allow them to be taken again.
    EXPECT_FALSE(Await(store->GetMail(id, receiver))->isClaim);
    EXPECT_EQ(Await(store->ReadCharacter(receiver, hero->Id()))->Gold(), hero->Gold());
    EXPECT_EQ(Await(store->GetCash(receiver)), std::numeric_limits<int32_t>::max() - 2);
    // Once the account can take it, the claim gives the gold and the cash together, and only once under its id.
    ASSERT_TRUE(Await(store->ChangeCash(receiver, -10)));
    // One id serves both sendings. The second is answered NONE like the first, not as already
    // claimed, so a caller that lost the answer can ask again.
    const OperationId op = OperationId::Make();
    for (int sent = 0; sent < 2; ++sent) {
        EXPECT_EQ(Await(store->UpdateClaimMailItemsState(id, receiver, op, {.CharacterData = granted})).error,
                  UITextKeys::NONE);
    }
    // From max - 2, taking 10 and adding 3 gives max - 9; paid twice it would be max - 6.
    EXPECT_EQ(Await(store->GetCash(receiver)), std::numeric_limits<int32_t>::max() - 9);
    EXPECT_EQ(Await(store->ReadCharacter(receiver, hero->Id()))->Gold(), hero->Gold() + 7);
}

INSTANTIATE_TEST_SUITE_P(Store, StorageAndMail, ::testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
