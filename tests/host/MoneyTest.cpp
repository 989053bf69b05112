/*
 * Moves gold and cash through the bank, the shop and the gacha by requests, and checks that a
 * refusal leaves the balances as they were. The fixture starts the player with 100 gold, 200 cash
 * and a bag of two slots, so that funds and room can each run out. Several amounts sit next to the
 * limit of a 32-bit number, where a sum must not wrap. Tests that form groups set gold afterwards,
 * since forming them changes it.
 */
#include "host/HostTest.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {
namespace {

class Money : public HostTest {
protected:
    void SetUp() override {
        AddFiles({
            {"shop/bundle.json", R"({"type": "CashShopItem", "id": "bundle", "sellPriceCash": 10, "receiveGold": 50,
                                     "receiveItems": [{"item": "items/pebble", "amount": 2}]})"},
            {"shop/castle.json", R"({"type": "CashShopItem", "id": "castle", "sellPriceGold": 1073741824})"},
            {"shop/purse.json", R"({"type": "CashPackage", "productId": "purse", "cashAmount": 70})"},
            {"shop/box.json",
             R"({"type": "Gacha", "id": "box", "randomItems": [{"item": "items/pebble", "maxAmount": 1, "randomWeight": 1}]})"},
            {"shop/empty-box.json", R"({"type": "Gacha", "id": "empty"})"},
        });
        StartGame(
            R"({"inventorySystem": "LimitSlots", "baseSlotLimit": 2, "cashShopDatabase": {"type": "CashShopDatabase",
                      "cashStopItems": ["shop/bundle", "shop/castle"], "cashPackages": ["shop/purse"]}})");
        player->SetGold(100);
        player->SetUserCash(200);
    }

    std::tuple<int32_t, int32_t, int32_t> GoldCashAndPebbles() {
        return {player->Gold(), player->UserCash(), CountNonEquipItems(*player, DataIdOf("items/pebble"))};
    }
};

TEST_F(Money, TheBankMovesGoldAndRefusesWhatIsNotThere) {
    EXPECT_EQ(Code(Id::DepositUserGold, {.gold = -1}), UI_ERROR_INVALID_DATA);
    // INT32_MIN has no positive counterpart in 32 bits, so the refusal cannot rest on negating the
    // amount.
    EXPECT_EQ(Code(Id::WithdrawUserGold, {.gold = INT32_MIN}), UI_ERROR_INVALID_DATA);
    EXPECT_EQ(Code(Id::DepositUserGold, {.gold = 101}), UI_ERROR_NOT_ENOUGH_GOLD_TO_DEPOSIT);
    EXPECT_EQ(Code(Id::DepositGuildGold, {.gold = 1}), UI_ERROR_NOT_JOINED_GUILD);
    EXPECT_EQ(Code(Id::DepositUserGold, {.gold = 100}), NONE);
    EXPECT_EQ(Code(Id::WithdrawUserGold, {.gold = 101}), UI_ERROR_NOT_ENOUGH_GOLD_TO_WITHDRAW);
    EXPECT_EQ(Code(Id::WithdrawUserGold, {.gold = 30}), NONE);
    EXPECT_EQ(std::pair(player->Gold(), player->UserGold()), std::pair(30, 70));
}

TEST_F(Money, AGuildsBankIsSharedAndNeverWraps) {
    Guest& bob = AddGuest("Bob");
    FormGroups({&bob});
    player->SetGold(INT32_MAX);
    EXPECT_EQ(Code(Id::DepositGuildGold, {.gold = INT32_MAX - 10}), NONE);
    // Taken as a plain subtraction, -5 would add gold to the guild and take it from Bob.
    EXPECT_EQ(Code(bob, Id::WithdrawGuildGold, {.gold = -5}), UI_ERROR_INVALID_DATA);
    EXPECT_EQ(Code(bob, Id::WithdrawGuildGold, {.gold = 7}), NONE);
    EXPECT_EQ(std::pair(bob.entity->Gold(), GameInstance::JoinedGuild->gold), std::pair(7, INT32_MAX - 17));
}

TEST_F(Money, NoBankTransferTakesMoreThanTheOtherSideCanHold) {
    Guest& bob = AddGuest("Bob");
    FormGroups({&bob});
    player->SetGold(INT32_MAX);
    ASSERT_EQ(Code(Id::DepositGuildGold, {.gold = 1000}), NONE);
    ASSERT_EQ(Code(Id::DepositUserGold, {.gold = 1000}), NONE);
    // A withdrawal into a nearly full purse.
    player->SetGold(INT32_MAX - 5);
    // The purse has room for 5 more, so 1000 is refused and the two banks keep their 1000 each.
    EXPECT_EQ(Code(Id::WithdrawGuildGold, {.gold = 1000}), UI_ERROR_INVALID_DATA);
    EXPECT_EQ(Code(Id::WithdrawUserGold, {.gold = 1000}), UI_ERROR_INVALID_DATA);
    EXPECT_EQ(std::tuple(player->Gold(), player->UserGold(), GameInstance::JoinedGuild->gold),
              std::tuple(INT32_MAX - 5, 1000, 1000));

    // A deposit into a nearly full bank.
    bob.entity->SetGold(INT32_MAX);
    ASSERT_EQ(Code(bob, Id::DepositGuildGold, {.gold = INT32_MAX - 1005}), NONE);
    // Enough to pay 1000, so the refusals below come from the nearly full banks and not from the
    // purse.
    bob.entity->SetGold(2000);
    bob.entity->SetUserGold(INT32_MAX - 5);
    EXPECT_EQ(Code(bob, Id::DepositGuildGold, {.gold = 1000}), UI_ERROR_INVALID_DATA);
    EXPECT_EQ(Code(bob, Id::DepositUserGold, {.gold = 1000}), UI_ERROR_INVALID_DATA);
    EXPECT_EQ(std::tuple(bob.entity->Gold(), bob.entity->UserGold(), GameInstance::JoinedGuild->gold),
              std::tuple(2000, INT32_MAX - 5, INT32_MAX - 5));
}

TEST_F(Money, ARefusedPurchaseChangesNothing) {
    using enum CashShopItemCurrencyType;
    const int32_t bundle = DataIdOf("shop/bundle");
    const int32_t castle = DataIdOf("shop/castle");
    // The codes also fix the order of the checks: amount 0 is refused before the unknown item is
    // looked at, and 1000 bundles before their price of 10000 is held against the 200 cash. 21
    // bundles cost 210, too much; 11 cost 110, but their 22 pebbles do not fit. Four castles cost
    // 4 * 2^30 = 2^32, which would wrap to 0 in 32 bits and look free.
    const struct {
        int32_t dataId;
        CashShopItemCurrencyType currency;
        int32_t amount;
        UITextKeys code;
    } cases[] = {
        {0, CASH, 0, UI_ERROR_INVALID_DATA},
        {0, CASH, 1, UI_ERROR_ITEM_NOT_FOUND},
        {bundle, CashShopItemCurrencyType{2}, 1, UI_ERROR_INVALID_DATA},
        {bundle, CASH, 1000, UI_ERROR_INVALID_DATA},
        {bundle, GOLD, 1, UI_ERROR_INVALID_ITEM_DATA},
        {bundle, CASH, 21, UI_ERROR_NOT_ENOUGH_CASH},
        {bundle, CASH, 11, UI_ERROR_WILL_OVERWHELMING},
        {castle, GOLD, 1, UI_ERROR_NOT_ENOUGH_GOLD},
        {castle, GOLD, 4, UI_ERROR_INVALID_DATA},
    };
    for (const auto& [dataId, currency, amount, code] : cases) {
        EXPECT_EQ(Code(Id::CashShopBuy, {.dataId = dataId, .currencyType = currency, .amount = amount}), code)
            << amount;
        EXPECT_EQ(GoldCashAndPebbles(), std::tuple(100, 200, 0));
    }
}

TEST_F(Money, APurchaseBringsEveryUnitAndAPackageItsCash) {
    // The reply gives the 50 gold of one bundle but an item entry for each of the three, while the
    // player gets 3 * 50 gold and 3 * 2 pebbles for 30 cash.
    const auto bought = Ask(Id::CashShopBuy, {.dataId = DataIdOf("shop/bundle"), .amount = 3}).response;
    EXPECT_EQ(std::pair(bought.rewardGold, bought.rewardItems.size()), std::pair(50, size_t{3}));
    EXPECT_EQ(GoldCashAndPebbles(), std::tuple(250, 170, 6));
    // The bundle's 50 gold would not fit: it is refused, and the cash stays.
    player->SetGold(INT32_MAX - 49);
    EXPECT_EQ(Code(Id::CashShopBuy, {.dataId = DataIdOf("shop/bundle"), .amount = 1}), UI_ERROR_WILL_OVERWHELMING);
    EXPECT_EQ(GoldCashAndPebbles(), std::tuple(INT32_MAX - 49, 170, 6));
    // INT32_MAX - 50 + 50 fills the purse exactly, which is still allowed.
    player->SetGold(INT32_MAX - 50);
    EXPECT_EQ(Code(Id::CashShopBuy, {.dataId = DataIdOf("shop/bundle"), .amount = 1}), NONE);
    EXPECT_EQ(player->Gold(), INT32_MAX);

    EXPECT_EQ(Code(Id::CashPackageBuyValidation), UI_ERROR_CASH_PACKAGE_NOT_FOUND);
    const int32_t purse = Ask(Id::CashPackageInfo).response.cashPackageIds.at(0);
    // After four bundles 160 cash are left, and the purse adds 70.
    EXPECT_EQ(Ask(Id::CashPackageBuyValidation, {.dataId = purse}).response.cash, 230);
}

TEST_F(Money, AGachaTakesCashOnlyForPrizesThatAreGiven) {
    const RequestOpenGachaMessage many{.dataId = DataIdOf("shop/box"), .openMode = GachaOpenMode::Multiple};
    EXPECT_EQ(Code(Id::OpenGacha, {.dataId = DataIdOf("shop/empty-box")}), UI_ERROR_INVALID_DATA);
    EXPECT_EQ(Ask(Id::OpenGacha, many).response.rewardItems.size(), 11u);
    // Eleven more pebbles would make 22, which do not fit, so the cash stays.
    EXPECT_EQ(Code(Id::OpenGacha, many), UI_ERROR_WILL_OVERWHELMING);
    // An unknown mode gives a single prize.
    EXPECT_EQ(Code(Id::OpenGacha, {.dataId = many.dataId, .openMode = GachaOpenMode{7}}), NONE);
    // The cash is checked before the room, which 23 pebbles would exceed as well. Together the two
    // openings that succeeded took 110 of the 200 cash and gave 11 + 1 pebbles.
    EXPECT_EQ(Code(Id::OpenGacha, many), UI_ERROR_NOT_ENOUGH_CASH);
    EXPECT_EQ(GoldCashAndPebbles(), std::tuple(100, 90, 12));
}

} // namespace
} // namespace Orvane
