/*
 * Drives the heads-up parts of the game UI inside a running game: messages, gauges, plates, a
 * minimap and components that react to the playing character. The tests spawn elements from JSON,
 * change state through the game's own calls, step the clock and read back what is shown. Most
 * displays catch up during a step, so change, step and check must keep that order. Both fixtures
 * start the game in their constructor, which is why `player` can be used from the first line of a
 * test.
 */
#include "gamedata/AimPosition.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "network/actions/ClientGenericActions.h"
#include "support/GameUiTest.h"
#include "ui/character/plates/UICharacterEntity.h"
#include "ui/shell/activators/DoActionWhileAliveOnly.h"
#include "ui/shell/minimap/UIMinimapRenderer.h"
#include "ui/shell/plates/UIDamageableEntity.h"

namespace Orvane::Testing {
namespace {

using ::testing::ElementsAre;

class Indicators : public GameUiTest {
protected:
    Indicators() { StartGame(); }

    void Show(std::string_view children) {
        // The doubled braces are fmt's escape for single ones. Braces inside `children` need no
        // doubling, because fmt inserts an argument as it stands; it may hold several objects
        // separated by commas.
        Spawn(fmt::format(R"({{"template": "ui/screen", "children": [{}]}})", children));
        Step();
    }

    static std::vector<std::string> FeedLines() {
        std::vector<std::string> lines;
        for (const Label* label : Element("Feed")->FindAllInChildren<Label>())
            lines.push_back(label->GetText());
        return lines;
    }

    BasePlayerCharacterEntity& GuestAt(const std::string& name, Vector3 position) {
        BasePlayerCharacterEntity& guest = *AddGuest(name).entity;
        guest.Teleport(position, {});
        // Gives the teleport a few steps to show in the guest's position. The check below covers x
        // alone, so a guest placed by y or z is not verified here.
        Step(3);
        EXPECT_NEAR(guest.Owner().Position().x, position.x, 0.1);
        return guest;
    }
};

TEST_F(Indicators, TheFeedDropsOnlyAnImmediateRepeatAndEmptiesByItself) {
    using namespace ClientGenericActions;
    Show(R"({"name": "Feed", "template": "ui/hud/feed"})");
    // The second NO_AMMO directly follows its equal and is dropped, while the last one comes after
    // SUCCESS and is kept. Four messages thus give three lines; the gold adds a fourth and the
    // item reward adds none.
    for (const UITextKeys key : {UITextKeys::UI_ERROR_NO_AMMO, UITextKeys::UI_ERROR_NO_AMMO,
                                 UITextKeys::UI_LABEL_SUCCESS, UITextKeys::UI_ERROR_NO_AMMO})
        ClientReceiveGameMessage(key);
    NotifyRewardGold({}, 1200);
    NotifyRewardItem({}, 12345, 1);
    EXPECT_THAT(FeedLines(), ElementsAre("No Ammo", "Success", "No Ammo", "Obtain 1200 Gold"));
    const std::vector<Label*> labels = Element("Feed")->FindAllInChildren<Label>();
    EXPECT_NE(labels[0]->GetColor(), labels[1]->GetColor());
    // By now the four earlier lines must have gone, so the next message stands alone in the feed.
    StepSeconds(3.1);
    ClientReceiveGameMessage(UITextKeys::UI_ERROR_NO_AMMO);
    EXPECT_THAT(FeedLines(), ElementsAre("No Ammo"));
}

TEST_F(Indicators, AGaugeShowsNumbersOrAPercentage) {
    using enum UIGageValue::DisplayType;
    Show(R"({"name": "Gauge", "template": "ui/gauge"})");
    // The gauge is a local value bound by hand to two parts of the spawned template, so Update
    // writes straight into the elements that the loop reads.
    UIGageValue gauge{.textValue = &Part<TextWrapper>("Gauge/Value"), .imageGage = &Part<Picture>("Gauge/Fill")};
    // A maximum of 0 counts as full, not as a division by zero. 16777217 is 2^24 + 1, which a
    // float cannot hold, so its text shows that the number is not rounded on the way, while its
    // fill stops at 1. For 2 of 3 the text rounds 66.67 to 67%, but the fill keeps the exact
    // fraction.
    const struct {
        UIGageValue::DisplayType type;
        int current, max;
        const char* text;
        float fill;
    } cases[] = {
        {CurrentByMax, 75, 100, "75/100", 0.75f},
        {CurrentByMax, 0, 0, "0/0", 1},
        {CurrentByMax, 16777217, 100, "16,777,217/100", 1},
        {Percentage, 2, 3, "67%", 2 / 3.0f},
    };
    for (const auto& [type, current, max, text, fill] : cases) {
        gauge.displayType = type;
        gauge.Update(current, max);
        EXPECT_EQ(TextOf("Gauge"), text);
        EXPECT_FLOAT_EQ(gauge.imageGage->FillAmount(), fill);
    }
}

TEST_F(Indicators, APlateIsDrawnNearbyOrAfterAHitAndFollowsItsEntity) {
    BasePlayerCharacterEntity& bob = GuestAt("Bob", {10, 0, 0});
    auto& plate = *Spawn(R"({"name": "Plate", "template": "ui/hud/plate", "with": {"gauge": "$theme.gauge.health"},
            "components": {"UIDamageableEntity": {"uiTextTitle": "@PlateName", "uiGageHp": {"imageGage": "@Fill"},
                "visibility": "VisibleWhenNearby", "visibleDistance": 14, "visibleDurationAfterHit": 5,
                "hideWhileDead": true, "updateUIRepeatRate": 0.2}}})")
                       ->GetComponent<UIDamageableEntity>();
    // Steps 0.3 seconds, longer than the plate's updateUIRepeatRate of 0.2, so an update falls
    // before the canvas is read. Each call therefore also uses up time that counts towards the
    // five seconds after a hit.
    const auto isDrawnSoon = [&] { return StepSeconds(0.3), plate.CacheCanvas().IsEnabled(); };
    EXPECT_FALSE(isDrawnSoon());
    plate.ShowEntity(bob);
    EXPECT_TRUE(isDrawnSoon());
    EXPECT_EQ(TextOf("Plate/PlateName"), "Bob");

    // Puts the limit half a unit short of the real distance, so Bob is just out of range without
    // having to move.
    plate.visibleDistance = Math::Distance(player->Owner().Position(), bob.Owner().Position()) - 0.5f;
    EXPECT_FALSE(isDrawnSoon());
    bob.SetCurrentHp(25);
    // Bob is still out of range, so it is the hit that brings the plate back.
    bob.CallAllAppendCombatText(CombatAmountType::NormalDamage, {}, 0, 75);
    EXPECT_TRUE(isDrawnSoon());
    EXPECT_NEAR(Part<Picture>("Plate/Fill").FillAmount(), 0.25, 0.02);
    // The hit is far less than five seconds old, so hideWhileDead has to win over
    // visibleDurationAfterHit.
    bob.SetCurrentHp(0);
    EXPECT_FALSE(isDrawnSoon());

    plate.visibility = PlateVisibility::VisibleWhenSelected;
    plate.ShowEntity(*player);
    // Outlasts the five seconds after the hit, so the plate cannot owe its being drawn to that.
    StepSeconds(6);
    EXPECT_TRUE(isDrawnSoon());
    player->SetTitle("Champion");
    // Bob's title changes last: a plate still following its former entity would end up reading
    // "Ghost".
    bob.SetTitle("Ghost");
    Step(3);
    EXPECT_EQ(TextOf("Plate/PlateName"), "Champion");
}

/// A game with a skill that takes a second to cast.
class Plates : public GameUiTest {
protected:
    Plates() {
        // The files go in before StartGame, so that the game starts with the skill and the area
        // entity it refers to.
        AddFiles({
            {"shots/fire.json", R"({"components": {"NetIdentity": {}, "AreaDamageEntity": {},
                "SphereCollider": {"radius": 3, "isTrigger": true}}})"},
            {"skills/slow-fire.json",
             R"({"type": "SimpleAreaAttackSkill", "areaDamageEntity": "shots/fire", "castDistance": 9,
                "castDuration": 1, "areaDuration": 1, "applyDuration": 0.3,
                "damageAmount": {"amount": {"baseAmount": {"min": 4, "max": 4}}}})"},
        });
        StartGame();
    }
};

TEST_F(Plates, APlayersPlateNamesItsGuildAndFillsWhileItCasts) {
    using enum UITextKeys;
    auto& plate = *Spawn(R"({"name": "Plate", "template": "ui/hud/plate-player"})")->GetComponent<UICharacterEntity>();
    plate.ShowEntity(*player);
    Step(3);
    EXPECT_FALSE(IsShown("Plate/PlateGuildName"));
    EXPECT_FALSE(IsShown("Plate/PlateCast"));

    player->SetGold(1000);
    ASSERT_EQ(Ask(GameNetworkingConsts::CreateGuild, {.guildName = "Lanterns"}).response.message, NONE);
    // The name may take a while to reach the plate, so this polls for up to 7 seconds instead of
    // counting steps. It asserts because the text check below needs the name shown.
    ASSERT_TRUE(StepUntil([] { return IsShown("Plate/PlateGuildName"); }, 7));
    EXPECT_EQ(TextOf("Plate/PlateGuildName"), "Lanterns");

    const int32_t fire = DataIdOf("skills/slow-fire");
    player->Skills().Add(CharacterSkill::Create(fire, 1));
    Step(2);
    ASSERT_TRUE(player->UseSkill(fire, false, 0, AimPosition::CreatePosition({0, 0, 4})));
    // Half of the one-second castDuration: the fill has risen to about 0.5, while the text counts
    // down.
    StepSeconds(0.5);
    EXPECT_TRUE(IsShown("Plate/PlateCast"));
    EXPECT_NEAR(Part<Picture>("Plate/PlateCast/Fill").FillAmount(), 0.5, 0.1);
    EXPECT_THAT(TextOf("Plate/PlateCast/Value"), ::testing::StartsWith("0.")) << "the seconds left";
    // 0.5 + 0.7 seconds is past the end of the cast, so the bar must have gone.
    StepSeconds(0.7);
    EXPECT_FALSE(IsShown("Plate/PlateCast"));

    ASSERT_EQ(Ask(GameNetworkingConsts::LeaveGuild).response.message, NONE);
    EXPECT_TRUE(StepUntil([] { return !IsShown("Plate/PlateGuildName"); }, 7));
}

TEST_F(Indicators, TheMinimapNeedsBoundsAndKeepsThePlayerInItsMiddle) {
    Show(R"({"name": "Minimap", "template": "ui/hud/minimap"})");
    EXPECT_FALSE(IsShown("Land"));

    // The bounds are written into the loaded asset itself; the minimap sees them because it works
    // from the same object.
    BaseMapInfo& map = *Assets::Load<BaseMapInfo>("maps/field");
    map.minimapBoundsWidth = 100;
    map.minimapBoundsLength = 200;
    map.minimapPosition = {-10, 0, -20};
    const Ref<BasePlayerCharacterEntity> bob = &GuestAt("Bob", {5, 0, 0});
    player->Teleport({}, Math::Euler(0, 90, 0));
    StepSeconds(1.1);
    // The player at the origin is (10, 20) away from minimapPosition on x and z, and the map draws
    // two units for each of the world's, which gives (20, 40). Bob at x = 5 is (15, 20) away and
    // lands on (30, 40).
    EXPECT_LT(Math::Distance(Element("You")->LocalPosition(), Vector3(20, 40, 0)), 0.1f);
    // A turn of 90 degrees about the world's vertical axis becomes -90 about z on the flat map,
    // read back as 270.
    EXPECT_NEAR(Element("You")->LocalEulerAngles().z, 270, 0.5);
    EXPECT_LT(Math::Distance(RectOf("Minimap").Center(), Vector2(Element("You")->Position())), 0.1f);
    ASSERT_EQ(Element("Land")->Children().size(), 2u);
    EXPECT_LT(Math::Distance(Element("Land")->Children()[0]->LocalPosition(), Vector3(30, 40, 0)), 0.1f);

    bob->NetworkDestroy();
    Step(3);
    EXPECT_EQ(Element("Land")->Children().size(), 1u);
}

TEST_F(Indicators, ActivatorsAndCurrenciesFollowThePlayingCharacter) {
    Show(R"({"name": "Safe"}, {"name": "Reload"}, {"name": "Shop"},
            {"name": "Total", "template": "ui/text", "components": {"UIUserCurrencies": {"uiTextTotalGold": "@."},
                "IsInSafeAreaActivator": {"activateObjects": ["@Safe"]}, "ReloadButtonActivator": {"activateObjects": ["@Reload"]},
                "ShopUIActivator": {"activateObjects": ["@Shop"]}}})");
    EXPECT_FALSE(IsShown("Safe") || IsShown("Reload"));
    EXPECT_TRUE(IsShown("Shop")) << "There is no HUD to ask";
    player->SetIsInSafeArea(true);
    // Twice 2,147,483,647 does not fit in 32 signed bits, so the expected total proves that the
    // sum is made in a wider type.
    player->SetGold(INT32_MAX);
    player->SetUserGold(INT32_MAX);
    Step();
    EXPECT_TRUE(IsShown("Safe"));
    EXPECT_EQ(TextOf("Total"), "Gold: 4,294,967,294");
}

TEST_F(Indicators, TheDeadAreRefusedAGuardedAction) {
    Spawn(R"({"template": "ui/shell/dialog-host"})");
    auto& guard = *World::Create()->AddComponent<DoActionWhileAliveOnly>();
    // Both listeners append to one string, so the final comparison checks the order of the events
    // and that each was raised exactly once.
    std::string raised;
    guard.onAbleToDoAction.Add([&] { raised += "able "; });
    guard.onNotAbleToDoAction.Add([&] { raised += "unable"; });
    guard.DoAction();
    player->SetCurrentHp(0);
    guard.DoAction();
    EXPECT_EQ(raised, "able unable");
    EXPECT_TRUE(ShowsText("Your character is dead"));
}

} // namespace

} // namespace Orvane::Testing
