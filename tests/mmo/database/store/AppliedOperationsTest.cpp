#include "StoreTest.h"

#include <gmock/gmock.h>

namespace Orvane::MMO::Testing {
namespace {

using AppliedOperations = StoreTest;

TEST_P(AppliedOperations, ARefusedWriteUndoesItsOwnPartAndIsRememberedAsRefused) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Hero");
    const PlayerCharacterDataPtr changed = Copy(*hero);
    changed->SetLevel(30);
    auto stranger = std::make_shared<PlayerCharacterData>();
    stranger->SetId("nobody");
    stranger->SetCharacterName("Nobody");
    const OperationId id = OperationId::Make();
    // The first of the two is written and then taken back with the refusal, while the id and its answer stay.
    EXPECT_THAT(Await(store->UpdateCharacters(changed, stranger, id)), testing::IsEmpty());
    EXPECT_EQ(Await(store->ReadCharacter("", hero->Id()))->Level(), 5);
    ASSERT_TRUE(Await(store->CreateCharacter(hero->UserId(), Copy(*stranger))));
    EXPECT_THAT(Await(store->UpdateCharacters(Copy(*changed), Copy(*stranger), id)), testing::IsEmpty());
    EXPECT_EQ(Await(store->ReadCharacter("", hero->Id()))->Level(), 5);
    // Under a new id it is a new write.
    EXPECT_THAT(Await(store->UpdateCharacters(Copy(*changed), Copy(*stranger), OperationId::Make())),
                testing::SizeIs(2));
    EXPECT_EQ(Await(store->ReadCharacter("", hero->Id()))->Level(), 30);
}

TEST_P(AppliedOperations, AStorageWriteSentAgainNeedsNoHoldAndAWriteWithoutAnswerIsKeptToo) {
    const std::string user = MakeUser("Keeper");
    const StorageId storage{StorageType::Player, user};
    ASSERT_FALSE(Await(store->ReadStorageItems(storage, true)).isReserved);
    auto item = std::make_shared<CharacterItem>();
    item->id = "kept";
    item->dataId = 2;
    item->amount = 1;
    const OperationId id = OperationId::Make();
    EXPECT_TRUE(Await(store->UpdateStorageItems(storage, {item}, nullptr, id)));
    // The write ended the hold, so only its id tells it from a write that holds nothing.
    EXPECT_TRUE(Await(store->UpdateStorageItems(storage, {item}, nullptr, id)));
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, {item}, nullptr, OperationId::Make())));
    EXPECT_EQ(Await(store->ReadStorageItems(storage, false)).items.size(), 1u);

    const PlayerCharacterDataPtr hero = MakeCharacter("Summoner");
    auto buff = std::make_shared<CharacterBuff>();
    buff->id = "b1";
    const OperationId buffs = OperationId::Make();
    Await(store->SetSummonBuffs(hero->Id(), {buff}, buffs));
    Await(store->SetSummonBuffs(hero->Id(), {}));
    // Sent again, the first write changes nothing: the buffs stay as the later one left them.
    Await(store->SetSummonBuffs(hero->Id(), {buff}, buffs));
    EXPECT_THAT(Await(store->GetSummonBuffs(hero->Id())), testing::IsEmpty());
}

TEST_P(AppliedOperations, AnswersAreForgottenOnceTheyHaveBeenKeptTheirTime) {
    const std::string user = MakeUser("Forgetful");
    DatabaseStoreOptions options = Options();
    // Older than that at once: the write's own answer goes at the store's first look for old ones, right after it.
    options.appliedOperationSeconds = -60;
    Reopen(options);
    const OperationId id = OperationId::Make();
    EXPECT_EQ(Await(store->ChangeGold(user, 5, id)), 5);
    EXPECT_EQ(Await(store->ChangeGold(user, 5, id)), 10);
    // No look again within the minute: this answer is kept.
    EXPECT_EQ(Await(store->ChangeGold(user, 5, id)), 10);
    EXPECT_EQ(Await(store->GetGold(user)), 10);
}

TEST_P(AppliedOperations, AWriteUnderAHoldThatAnotherReadForPlayEndedIsRefusedAsStale) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Traveller");
    const StorageId storage{StorageType::Player, hero->UserId()};
    const auto levelled = [&](int32_t level) {
        PlayerCharacterDataPtr copy = Copy(*hero);
        copy->SetLevel(level);
        return copy;
    };
    const auto level = [&] { return Await(store->ReadCharacter("", hero->Id()))->Level(); };
    EXPECT_EQ(Await(store->ReadCharacterForPlay("someone else", hero->Id())).character, nullptr);
    const CharacterForPlay first = Await(store->ReadCharacterForPlay(hero->UserId(), hero->Id()));
    ASSERT_TRUE(first.character);
    EXPECT_EQ(first.character->CharacterName(), "Traveller");
    EXPECT_TRUE(Await(store->UpdateCharacter(levelled(6), {}, {.Epoch = first.epoch, .Seq = 1})));
    EXPECT_TRUE(Await(store->UpdateCharacter(levelled(7), {}, {.Epoch = first.epoch, .Seq = 2})));
    // An older write of the same hold, come late.
    EXPECT_FALSE(Await(store->UpdateCharacter(levelled(6), {}, {.Epoch = first.epoch, .Seq = 1})));
    EXPECT_EQ(level(), 7);

    // Another map server takes the character: every write of the first is refused from then on.
    const CharacterForPlay second = Await(store->ReadCharacterForPlay(hero->UserId(), hero->Id()));
    EXPECT_GT(second.epoch, first.epoch);
    EXPECT_FALSE(Await(store->UpdateCharacter(levelled(8), {}, {.Epoch = first.epoch, .Seq = 3})));
    auto other = MakeCharacter("Stranger");
    EXPECT_THAT(Await(store->UpdateCharacters(levelled(8), Copy(*other), {}, {.Epoch = first.epoch, .Seq = 3})),
                testing::IsEmpty());
    ASSERT_FALSE(Await(store->ReadStorageItems(storage, true)).isReserved);
    EXPECT_FALSE(Await(store->UpdateStorageItems(storage, {}, levelled(8), {}, {.Epoch = first.epoch, .Seq = 3})));
    EXPECT_EQ(level(), 7);
    // The new hold writes, and a write without one is not fenced.
    EXPECT_TRUE(Await(store->UpdateStorageItems(storage, {}, levelled(9), {}, {.Epoch = second.epoch, .Seq = 1})));
    EXPECT_EQ(level(), 9);
    EXPECT_TRUE(Await(store->UpdateCharacter(levelled(10))));
    EXPECT_EQ(level(), 10);
}

TEST_P(AppliedOperations, AFencedSaveKeepsNoAnswerAndIsDoneAgainWithoutWriting) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Autosaver");
    const auto levelled = [&](int32_t level) {
        PlayerCharacterDataPtr copy = Copy(*hero);
        copy->SetLevel(level);
        return copy;
    };
    const auto level = [&] { return Await(store->ReadCharacter("", hero->Id()))->Level(); };
    const CharacterForPlay play = Await(store->ReadCharacterForPlay(hero->UserId(), hero->Id()));
    ASSERT_TRUE(play.character);
    // From here no answer can be kept: a write that needs one fails.
    if (GetParam() == Backend::MariaDB)
        RunSql("CREATE TRIGGER keep_nothing BEFORE INSERT ON applied_ops FOR EACH ROW SIGNAL SQLSTATE '45000'");
    else
        RunSql("CREATE TRIGGER keep_nothing BEFORE INSERT ON applied_ops BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_ANY_THROW(Await(store->UpdateCharacter(levelled(6), OperationId::Make())));
    // The routine that failed inside the store is told of when routines next run, which a busy machine may leave to
    // the frame after the answer.
    Step(2);
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
    EXPECT_EQ(level(), 5);

    const OperationId autosave = OperationId::Make();
    const uint64_t firstReplays = store->ReplayCount();
    EXPECT_TRUE(Await(store->UpdateCharacter(levelled(6), autosave, {.Epoch = play.epoch, .Seq = 1})));
    EXPECT_EQ(level(), 6);
    EXPECT_EQ(store->ReplayCount(), firstReplays);
    // A write without a hold comes between; the autosave sent again is done and changes nothing.
    EXPECT_TRUE(Await(store->UpdateCharacter(levelled(7))));
    const uint64_t replays = store->ReplayCount();
    EXPECT_TRUE(Await(store->UpdateCharacter(levelled(6), autosave, {.Epoch = play.epoch, .Seq = 1})));
    EXPECT_EQ(level(), 7);
    EXPECT_EQ(store->ReplayCount(), replays + 1);
    // The next save of the hold writes; the one before it, come late, is refused.
    EXPECT_TRUE(Await(store->UpdateCharacter(levelled(8), OperationId::Make(), {.Epoch = play.epoch, .Seq = 2})));
    EXPECT_FALSE(Await(store->UpdateCharacter(levelled(6), autosave, {.Epoch = play.epoch, .Seq = 1})));
    EXPECT_EQ(level(), 8);

    // A save with the summons' buffs is told apart by its number the same way, and stores both or neither.
    auto buff = std::make_shared<CharacterBuff>();
    buff->id = "b1";
    const OperationId withBuffs = OperationId::Make();
    EXPECT_TRUE(Await(store->SaveCharacter(levelled(9), {buff}, withBuffs, {.Epoch = play.epoch, .Seq = 3})));
    EXPECT_EQ(level(), 9);
    EXPECT_THAT(Await(store->GetSummonBuffs(hero->Id())), testing::SizeIs(1));
    const OperationId withoutBuffs = OperationId::Make();
    EXPECT_TRUE(Await(store->SaveCharacter(levelled(10), {}, withoutBuffs, {.Epoch = play.epoch, .Seq = 4})));
    const uint64_t saveReplays = store->ReplayCount();
    EXPECT_TRUE(Await(store->SaveCharacter(levelled(10), {}, withoutBuffs, {.Epoch = play.epoch, .Seq = 4})));
    EXPECT_EQ(store->ReplayCount(), saveReplays + 1);
    EXPECT_FALSE(Await(store->SaveCharacter(levelled(9), {buff}, withBuffs, {.Epoch = play.epoch, .Seq = 3})));
    EXPECT_EQ(level(), 10);
    EXPECT_THAT(Await(store->GetSummonBuffs(hero->Id())), testing::IsEmpty());
}

TEST_P(AppliedOperations, AClaimForPlayReadsWhatTheMapNeedsAndASaveWithTheSummonsBuffsIsWhole) {
    const PlayerCharacterDataPtr hero = MakeCharacter("Claimant");
    auto buff = std::make_shared<CharacterBuff>();
    buff->id = "b1";
    Await(store->SetSummonBuffs(hero->Id(), {buff}));
    ASSERT_TRUE(Await(store->SetUserUnbanTimeByCharacterName("Claimant", 12345)));
    const auto levelled = [&](int32_t level) {
        PlayerCharacterDataPtr copy = Copy(*hero);
        copy->SetLevel(level);
        return copy;
    };
    const auto level = [&] { return Await(store->ReadCharacter("", hero->Id()))->Level(); };

    EXPECT_FALSE(Await(store->ClaimCharacter("someone else", hero->Id(), "", true)).isClaimed);
    const CharacterClaim first = Await(store->ClaimCharacter(hero->UserId(), hero->Id(), "", true));
    ASSERT_TRUE(first.isClaimed && first.character);
    EXPECT_EQ(first.character->CharacterName(), "Claimant");
    EXPECT_EQ(first.unbanTime, 12345);
    EXPECT_EQ(first.userLevel, 0) << "no level without the account's token";
    ASSERT_EQ(first.summonBuffs.size(), 1u);
    EXPECT_EQ(first.summonBuffs[0]->id, "b1");
    // A claim that leaves the character to the cache raises the epoch all the same.
    const CharacterClaim second = Await(store->ClaimCharacter(hero->UserId(), hero->Id(), "", false));
    EXPECT_TRUE(second.isClaimed);
    EXPECT_EQ(second.character, nullptr);
    EXPECT_GT(second.epoch, first.epoch);

    // Under the first hold, neither the character nor its buffs are stored.
    EXPECT_FALSE(Await(store->SaveCharacter(levelled(15), {}, {}, {.Epoch = first.epoch, .Seq = 1})));
    EXPECT_EQ(level(), 5);
    EXPECT_EQ(Await(store->GetSummonBuffs(hero->Id())).size(), 1u);
    EXPECT_TRUE(Await(store->SaveCharacter(levelled(15), {}, {}, {.Epoch = second.epoch, .Seq = 1})));
    EXPECT_EQ(level(), 15);
    EXPECT_THAT(Await(store->GetSummonBuffs(hero->Id())), testing::IsEmpty());
    // Sent again, a save changes nothing.
    const OperationId id = OperationId::Make();
    EXPECT_TRUE(Await(store->SaveCharacter(levelled(16), {buff}, id)));
    EXPECT_TRUE(Await(store->SaveCharacter(levelled(17), {})));
    EXPECT_TRUE(Await(store->SaveCharacter(levelled(16), {buff}, id)));
    EXPECT_EQ(level(), 17);
    EXPECT_THAT(Await(store->GetSummonBuffs(hero->Id())), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Store, AppliedOperations, ::testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
