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

std::vector<std::string> Ids(const std::vector<CharacterItemPtr>& items) {
    std::vector<std::string> ids;
    for (const CharacterItemPtr& item : items)
        ids.push_back(item->id);
    return ids;
}

TEST_P(StorageAndMail, AStorageIsHeldForOneWriterAtATime) {
    const StorageId storage{StorageType::Guild, "12"};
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
    EXPECT_TRUE(Await(store->ReadStorageItems({StorageType::Player, "12"}, false)).items.empty());
}

TEST_P(StorageAndMail, AWriteUnderALapsedHoldIsRefused) {
    DatabaseStoreOptions options = Options();
    options.storageReservationSeconds = 0.2;
    Reopen(options);
    const StorageId storage{StorageType::Building, "chest"};
    Await(store->ReadStorageItems(storage, true));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, Items({"x"}), nullptr)));
    EXPECT_TRUE(Await(store->ReadStorageItems(storage, false)).items.empty());
    // A lapsed hold does not keep the next reader out either.
    EXPECT_FALSE(Await(store->ReadStorageItems(storage, true)).isReserved);
}

TEST_P(StorageAndMail, TheCharacterIsSavedWithTheStorage) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero");
    const StorageId storage{StorageType::Player, hero->UserId()};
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
    std::vector<std::string> many(300, "slot");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const PlayerCharacterDataPtr hero = MakeCharacter("Hero" + std::to_string(i));
        const StorageId storage{StorageType::Player, hero->UserId()};
        Await(store->ReadStorageItems(storage, true));
        const PlayerCharacterDataPtr older = Copy(*hero);
        older->SetLevel(10);
        const PlayerCharacterDataPtr newer = Copy(*hero);
        newer->SetLevel(11);
        std::vector<CharacterItemPtr> items;
        for (const std::string& id : many)
            items.push_back(Items({id})[0]);
        // The storage write is the slower of the two; the save that follows it must still land last.
        Task<bool> write = store->UpdateStorageItems(storage, items, older);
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
    EXPECT_TRUE(Await(store->CreateBuilding("map2", building)));
    building->SetCurrentHp(20);
    EXPECT_EQ(Await(store->UpdateBuilding("map1", building))->CurrentHp(), 20);
    EXPECT_EQ(Await(store->ReadBuildings("map2"))[0]->CurrentHp(), 50);
    EXPECT_TRUE(Await(store->DeleteBuilding("map1", "wall")));
    EXPECT_FALSE(Await(store->DeleteBuilding("map1", "wall")));
    EXPECT_TRUE(Await(store->ReadBuildings("map1")).empty());
    EXPECT_FALSE(Await(store->UpdateBuilding("map1", building)));
}

TEST_P(StorageAndMail, MailIsClaimedOnceAndNotDeletedWithItsAttachments) {
    const std::string receiver = MakeUser("receiver");
    const std::string other = MakeUser("other");
    Mail mail;
    mail.id = "chosen-by-sender";
    mail.title = "Gift";
    mail.gold = 10;
    mail.sentTimestamp = 1;
    mail.isClaim = true;
    EXPECT_EQ(Await(store->SendMail("nobody", mail)), UITextKeys::UI_ERROR_MAIL_SEND_NO_RECEIVER);
    ASSERT_EQ(Await(store->SendMail(receiver, mail)), UITextKeys::NONE);
    // Sent again under its id, as after an answer that never came, it is stored once; another's mail keeps its id.
    EXPECT_EQ(Await(store->SendMail(receiver, mail)), UITextKeys::NONE);
    Mail forged = mail;
    forged.senderId = other;
    EXPECT_EQ(Await(store->SendMail(receiver, forged)), UITextKeys::UI_ERROR_MAIL_SEND_NOT_ALLOWED);

    const std::vector<MailListEntry> list = Await(store->MailList(receiver, true));
    ASSERT_EQ(list.size(), 1u);
    const std::string id = list[0].id;
    EXPECT_EQ(id, "chosen-by-sender");
    EXPECT_GT(list[0].sentTimestamp, 1);
    EXPECT_FALSE(list[0].isClaim);
    EXPECT_EQ(Await(store->GetMailNotification(receiver)), 1);

    EXPECT_FALSE(Await(store->GetMail(id, other)));
    EXPECT_EQ(Await(store->UpdateReadMailState(id, other)).error, UITextKeys::UI_ERROR_MAIL_READ_NOT_ALLOWED);
    EXPECT_EQ(Await(store->UpdateClaimMailItemsState(id, other)).error, UITextKeys::UI_ERROR_MAIL_CLAIM_NOT_ALLOWED);
    EXPECT_EQ(Await(store->UpdateDeleteMailState(id, receiver)), UITextKeys::UI_ERROR_MAIL_DELETE_NOT_ALLOWED);

    const MailResult read = Await(store->UpdateReadMailState(id, receiver));
    EXPECT_EQ(read.error, UITextKeys::NONE);
    EXPECT_TRUE(read.mail.isRead);
    EXPECT_EQ(Await(store->GetMailNotification(receiver)), 0);
    EXPECT_TRUE(Await(store->MailList(receiver, true)).empty());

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
    const std::string id = Await(store->MailList(receiver, false))[0].id;
    Task<MailResult> first = store->UpdateClaimMailItemsState(id, receiver);
    Task<MailResult> second = store->UpdateClaimMailItemsState(id, receiver);
    const int successes = (Await(first).error == UITextKeys::NONE) + (Await(second).error == UITextKeys::NONE);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Await(store->GetCash(receiver)), 3) << "the cash is given with the claim that marks the mail";
}

TEST_P(StorageAndMail, AClaimThatTheAccountsCashCannotTakeIsRefusedWhole) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero");
    const std::string receiver = hero->UserId();
    ASSERT_TRUE(Await(store->ChangeCash(receiver, std::numeric_limits<int32_t>::max() - 2)));
    Mail mail;
    mail.gold = 7;
    mail.cash = 3;
    Await(store->SendMail(receiver, mail));
    const std::string id = Await(store->MailList(receiver, false))[0].id;
    const PlayerCharacterDataPtr granted = Copy(*hero);
    granted->SetGold(hero->Gold() + 7);
    const MailResult refused =
        Await(store->UpdateClaimMailItemsState(id, receiver, OperationId::Make(), {.CharacterData = granted}));
    EXPECT_EQ(refused.error, UITextKeys::UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING);
    EXPECT_FALSE(Await(store->GetMail(id, receiver))->isClaim);
    EXPECT_EQ(Await(store->ReadCharacter(receiver, hero->Id()))->Gold(), hero->Gold());
    EXPECT_EQ(Await(store->GetCash(receiver)), std::numeric_limits<int32_t>::max() - 2);
    // Once the account can take it, the claim gives the gold and the cash together, and only once under its id.
    ASSERT_TRUE(Await(store->ChangeCash(receiver, -10)));
    const OperationId op = OperationId::Make();
    for (int sent = 0; sent < 2; ++sent) {
        EXPECT_EQ(Await(store->UpdateClaimMailItemsState(id, receiver, op, {.CharacterData = granted})).error,
                  UITextKeys::NONE);
    }
    EXPECT_EQ(Await(store->GetCash(receiver)), std::numeric_limits<int32_t>::max() - 9);
    EXPECT_EQ(Await(store->ReadCharacter(receiver, hero->Id()))->Gold(), hero->Gold() + 7);
}

INSTANTIATE_TEST_SUITE_P(Store, StorageAndMail, ::testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
