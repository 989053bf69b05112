/*
 * Runs a small shop with its own catalogue against a running game: purchases go to the server and
 * come back as changed cash, items and dialogs. Cash packages go through a store interface
 * instead, which a fake replaces so that the test decides the outcome. A second fixture adds a
 * local web server on its own thread, so that pictures arrive late, broken or on time at the
 * test's command. The two threads share only the server and a pair of atomic flags.
 */
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/graphics/Texture.h"
#include "gamedata/GameInstance.h"
#include "gamedata/shop/IStorePurchase.h"
#include "records/rules/CharacterDataExtensions.h"
#include "support/GameUiTest.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/social/shop/UICashPackages.h"
#include "ui/social/shop/UICashShop.h"

namespace Orvane::Testing {
namespace {

/// Remembers what it was asked to sell, and answers when the test says.
struct FakeStore : IStorePurchase {
    std::vector<std::string> asked;

    void Purchase(const std::string& productId) override { asked.push_back(productId); }
};

/// A bundle of pebbles for cash or gold, a purse of gold, an offer filed under a category, and a package of cash.
class CashShop : public GameUiTest {
protected:
    CashShop() {
        // The files have to exist before StartGame, which is told to use the catalogue among them.
        AddFiles({
            {"shop/pebbles.json", R"({"type": "CashShopItem", "defaultTitle": "Pebbles", "sellPriceCash": 3,
                "sellPriceGold": 40000000, "receiveItems": [{"item": "items/pebble", "amount": 2}]})"},
            {"shop/purse.json", R"({"type": "CashShopItem", "sellPriceCash": 5, "receiveGold": 500})"},
            {"shop/secret.json",
             R"({"type": "CashShopItem", "defaultTitle": "Secret", "category": "Hidden", "sellPriceCash": 1})"},
            {"shop/handful.json", R"({"type": "CashPackage", "defaultTitle": "Handful", "productId": "cash.handful",
                "cashAmount": 100})"},
            {"shop/catalogue.json", R"({"type": "CashShopDatabase", "cashStopItems": ["shop/pebbles", "shop/purse",
                "shop/secret"], "cashPackages": ["shop/handful"]})"},
        });
        StartGame(R"({"cashShopDatabase": "shop/catalogue"})");
        Spawn(R"({"template": "ui/shell/dialog-host"})");
        Spawn(R"({"template": "ui/screen", "children": [{"name": "Shop", "template": "ui/social/shop/window"}]})");
        shop = &Part<UICashShop>("Shop");
        // Set before Show, so that the window opens with 100 already in the account.
        player->SetUserCash(100);
        shop->Show();
        Step(4);
    }

    // The dialog belongs to the dialog host that the constructor spawns, so this works only after
    // that.
    static UIMessageDialog& Notice() { return *UISceneGlobal::Singleton()->uiMessageDialog; }

    Ref<UICashShop> shop;
};

TEST_F(CashShop, AnOfferIsBoughtInTheAmountThatThePlayerTypes) {
    EXPECT_EQ(TextOf("Shop/Cash"), "Cash: 100");
    // All three offers are loaded, but the one filed under "Hidden" is not listed at first.
    EXPECT_EQ(shop->LoadedList().size(), 3u);
    EXPECT_TRUE(ShowsText("Pebbles"));
    // The purse has no title of its own and is presented by what it gives.
    EXPECT_TRUE(ShowsText("Gold: 500"));
    EXPECT_FALSE(ShowsText("Secret"));
    ASSERT_TRUE(IsShown("Shop/DetailPane"));
    EXPECT_EQ(TextOf("Shop/OfferTitle"), "Pebbles");

    auto& amount = Part<InputFieldWrapper>("Shop/Amount");
    // The amount is held between 1 and 99 and the price follows the amount kept, not the one
    // typed: 150 becomes 99, and 99 x 3 = 297.
    const struct {
        const char* typed;
        const char* kept;
        const char* cash;
    } cases[] = {
        {"0", "1", "Cash: 3"},
        {"-4", "1", "Cash: 3"},
        {"150", "99", "Cash: 297"},
        {"4", "4", "Cash: 12"},
    };
    for (const auto& [typed, kept, cash] : cases) {
        SCOPED_TRACE(typed);
        amount.SetText(typed);
        EXPECT_EQ(amount.GetText(), kept);
        EXPECT_EQ(TextOf("Shop/PriceCash"), cash);
    }
    // 99 of the gold price is beyond 32 bits.
    amount.SetText("99");
    EXPECT_EQ(TextOf("Shop/PriceGold"), "Gold: 3,960,000,000");

    amount.SetText("4");
    Click("Shop/BuyWithCash");
    Step(4);
    // Four bundles at 3 cash cost 12, and 100 - 12 = 88. Each bundle holds 2 pebbles, which makes
    // 8.
    EXPECT_EQ(player->UserCash(), 88);
    EXPECT_EQ(CountNonEquipItems(*player, DataIdOf("items/pebble")), 8);
    // The window shows what came of it.
    ASSERT_TRUE(IsShown("Shop/Bought"));
    // The gift list has four entries for the four bundles, although they hold 8 pebbles together.
    EXPECT_EQ(Element("Shop/GiftItems/Items")->FindAllInChildren<UICharacterItem>().size(), 4u);
    EXPECT_FALSE(IsShown("Shop/GiftGold"));
    // The label may follow the purchase a little later, so the test steps until it does.
    EXPECT_TRUE(StepUntil([] { return TextOf("Shop/Cash") == "Cash: 88"; }));
    Click("Shop/GiftOkay");
    EXPECT_FALSE(IsShown("Shop/Bought"));

    // Refused by the server: the failure dialog, and nothing bought.
    Click("Shop/BuyWithGold");
    Step(4);
    EXPECT_EQ(CountNonEquipItems(*player, DataIdOf("items/pebble")), 8);
    EXPECT_TRUE(Notice().IsVisible());
    EXPECT_FALSE(IsShown("Shop/Bought"));
}

TEST_F(CashShop, PackagesAreSoldThroughTheStoreWhenThereIsOne) {
    Click("Shop/GetCash");
    Step(4);
    ASSERT_TRUE(IsShown("Shop/Packages"));
    EXPECT_TRUE(ShowsText("Handful"));
    auto& packages = Part<UICashPackages>("Shop/Packages");

    // No store is set yet, so the attempt ends in a warning.
    packages.Buy("cash.handful");
    EXPECT_THAT(TakeWarnings(), ::testing::ElementsAre(::testing::HasSubstr("purchases are not enabled")));

    FakeStore store;
    GameSession::StorePurchase = &store;
    packages.Buy("cash.handful");
    EXPECT_THAT(store.asked, ::testing::ElementsAre("cash.handful"));
    // The test plays the store's part here and reports the outcome itself.
    GameSession::PurchaseResult(false, "The card was declined");
    EXPECT_TRUE(Notice().IsVisible());
    EXPECT_TRUE(ShowsText("The card was declined"));
    // The outcome is told once.
    Notice().Hide();
    // The first result has used up the listener, so a second one must not bring the dialog back.
    GameSession::PurchaseResult(false, "Again");
    EXPECT_FALSE(Notice().IsVisible());
    // The store is a local of this test, so the shared pointer to it must be cleared before it
    // goes out of scope.
    GameSession::StorePurchase = nullptr;
}

/// Pictures served on loopback by name: "slow" is held back until the test lets it go, "broken" is no picture.
class ExternalIcons : public CashShop {
protected:
    ExternalIcons() {
        // Runs on the server's threads while the test goes on stepping, so it touches only the
        // atomic flags and its own arguments.
        _server.Get("/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1];
            if (name == "slow.svg") {
                slowAsked = true;
                // The wait ends after ten seconds at the latest, so that a failing test cannot
                // leave the request hanging.
                for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                     !slowReleased && std::chrono::steady_clock::now() < end;)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return response.set_content(Svg(16), "image/svg+xml");
            }
            if (name == "broken.svg")
                return response.set_content("not a picture", "image/svg+xml");
            if (name == "purse.svg")
                return response.set_content(Svg(8), "image/svg+xml");
            response.status = 404;
        });
        // Binding first gives the free port that Url needs. Listening blocks, so it gets a thread
        // of its own.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        // Waits until the server really runs, so that no test asks too early and the destructor
        // never stops a server that has not started.
        while (!_server.is_running())
            std::this_thread::yield();
    }

    ~ExternalIcons() override {
        // The held request is let go first; otherwise stopping would have to wait for it to run
        // out its ten seconds.
        slowReleased = true;
        _server.stop();
    }

    // The width is the mark by which the tests tell pictures apart: 16 for the slow one and 8 for
    // the purse.
    static std::string Svg(int width) {
        return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="4"/>)", width);
    }
    std::string Url(const std::string& name) const { return fmt::format("http://127.0.0.1:{}/{}", _port, name); }
    // Returns the game's own entry, not a copy, so an address written to it is what the view
    // reads.
    static CashShopItem& Offer(const char* name) { return *ValueOr(GameInstance::CashShopItems, DataIdOf(name)); }

    /// The width of the picture that the image shows, 0 for none.
    static int WidthShown(const Picture& image) {
        return image.GetSprite() && image.GetSprite()->texture ? image.GetSprite()->texture->Width() : 0;
    }

    /// Steps in real time, for the downloads.
    static bool Until(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        // The condition is tested before the first step and again after each one. Tests also use
        // it the other way round: a false result after a limit of one second means that the
        // unwanted change did not come in that time.
        for (const auto end = std::chrono::steady_clock::now() + limit; !condition(); Step()) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Set by the server's thread and read by the test, and the other way round for slowReleased.
    std::atomic<bool> slowAsked = false;
    std::atomic<bool> slowReleased = false;

private:
    httplib::Server _server;
    int _port = 0;
    // Declared after the server, so it is destroyed first. Its destructor joins, and the thread
    // has therefore ended before the server goes.
    std::jthread _thread;
};

TEST_F(ExternalIcons, AnOfferShowsThePictureAtItsAddressAndNeverALateOneOfAnother) {
    Offer("shop/pebbles").externalIconUrl = Url("slow.svg");
    Offer("shop/purse").externalIconUrl = Url("purse.svg");
    Offer("shop/secret").externalIconUrl = Url("broken.svg");
    auto& view = Part<UICashShopItem>("Shop/DetailPane");
    const Picture& picture = Part<Picture>("Shop/OfferPicture");

    view.SetData(&Offer("shop/pebbles"));
    EXPECT_TRUE(IsShown("Shop/OfferPicture"));
    // The first download must be under way before the offer changes, or there would be no late
    // picture to guard against.
    ASSERT_TRUE(Until([&] { return slowAsked.load(); }));
    // The player moves on before the first picture has come.
    view.SetData(&Offer("shop/purse"));
    ASSERT_TRUE(Until([&] { return WidthShown(picture) == 8; }));
    slowReleased = true;
    // The slow picture can arrive now. For a whole second the width must stay 8 and never turn to
    // 16.
    EXPECT_FALSE(Until([&] { return WidthShown(picture) != 8; }, std::chrono::seconds(1)));

    // What is no picture shows nothing, and an offer without an address hides the image.
    view.SetData(&Offer("shop/secret"));
    // The first look comes before any step, so SetData itself has to take the purse's picture
    // away.
    EXPECT_FALSE(Until([&] { return WidthShown(picture) != 0; }, std::chrono::seconds(1)));
    Offer("shop/purse").externalIconUrl.clear();
    view.SetData(&Offer("shop/purse"));
    EXPECT_FALSE(IsShown("Shop/OfferPicture"));
}

} // namespace
} // namespace Orvane::Testing
