#include "MapHandlersTest.h"

#include "engine/base/Random.h"
#include "gamedata/GameInstance.h"
#include "gamedata/shop/CashPackage.h"
#include "gamedata/shop/Gacha.h"
#include "mmo/servers/handlers/MMOServerCashShopMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerGachaMessageHandlers.h"
#include "records/rules/ItemStacks.h"

namespace Orvane::MMO::Testing {
namespace {

using enum UITextKeys;

/// Takes one receipt text as paying, once.
class OneReceipt : public ICashPackageReceiptValidator {
public:
    Task<bool> ValidateReceipt(std::string userId, const CashPackage& package, uint8_t platform,
                               std::string receipt) override {
        const bool isValid = receipt == "paid" && !_isUsed;
        _isUsed = _isUsed || isValid;
        co_return isValid;
    }

private:
    bool _isUsed = false;
};

class Shop : public MapHandlersTest {
protected:
    void SetUp() override {
        // The game's data first: its home scene replaces what the scene held.
        LoadGame(
            {
                {"items/pebble.json", R"({"type": "JunkItem", "id": "pebble", "maxStack": 10})"},
                {"items/stone.json", R"({"type": "JunkItem", "id": "stone", "maxStack": 1})"},
                {"shop/bundle.json", R"({"type": "CashShopItem", "id": "bundle", "sellPriceCash": 10, "receiveGold": 50,
                                         "receiveItems": [{"item": "items/pebble", "amount": 2}]})"},
                {"shop/sack.json", R"({"type": "CashShopItem", "id": "sack", "sellPriceGold": 30, "receiveGold": 0,
                                       "receiveItems": [{"item": "items/pebble", "amount": 1}]})"},
                {"shop/purse.json", R"({"type": "CashPackage", "productId": "purse", "cashAmount": 70})"},
                {"shop/box.json",
                 R"({"type": "Gacha", "id": "box", "singleModeOpenPrice": 15,
                     "randomItems": [{"item": "items/pebble", "maxAmount": 1, "randomWeight": 1}]})"},
            },
            R"({"inventorySystem": "LimitSlots", "baseSlotLimit": 2, "cashShopDatabase": {"type": "CashShopDatabase",
                "cashStopItems": ["shop/bundle", "shop/sack"], "cashPackages": ["shop/purse"]}})");
        if (HasFatalFailure()) {
            return;
        }
        MapHandlersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        MMOServerCashShopMessageHandlers* shop = Add<MMOServerCashShopMessageHandlers>();
        MMOServerGachaMessageHandlers* gacha = Add<MMOServerGachaMessageHandlers>();
        registerRequests = [shop, gacha](Engine::NetServer& server) {
            {
                auto* handlers = shop;
                ORVANE_CASH_SHOP_REQUESTS(ORVANE_TEST_SERVE)
            }
            auto* handlers = gacha;
            ORVANE_GACHA_REQUESTS(ORVANE_TEST_SERVE)
        };
        StartMap();
        ada = &Join("Ada");
        ada->character->SetGold(100);
        ASSERT_TRUE(Await(client->UpdateCharacterAsync({.CharacterData = ada->character})).IsDone());
        ASSERT_TRUE(Await(client->ChangeCashAsync({.UserId = ada->userId, .ChangeAmount = 40})).IsDone());
        ASSERT_EQ(Ask(*ada, Id::CashShopInfo).response.cash, 40);
    }

    void TearDown() override {
        MMOServerCashShopMessageHandlers::SetReceiptValidator(nullptr);
        MapHandlersTest::TearDown();
    }

    int32_t DataIdOf(const std::string& id) const { return BaseGameData::MakeDataId(id); }

    /// Gold carried and stored, cash known and stored, and pebbles carried. The service of the test has no game
    /// data, so the items that it stores are not compared.
    std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t> Holdings() {
        return {ada->character->Gold(), Stored(*ada)->Gold(), ada->character->UserCash(),
                Await(client->GetCashAsync({.UserId = ada->userId})).Response.Cash,
                CountNonEquipItems(*ada->character, DataIdOf("pebble"))};
    }

    Player* ada = nullptr;
};

TEST_P(Shop, ARefusedPurchaseChangesNothing) {
    using enum CashShopItemCurrencyType;
    const int32_t bundle = DataIdOf("bundle");
    const struct {
        int32_t dataId;
        CashShopItemCurrencyType currency;
        int32_t amount;
        UITextKeys code;
    } cases[] = {
        {bundle, CASH, 0, UI_ERROR_INVALID_DATA},    {bundle, CASH, -3, UI_ERROR_INVALID_DATA},
        {0, CASH, 1, UI_ERROR_ITEM_NOT_FOUND},       {bundle, GOLD, 1, UI_ERROR_INVALID_ITEM_DATA},
        {bundle, CASH, 5, UI_ERROR_NOT_ENOUGH_CASH},
    };
    for (const auto& [dataId, currency, amount, code] : cases) {
        EXPECT_EQ(Code(*ada, Id::CashShopBuy, {.dataId = dataId, .currencyType = currency, .amount = amount}), code)
            << amount;
        EXPECT_EQ(Holdings(), std::tuple(100, 100, 40, 40, 0)) << amount;
    }
    // Both slots are taken: the goods would not fit, and nothing is paid.
    IncreaseItems(*ada->character, CharacterItem::Create(DataIdOf("stone"), 1, 2));
    EXPECT_EQ(Code(*ada, Id::CashShopBuy, {.dataId = bundle, .amount = 1}), UI_ERROR_WILL_OVERWHELMING);
    EXPECT_EQ(Code(*ada, Id::OpenGacha, {.dataId = DataIdOf("box")}), UI_ERROR_WILL_OVERWHELMING);
    EXPECT_EQ(Holdings(), std::tuple(100, 100, 40, 40, 0));
}

// A purchase paid in cash is checked again at its turn: what came to the bag while it waited behind an earlier write
// leaves no room for the goods, and nothing is paid or given.
TEST_P(Shop, APurchaseInCashIsCheckedAgainOnTheCharacterAsItIsAtItsTurn) {
    const auto behindASave = [&](auto type, const auto& request) {
        CharacterSession& session = SessionOf(*ada);
        ada->client->Client().RegisterResponse(type);
        // A save of the character stalls, and the purchase waits behind it once its check on the live character passed.
        service->Pause();
        auto saving = session.Save(MMOServerRequestHandlers::CopyOf(*ada->character), std::nullopt);
        auto answer = ada->client->Client().Ask(type, request);
        EXPECT_TRUE(Orvane::Testing::Eventually([&] { return session.AreHoldingsBeingStored(); }, 10));
        // Meanwhile something fills both slots.
        const CharacterItemPtr stones = CharacterItem::Create(DataIdOf("stone"), 1, 2);
        IncreaseItems(*ada->character, stones);
        service->Resume();
        const UITextKeys code = Await(std::move(answer)).response.message;
        EXPECT_TRUE(Orvane::Testing::Eventually([&] { return !saving.IsRunning(); }, 20));
        DecreaseItems(*ada->character, DataIdOf("stone"), 2);
        return code;
    };
    EXPECT_EQ(behindASave(Id::CashShopBuy, RequestCashShopBuyMessage{.dataId = DataIdOf("bundle"), .amount = 1}),
              UI_ERROR_WILL_OVERWHELMING);
    EXPECT_EQ(Holdings(), std::tuple(100, 100, 40, 40, 0));
    EXPECT_EQ(behindASave(Id::OpenGacha, RequestOpenGachaMessage{.dataId = DataIdOf("box")}),
              UI_ERROR_WILL_OVERWHELMING);
    EXPECT_EQ(Holdings(), std::tuple(100, 100, 40, 40, 0));
    EXPECT_EQ(CountNonEquipItems(*ada->character, DataIdOf("stone")), 0);
}

TEST_P(Shop, APurchaseWhosePaymentWentUnansweredIsPaidAndGivenOnce) {
    // The service takes the price but answers too late: the payment is sent again under its id, and the goods, stored
    // with it, are given once.
    EXPECT_EQ(CodeWhileStalled(*ada, Id::CashShopBuy, {.dataId = DataIdOf("bundle"), .amount = 1}, AT_ONCE), NONE);
    EXPECT_EQ(Holdings(), std::tuple(150, 150, 30, 30, 2));
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_P(Shop, APurchaseIsPaidFromTheStoredBalanceAndSavedAtOnce) {
    const auto bought = Ask(*ada, Id::CashShopBuy, {.dataId = DataIdOf("bundle"), .amount = 1});
    EXPECT_EQ(bought.response.message, NONE);
    EXPECT_EQ(bought.response.rewardGold, 50);
    EXPECT_EQ(Holdings(), std::tuple(150, 150, 30, 30, 2));
    EXPECT_EQ(Code(*ada, Id::CashShopBuy,
                   {.dataId = DataIdOf("sack"), .currencyType = CashShopItemCurrencyType::GOLD, .amount = 1}),
              NONE);
    EXPECT_EQ(Holdings(), std::tuple(120, 120, 30, 30, 3));

    // Cash spent on another map server is not there to spend again.
    ASSERT_TRUE(Await(client->ChangeCashAsync({.UserId = ada->userId, .ChangeAmount = -25})).IsDone());
    EXPECT_EQ(Code(*ada, Id::CashShopBuy, {.dataId = DataIdOf("bundle"), .amount = 1}), UI_ERROR_NOT_ENOUGH_CASH);
    EXPECT_EQ(Holdings(), std::tuple(120, 120, 30, 5, 3));
    TakeErrors();
}

TEST_P(Shop, APurchaseInGoldRefusedForAHoldThatAnotherServerTookIsToldAsTheServiceNotAvailable) {
    // This server holds the character, and then another reads it for play: the store refuses the purchase for the
    // hold, not for want of gold, and the player hears why.
    TakeToAnotherServer(*ada);
    EXPECT_EQ(Code(*ada, Id::CashShopBuy,
                   {.dataId = DataIdOf("sack"), .currencyType = CashShopItemCurrencyType::GOLD, .amount = 1}),
              UI_ERROR_SERVICE_NOT_AVAILABLE);
    EXPECT_TRUE(SessionOf(*ada).IsFencedOut());
    EXPECT_EQ(std::pair(ada->character->Gold(), Stored(*ada)->Gold()), std::pair(100, 100));
    (void)TakeErrors();
}

TEST_P(Shop, CashPackagesNeedAReceiptValidator) {
    const int32_t purse = Ask(*ada, Id::CashPackageInfo).response.cashPackageIds.at(0);
    EXPECT_EQ(Code(*ada, Id::CashPackageBuyValidation, {.dataId = purse, .receipt = "paid"}),
              UI_ERROR_SERVICE_NOT_AVAILABLE);
    MMOServerCashShopMessageHandlers::SetReceiptValidator(std::make_shared<OneReceipt>());
    EXPECT_EQ(Code(*ada, Id::CashPackageBuyValidation, {.dataId = purse, .receipt = "forged"}), UI_ERROR_INVALID_DATA);
    EXPECT_EQ(Code(*ada, Id::CashPackageBuyValidation, {.dataId = 0, .receipt = "paid"}),
              UI_ERROR_CASH_PACKAGE_NOT_FOUND);
    EXPECT_EQ(Ask(*ada, Id::CashPackageBuyValidation, {.dataId = purse, .receipt = "paid"}).response.cash, 110);
    EXPECT_EQ(Code(*ada, Id::CashPackageBuyValidation, {.dataId = purse, .receipt = "paid"}), UI_ERROR_INVALID_DATA);
    EXPECT_EQ(Await(client->GetCashAsync({.UserId = ada->userId})).Response.Cash, 110);
}

TEST_P(Shop, ACashPackageWhoseCreditWentUnansweredIsCreditedOnce) {
    const int32_t purse = Ask(*ada, Id::CashPackageInfo).response.cashPackageIds.at(0);
    MMOServerCashShopMessageHandlers::SetReceiptValidator(std::make_shared<OneReceipt>());
    // The service credits the cash but answers too late: it is sent again under its id, and made once.
    EXPECT_EQ(CodeWhileStalled(*ada, Id::CashPackageBuyValidation, {.dataId = purse, .receipt = "paid"}, AT_ONCE),
              NONE);
    EXPECT_EQ(ada->character->UserCash(), 110);
    EXPECT_EQ(Await(client->GetCashAsync({.UserId = ada->userId})).Response.Cash, 110);
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_P(Shop, AGachaRequestRepeatedInOneFrameIsPaidForEachTimeItIsServed) {
    const RequestOpenGachaMessage single{.dataId = DataIdOf("box"), .openMode = GachaOpenMode::Single};
    EXPECT_EQ(Code(*ada, Id::OpenGacha, {.dataId = 0}), UI_ERROR_INVALID_DATA);
    const auto [first, second] = Twice(*ada, Id::OpenGacha, single);
    EXPECT_EQ(first, NONE);
    EXPECT_EQ(second, NONE);
    EXPECT_EQ(Holdings(), std::tuple(100, 100, 10, 10, 2));
    EXPECT_EQ(Code(*ada, Id::OpenGacha, single), UI_ERROR_NOT_ENOUGH_CASH);
    EXPECT_EQ(Holdings(), std::tuple(100, 100, 10, 10, 2));
}

TEST_P(Shop, AGachaGivesThePrizeThatItsOpeningWasCheckedFor) {
    // What the same draws give: the opening draws its prize once, and that one is checked for room and given.
    const Gacha* box = ValueOr(GameInstance::Gachas, DataIdOf("box"));
    ASSERT_NE(box, nullptr);
    // The first draw also seeds the weights' own generator, once.
    (void)box->GetRandomedItems(1);
    for (const uint64_t seed : {7u, 11u, 23u}) {
        Engine::Random::Seed(seed);
        const std::vector<RewardedItem> drawn = box->GetRandomedItems(1);
        ASSERT_EQ(drawn.size(), 1u);
        Engine::Random::Seed(seed);
        const auto opened = Ask(*ada, Id::OpenGacha, {.dataId = DataIdOf("box")});
        EXPECT_EQ(opened.response.message, NONE) << seed;
        ASSERT_EQ(opened.response.rewardItems.size(), 1u) << seed;
        EXPECT_EQ(opened.response.rewardItems[0].randomSeed, drawn[0].randomSeed) << seed;
        DecreaseItems(*ada->character, DataIdOf("pebble"), 1);
        ada->character->SetUserCash(ada->character->UserCash() + 15);
        ASSERT_TRUE(Await(client->ChangeCashAsync({.UserId = ada->userId, .ChangeAmount = 15})).IsDone());
    }
}

INSTANTIATE_TEST_SUITE_P(SQLite, Shop, testing::Values(Backend::SQLite));

} // namespace
} // namespace Orvane::MMO::Testing
