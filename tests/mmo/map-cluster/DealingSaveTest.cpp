// A trade on a map server is stored for both of its sides at once, before any save of either alone: a map server
// that stops right after it, however it stops, leaves its gold and items on one side of it, never on both or neither;
// and its two players hear that it is done only once it is stored.

#include "MapCluster.h"

#include "gamedata/items/BaseItem.h"
#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "records/rules/CharacterLookups.h"
#include "records/rules/ItemStacks.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

namespace Orvane::MMO::Testing {
namespace {

TEST_F(MapCluster, ATradeIsStoredForBothSidesAtOnceWithItsItemInOnePlace) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    // No autosave within the test: what the store holds after the trade is what the trade itself stored.
    vale->autoSaveDuration = 3600;
    Account ada;
    Account bo;
    Open(ada, "ada");
    Open(bo, "bo");
    BasePlayerCharacterEntity* giver = EntityOf(*vale, ada);
    BasePlayerCharacterEntity* taker = EntityOf(*vale, bo);
    ASSERT_TRUE(giver && taker);

    // An item of a kind that neither carries, so that it joins no stack; and gold on both sides, all of it stored.
    int32_t kind = 0;
    for (const auto& [dataId, item] : GameInstance::Items) {
        if (item->maxStack <= 1 && CountNonEquipItems(*giver, dataId) == 0 && CountNonEquipItems(*taker, dataId) == 0) {
            kind = dataId;
            break;
        }
    }
    ASSERT_NE(kind, 0);
    ASSERT_TRUE(IncreaseItems(*giver, CharacterItem::Create(kind)));
    const std::string itemId = giver->NonEquipItems()[IndexOfNonEquipItem(*giver, kind)]->id;
    giver->SetGold(1000);
    taker->SetGold(200);
    ASSERT_TRUE(Stored(MMOServerRequestHandlers::SaveCharacter(*giver)));
    ASSERT_TRUE(Stored(MMOServerRequestHandlers::SaveCharacter(*taker)));

    PlayerCharacterDealingComponent& giving = *giver->Dealing();
    PlayerCharacterDealingComponent& taking = *taker->Dealing();
    giving.CallServerSendDealingRequest(taker->ObjectId());
    taking.CallServerAcceptDealingRequest();
    ASSERT_EQ(giving.GetDealingState(), DealingState::Dealing);
    giving.CallServerSetDealingItem(itemId, 1);
    giving.CallServerSetDealingGold(300);
    taking.CallServerSetDealingGold(50);
    giving.CallServerLockDealing();
    taking.CallServerLockDealing();
    giving.CallServerConfirmDealing();
    taking.CallServerConfirmDealing();
    // Exchanged at once; but the two are told that it is done, and it ends, only once it is stored, so that a server
    // that stops meanwhile leaves nobody told of a trade that the store never had.
    ASSERT_EQ(CountNonEquipItems(*taker, kind), 1);
    ASSERT_EQ(giver->Gold(), 750);
    ASSERT_EQ(taker->Gold(), 450);
    EXPECT_EQ(giving.GetDealingState(), DealingState::ConfirmDealing);
    EXPECT_EQ(taking.GetDealingState(), DealingState::ConfirmDealing);
    // Nor can either call it off meanwhile.
    taking.CallServerCancelDealing();
    EXPECT_EQ(giving.GetDealingState(), DealingState::ConfirmDealing);
    ASSERT_TRUE(Eventually([&] { return giving.GetDealingState() == DealingState::None; }, 10));
    EXPECT_EQ(taking.GetDealingState(), DealingState::None);

    // Both sides stored, and the item in one of them only, under one instance id.
    const auto read = [&](const Account& account) {
        const auto stored = Stored(localDatabase->ReadCharacterAsync(
            {.UserId = account.login.userId, .CharacterId = account.character->Id()}));
        return stored.IsSuccess() ? stored.Response.CharacterData : nullptr;
    };
    PlayerCharacterDataPtr storedGiver;
    PlayerCharacterDataPtr storedTaker;
    EXPECT_TRUE(Eventually(
        [&] {
            storedGiver = read(ada);
            storedTaker = read(bo);
            return storedGiver && storedTaker && storedTaker->Gold() == 450;
        },
        10));
    ASSERT_TRUE(storedGiver && storedTaker);
    EXPECT_EQ(storedGiver->Gold(), 750);
    EXPECT_EQ(storedTaker->Gold(), 450);
    EXPECT_EQ(CountNonEquipItems(*storedGiver, kind), 0);
    EXPECT_EQ(CountNonEquipItems(*storedTaker, kind), 1);
    const int held = IndexOfNonEquipItem(*storedTaker, kind);
    ASSERT_GE(held, 0);
    EXPECT_EQ(storedTaker->NonEquipItems()[held]->id, taker->NonEquipItems()[IndexOfNonEquipItem(*taker, kind)]->id);
    EXPECT_LT(IndexOfNonEquipItem(*storedGiver, itemId), 0);
    EXPECT_LT(IndexOfNonEquipItem(*storedTaker, itemId), 0);
}

} // namespace
} // namespace Orvane::MMO::Testing
