/*
 * Moves items between a guild's storage and its members' inventories through a map server, and
 * checks that the items end in one place, in the server's memory and in the database service
 * alike. Each test starts from five pebbles in the storage and none with the players, and most
 * compare the three counts that Pebbles gives after a request. A player has to open the storage
 * before a move is accepted. The later tests make the move hard: the character's hold is lost, two
 * players take the same item, or the service stalls before it answers the write.
 */
#include "MapHandlersTest.h"

#include "host/social/DefaultServerGameMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerStorageHandlers.h"
#include "mmo/servers/handlers/MMOServerStorageMessageHandlers.h"
#include "records/rules/ItemStacks.h"
#include "support/NetTest.h"

namespace Orvane::MMO::Testing {
namespace {

using enum UITextKeys;

class GuildStorage : public MapHandlersTest {
protected:
    void SetUp() override {
        if (!SetUpWithShippedGame()) {
            return;
        }
        storages = Add<MMOServerStorageHandlers>();
        GameSession::ServerStorageHandlers = storages;
        GameSession::ServerGameMessageHandlers = Add<DefaultServerGameMessageHandlers>();
        MMOServerStorageMessageHandlers* handlers = Add<MMOServerStorageMessageHandlers>();
        // Must be set before StartMap, and the macro needs the names `server` and `handlers` as
        // they are here.
        registerRequests = [handlers](Engine::NetServer& server) { ORVANE_STORAGE_REQUESTS(ORVANE_TEST_SERVE) };
        StartMap();
        ada = &Join("Ada");
        bob = &Join("Bob");
        cid = &Join("Cid");

        // Ada leads the guild, Bob may use its storage and Cid is not in it.
        const std::vector<GuildRoleData> roles{{.roleName = "Master", .canUseStorage = true},
                                               {.roleName = "Member", .canUseStorage = true}};
        // The guild is put straight into the server's memory, with no guild request. Its id 7 is
        // the owner id "7", as text, in every storage request below.
        guild = std::make_shared<GuildData>(7, "Lanterns", ada->character->Id(), roles);
        guild->AddMember(SocialCharacterData{.id = bob->character->Id(), .userId = bob->userId}, 1);
        guilds->SetGuild(guild->id, guild);
        ada->character->SetGuildId(guild->id);
        bob->character->SetGuildId(guild->id);
        // A storage is written only while a read for update holds it.
        ASSERT_TRUE(Await(client->ReadStorageItemsAsync(
                              {.StorageType = StorageType::Guild, .StorageOwnerId = "7", .ReadForUpdate = true}))
                        .IsDone());
        // Five pebbles in one stack, which the tests take from index 0.
        ASSERT_TRUE(Await(client->UpdateStorageItemsAsync({.StorageType = StorageType::Guild,
                                                           .StorageOwnerId = "7",
                                                           .StorageItems = {CharacterItem::Create(Pebble(), 1, 5)}}))
                        .IsDone());
    }

    void TearDown() override {
        GameSession::ServerStorageHandlers = nullptr;
        GameSession::ServerGameMessageHandlers = nullptr;
        MapHandlersTest::TearDown();
    }

    /// A stackable item that the database service knows as well.
    static int32_t Pebble() { return ShippedItem("herb"); }

    /// Pebbles in the stored guild storage, with Ada and with Bob.
    std::tuple<int32_t, int32_t, int32_t> Pebbles() {
        // Reads without ReadForUpdate, so that counting asks for no hold on the storage.
        const auto stored =
            Await(client->ReadStorageItemsAsync({.StorageType = StorageType::Guild, .StorageOwnerId = "7"}));
        EXPECT_TRUE(stored.IsDone());
        int32_t inStorage = 0;
        for (const CharacterItemPtr& item : stored.Response.StorageCharacterItems) {
            // The condition of the `?:` is the whole `&&` expression, and IsEmptySlot comes first
            // so that an empty slot's fields are not read.
            inStorage += !IsEmptySlot(item) && item->dataId == Pebble() ? item->amount : 0;
        }
        // The players' counts come from the characters in memory; what is stored of a character
        // has to be checked through Stored.
        return {inStorage, CountNonEquipItems(*ada->character, Pebble()),
                CountNonEquipItems(*bob->character, Pebble())};
    }

    void Open(Player& player) {
        ASSERT_EQ(Code(player, Id::OpenStorage, {.storageType = StorageType::Guild}), NONE);
        // Beyond the answer, this waits until the handlers list an opened storage for the player's
        // connection, as a move without one is refused.
        ASSERT_TRUE(Orvane::Testing::Eventually([&] {
            return storages->TryGetOpenedStorageId(*users->TryGetConnectionId(player.character->Id())).has_value();
        }));
    }

    // The inventory index of -1 names no slot for the item to go to.
    static RequestMoveItemFromStorageMessage Take(int index, int32_t amount) {
        return {.storageType = StorageType::Guild,
                .storageOwnerId = "7",
                .storageItemIndex = index,
                .storageItemAmount = amount,
                .inventoryItemIndex = -1};
    }

    MMOServerStorageHandlers* storages = nullptr;
    GuildDataPtr guild;
    Player* ada = nullptr;
    Player* bob = nullptr;
    Player* cid = nullptr;
};

TEST_P(GuildStorage, ARefusedMoveChangesNothing) {
    EXPECT_EQ(Code(*cid, Id::OpenStorage, {.storageType = StorageType::Guild}), UI_ERROR_CANNOT_ACCESS_STORAGE);
    EXPECT_EQ(Code(*ada, Id::MoveItemFromStorage, Take(0, 1)), UI_ERROR_CANNOT_ACCESS_STORAGE) << "not opened";
    Open(*ada);
    // "07" would be the same number as 7 but is another string, so this request must not reach the
    // guild's storage.
    auto otherGuild = Take(0, 1);
    otherGuild.storageOwnerId = "07";
    const struct {
        const char* what;
        RequestMoveItemFromStorageMessage request;
    } cases[] = {
        {"an index past the end", Take(9, 1)},
        {"a negative index", Take(-1, 1)},
        {"no amount", Take(0, 0)},
        {"a negative amount", Take(0, -2)},
        {"more than lies there", Take(0, 6)},
        {"the guild's id written otherwise", otherGuild},
    };
    // Ada has the storage open and may use it, so what is refused here is the request itself. Six,
    // for instance, is one more than the five that lie at index 0.
    for (const auto& [what, request] : cases) {
        EXPECT_NE(Code(*ada, Id::MoveItemFromStorage, request), NONE) << what;
        EXPECT_EQ(Pebbles(), std::tuple(5, 0, 0)) << what;
    }
    // Ada's open storage gives Cid no access to it.
    EXPECT_EQ(Code(*cid, Id::MoveItemFromStorage, Take(0, 1)), UI_ERROR_CANNOT_ACCESS_STORAGE);
    EXPECT_EQ(Pebbles(), std::tuple(5, 0, 0));
}

TEST_P(GuildStorage, MovesAreStoredWithTheCharacter) {
    Open(*ada);
    EXPECT_EQ(Code(*ada, Id::MoveItemFromStorage, Take(0, 3)), NONE);
    EXPECT_EQ(Pebbles(), std::tuple(2, 3, 0));
    // The character is stored along with the storage: with only one of them written, the three
    // pebbles would be lost or doubled when read back.
    EXPECT_EQ(CountNonEquipItems(*Stored(*ada), Pebble()), 3);
    // The move named no slot, so the pebbles are looked for. One goes back: the storage has 2 + 1
    // = 3 and Ada 3 - 1 = 2.
    const int index =
        ada->character->NonEquipItems().FindIndex([](const CharacterItemPtr& item) { return !IsEmptySlot(item); });
    EXPECT_EQ(Code(*ada, Id::MoveItemToStorage,
                   {.storageType = StorageType::Guild,
                    .storageOwnerId = "7",
                    .inventoryItemIndex = index,
                    .inventoryItemAmount = 1,
                    .storageItemIndex = -1}),
              NONE);
    EXPECT_EQ(Pebbles(), std::tuple(3, 2, 0));
}

TEST_P(GuildStorage, AMoveRefusedForAHoldThatAnotherServerTookIsToldAsNoAccess) {
    // Opened while this server still holds the character, so the refusal below does not come from
    // a storage that was never opened.
    Open(*ada);
    // This server holds the character, and then another reads it for play: the store refuses the storage's hold
    // for it, and the player hears that the storage can't be reached, not a fault of the server; nothing moves.
    TakeToAnotherServer(*ada);
    EXPECT_EQ(Code(*ada, Id::MoveItemFromStorage, Take(0, 3)), UI_ERROR_CANNOT_ACCESS_STORAGE);
    EXPECT_EQ(Pebbles(), std::tuple(5, 0, 0));
    (void)TakeErrors();
}

TEST_P(GuildStorage, TheSameItemTakenTwiceInOneFrameEndsInOnePlace) {
    Open(*ada);
    Open(*bob);
    ada->client->Client().RegisterResponse(Id::MoveItemFromStorage);
    bob->client->Client().RegisterResponse(Id::MoveItemFromStorage);
    // Asked without awaiting in between, which the fixture's Ask would do, so that both requests
    // are under way together.
    auto first = ada->client->Client().Ask(Id::MoveItemFromStorage, Take(0, 5));
    auto second = bob->client->Client().Ask(Id::MoveItemFromStorage, Take(0, 5));
    const UITextKeys adaCode = Await(std::move(first)).response.message;
    const UITextKeys bobCode = Await(std::move(second)).response.message;
    // Each comparison counts as 0 or 1, so the sum is 1 when exactly one player got the stack.
    // Which of them it is does not matter.
    EXPECT_EQ((adaCode == NONE) + (bobCode == NONE), 1) << EnumName(adaCode) << " " << EnumName(bobCode);
    const auto [stored, withAda, withBob] = Pebbles();
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(withAda + withBob, 5);
    // The server's own copy may have no slots left or an empty first one; the `||` keeps slot 0
    // from being read when there are none.
    EXPECT_EQ(storages->GetStorageItems({StorageType::Guild, "7"}).empty() ||
                  IsEmptySlot(storages->GetStorageItems({StorageType::Guild, "7"})[0]),
              true);
}

TEST_P(GuildStorage, AMoveWhoseAnswerNeverCameIsSentAgainAndEndsInOnePlace) {
    Open(*ada);
    // The service stalls once it has read the storage for the move, past the time its client waits for the write.
    EXPECT_EQ(CodeWhileStalled(*ada, Id::MoveItemFromStorage, Take(0, 3), &DatabaseRequests::ReadStorageItems), NONE);
    // Moved once although sent again: 5 - 3 = 2 stay and Ada has 3.
    EXPECT_EQ(Pebbles(), std::tuple(2, 3, 0));
    EXPECT_EQ(CountNonEquipItems(*Stored(*ada), Pebble()), 3);
    (void)TakeErrors();
}

TEST_P(GuildStorage, AConversionWhoseAnswerNeverCameIsSentAgainAndKeptAsStored) {
    const StorageId storageId{StorageType::Guild, "7"};
    // The service stalls once it has read the storage for the conversion, past the time its client waits for the
    // write: the write's outcome is unknown until it is sent again.
    bool isPaused = false;
    // Runs as the read's answer arrives. The flag lets only the first such answer pause the
    // service, so a later read can't stall it again.
    client->Client().RegisterResponse(
        DatabaseRequests::ReadStorageItems,
        [&](const Engine::ResponseContext&, AckResponseCode, const ReadStorageItemsResp&) {
            if (!isPaused) {
                service->Pause();
                isPaused = true;
            }
        });
    // One second, shorter than the stall of 1.5 seconds below, so that the client stops waiting
    // for the write while the service is paused.
    const int timeout = std::exchange(client->requestTimeoutMilliseconds, 1000);
    // Two pebbles become one, so a single conversion leaves 5 - 2 + 1 = 4; a second one would
    // leave 3.
    auto converted = storages->ConvertStorageItems(
        storageId, {{.dataId = Pebble(), .amount = 2, .convertedDataId = Pebble(), .convertedAmount = 1}});
    ASSERT_TRUE(Orvane::Testing::Eventually([&] { return isPaused; }, 10));
    (void)Orvane::Testing::Eventually([] { return false; }, 1.5);
    // The wait just before has a condition that is never true, so it only lets the time pass.
    service->Resume();
    EXPECT_TRUE(Await(std::move(converted)).empty()) << "nothing was left over";
    client->requestTimeoutMilliseconds = timeout;
    // Replaces the handler above, which refers to this test's local variables and must not outlive
    // them.
    client->Client().RegisterResponse(DatabaseRequests::ReadStorageItems);
    int32_t held = 0;
    for (const CharacterItemPtr& item : storages->GetStorageItems(storageId)) {
        held += !IsEmptySlot(item) && item->dataId == Pebble() ? item->amount : 0;
    }
    // Compares the server's copy with the stored one: both must hold 4.
    EXPECT_EQ(std::pair(held, std::get<0>(Pebbles())), std::pair(4, 4)) << "the map and the store differ";
    (void)TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(SQLite, GuildStorage, testing::Values(Backend::SQLite));

} // namespace
} // namespace Orvane::MMO::Testing
