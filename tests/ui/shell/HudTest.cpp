/*
 * Plays the starter game's HUD from start to finish and checks what a player would see. Each test
 * calls Play() first, then acts through keys, mouse, fingers, or direct calls on the player and
 * the client message functions, steps some frames so that the UI catches up, and reads elements by
 * their path in the scene. Desktop tests look under "gameplay", while the touch fixture switches
 * the application to mobile before Play() and looks under "gameplay-mobile". Language, screen
 * size, the mobile flag and the aimed hotkey are static state that outlives one test, so whatever
 * changes them has to put them back.
 */
#include <set>

#include "core/localization/LanguageManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scenes.h"
#include "engine/widgets/drawing/DrawList.h"
#include "engine/widgets/graphics/Label.h"
#include "engine/widgets/graphics/OpacityGroup.h"
#include "engine/widgets/layout/UiRect.h"
#include "gamedata/skills/BaseSkill.h"
#include "mmo/client/ui/UIMmoScreens.h"
#include "network/actions/ClientGenericActions.h"
#include "records/rules/CharacterLookups.h"
#include "support/StarterGameTest.h"
#include "support/UiDriver.h"
#include "ui/UITypes.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/character/loot/UIItemsContainer.h"
#include "ui/character/plates/UICharacterEntity.h"
#include "ui/character/skills/UICharacterSkill.h"
#include "ui/shell/hotkeys/UICharacterHotkeys.h"
#include "ui/shell/hud/UICombatText.h"
#include "ui/shell/hud/UISceneGameplay.h"
#include "ui/shell/panels/UIWindow.h"
#include "ui/shell/placement/UIFollowWorldObject.h"
#include "ui/social/npc/UINpcDialog.h"
#include "world/dialogs/BaseNpcDialog.h"
#include "world/npc/NpcEntity.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The starter game's HUD, played with keys and the mouse.
class Hud : public StarterGameTest, public UiDriver {
public:
    // Runs before the body of a test, so the types are known by the time Play() builds the HUD
    // from them.
    Hud() {
        RegisterUITypes();
        MMO::RegisterMmoScreenTypes();
    }

    // The aimed slot is kept in a static pointer, so it is let go first, while the slot it names
    // still exists. The world and then the UI are torn down after that, and the next test starts
    // with no aim left over.
    ~Hud() override {
        UICharacterHotkeys::SetUsingHotkey(nullptr);
        World::Reset();
        ResetUI();
    }

    // Dereferences the cast at once, so it may be called only between Play() and the moment the
    // HUD goes away.
    static UISceneGameplay& Gameplay() { return *Cast<UISceneGameplay>(BaseUISceneGameplay::Singleton()); }
    // Builds the path from the name of the HUD that is up, so the same helper serves both
    // fixtures: Slot(3) is "gameplay/Hotkeys/Hotkey3" on the desktop and
    // "gameplay-mobile/Hotkeys/Hotkey3" on a phone.
    static UICharacterHotkey& Slot(int number) {
        return Part<UICharacterHotkey>(fmt::format("{}/Hotkeys/Hotkey{}", Gameplay().Owner().Name(), number));
    }
    static const BaseItem& Potion() { return *Assets::Load<BaseItem>("items/supplies/health-potion"); }
    // Reads the amount of the one bag entry that the index names, so it is a count of all potions
    // only while they share a single stack. A negative index means that the bag holds none, which
    // counts as 0.
    static int32_t Potions() {
        const int index = IndexOfNonEquipItem(Player(), Potion().DataId());
        return index < 0 ? 0 : Player().NonEquipItems()[index]->amount;
    }

    // Adds the skill straight to the character, without spending points or meeting requirements,
    // then gives the UI two frames to notice.
    static void Learn(std::string_view skillName, int32_t level) {
        Player().Skills().Add(CharacterSkill::Create(*Assets::Load<BaseSkill>(skillName), level));
        Step(2);
    }
    // Goes through the player's own assignment and not through the HUD, so a test can fill a slot
    // without relying on the assigner dialog. The frames let the slot pick up the change before it
    // is read.
    static void Assign(const std::string& hotkeyId, const CharacterItem& item) {
        Player().AssignItemHotkey(hotkeyId, item);
        Step(3);
    }
    // The skill made here only says which one goes on the slot; it does not teach it. A skill that
    // the character does not start with, such as frost-ring, needs Learn() first.
    static void Assign(const std::string& hotkeyId, std::string_view skillName) {
        Player().AssignSkillHotkey(hotkeyId, *CharacterSkill::Create(*Assets::Load<BaseSkill>(skillName), 1));
        Step(3);
    }
};

TEST_F(Hud, ArrivingShowsAnEmptyBarAndAHintOfTheControlsThatFades) {
    Play();
    EXPECT_EQ(TextOf("gameplay/Vitals/Name"), "Tester");
    // Compares addresses: the HUD's reference must have been resolved to the very container in the
    // scene, not merely be set.
    EXPECT_EQ(Gameplay().uiItemsContainer.Get(), &Part<UIItemsContainer>("gameplay/Windows/Loot/Container"));
    EXPECT_FALSE(Gameplay().IsItemsContainerDialogVisible());
    EXPECT_TRUE(IsShown("gameplay/Hotkeys"));
    for (int number = 1; number <= 9; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(Slot(number).HotkeyId(), fmt::format("HOTKEY_{}", number));
        EXPECT_TRUE(IsShown(fmt::format("gameplay/Hotkeys/Hotkey{}/Vacant", number).c_str()));
    }
    EXPECT_TRUE(ShowsText("hotkeys"));
    const auto& hint = Part<Engine::OpacityGroup>("gameplay/ControlsHint");
    EXPECT_GT(hint.Opacity(), 0.9f);
    LanguageManager::ChangeLanguage("FRA");
    Step(2);
    EXPECT_TRUE(ShowsText("raccourcis"));
    // The language is global, so it goes back to English before the test ends; other tests compare
    // English texts.
    LanguageManager::ChangeLanguage("ENG");
    StepSeconds(17);
    // Compared with exactly 0, so the fade has to finish and not just become faint.
    EXPECT_EQ(hint.Opacity(), 0);
}

TEST_F(Hud, AGameMessageOrARewardShowsOnceAndInTheFeed) {
    Play();
    using namespace ClientGenericActions;
    // Gathers the parent's name for every active label with exactly this text. A second copy
    // anywhere on the HUD would add a second entry, so comparing with the single "Feed" checks
    // both the place and that the text shows once.
    const auto shown = [](std::string_view text) {
        std::vector<std::string> places;
        for (const Label* label : Element("gameplay")->FindAllInChildren<Label>()) {
            if (label->Owner().IsActive() && label->GetText() == text)
                places.push_back(label->Owner().Parent()->Name());
        }
        return places;
    };
    ClientReceiveGameMessage(UITextKeys::UI_ERROR_NO_AMMO);
    NotifyRewardGold({}, 7);
    Step(2);
    EXPECT_THAT(shown("No Ammo"), ::testing::ElementsAre("Feed"));
    EXPECT_THAT(shown("Obtain 7 Gold"), ::testing::ElementsAre("Feed"));
}

TEST_F(Hud, TheFeedKeepsClearOfTheHudAndOfWindows) {
    Play();
    using namespace ClientGenericActions;
    ClientReceiveGameMessage(UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS);
    NotifyRewardItem({}, Assets::Load<BaseItem>("items/buildings/camp-fire")->DataId(), 1);
    ClientReceiveGameMessage(UITextKeys::UI_ERROR_CANNOT_START_GAME);
    // Opened before any frame is stepped, so the rectangles measured below come from a layout in
    // which the messages and the loot windows are up together.
    for (const char* window : {"Windows/Loot", "Windows/Loot/Nearby", "Windows/Loot/Container"})
        Element(fmt::format("gameplay/{}", window))->SetActive(true);
    Step(2);
    // What stands on the HUD for good, and the list of what lies
    // on the ground, which opens at the top of the screen.
    std::vector<std::pair<std::string, Engine::Rect>> covers;
    for (const char* cover : {"Windows/MenuBar", "Minimap", "Vitals", "Hotkeys", "ControlsHint", "Windows/Loot/Nearby",
                              "Windows/Chat", "Leave"})
        covers.emplace_back(cover, RectOf(fmt::format("gameplay/{}", cover)));
    int messages = 0;
    for (SceneObject* message : Element("gameplay/Feed")->Children()) {
        if (!message->IsActive())
            continue;
        ++messages;
        auto& label = *message->GetComponent<Label>();
        const Engine::Rect shown = UiRect::Of(*message).WorldRect();
        SCOPED_TRACE(label.GetText());
        for (const auto& [name, cover] : covers)
            EXPECT_FALSE(shown.Overlaps(cover)) << name;
        // Asks how tall the text would be when wrapped at the width it was given. A text that
        // needs two lines in a place one line high fails here, while one unit is allowed for
        // rounding.
        EXPECT_LE(label.PreferredHeight(shown.width), shown.height + 1) << "the whole text fits its place";
    }
    // Without this count, an empty feed would pass, since the loop would have nothing to compare.
    EXPECT_EQ(messages, 3);
}

// The screens that the game lays out for: the first size, a square one, the smallest window and a wide one.
const Engine::Vector2Int SCREEN_SIZES[] = {{1280, 720}, {1024, 768}, {240, 240}, {2560, 1080}};

/// Each window of the HUD with the frame that it shows: a dialog's without the veil behind it.
std::vector<std::pair<SceneObject*, SceneObject*>> HudWindows() {
    // The first of each pair is the object to switch on and off, the second the one to measure. A
    // veil would cover far more than the dialog itself, and every message would seem to lie under
    // it.
    std::vector<std::pair<SceneObject*, SceneObject*>> windows;
    for (SceneObject* window : UiDriver::Element("gameplay/Windows/Windows")->Children()) {
        if (!window->GetComponent<UIWindow>())
            continue;
        // Only dialogs have this child; for other windows the window is its own frame.
        SceneObject* frame = window->FindChild("DialogFrame");
        windows.emplace_back(window, frame ? frame : window);
    }
    return windows;
}

TEST_F(Hud, MessagesShowBesideEveryWindowWhereItOpensOnEveryScreen) {
    Play();
    using namespace ClientGenericActions;
    const int32_t campFire = Assets::Load<BaseItem>("items/buildings/camp-fire")->DataId();
    const auto windows = HudWindows();
    // Guards against a changed path or a missing component leaving few or no windows, in which
    // case the loops below would pass without testing much.
    ASSERT_GT(windows.size(), 30u);
    for (const Engine::Vector2Int& size : SCREEN_SIZES) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Engine::Screen::ReportSize(size);
        for (const auto& [window, frame] : windows) {
            SCOPED_TRACE(window->Name());
            // Each window is opened alone and before the messages are sent, so the feed has to
            // find its place beside a window that is already there.
            window->SetActive(true);
            NotifyRewardItem({}, campFire, 1);
            ClientReceiveGameMessage(UITextKeys::UI_PARTY_INVITATION_ACCEPTED);
            Step(2);
            const Engine::Rect shown = UiRect::Of(*frame).WorldRect();
            int messages = 0;
            for (SceneObject* message : Element("gameplay/Feed")->Children()) {
                if (!message->IsActive())
                    continue;
                ++messages;
                EXPECT_FALSE(UiRect::Of(*message).WorldRect().Overlaps(shown))
                    << message->GetComponent<Label>()->GetText();
            }
            // At least the two just sent must show. More are allowed, because the test is about
            // where messages lie and not how many there are.
            EXPECT_GE(messages, 2);
            window->SetActive(false);
            // Gives this round's messages time to leave the feed before the next window opens.
            StepSeconds(3.5);
        }
    }
    // The size is shared by all tests, and several click at fixed points such as (640, 300) that
    // assume a screen of 1280 by 720.
    Engine::Screen::ReportSize({1280, 720});
}

TEST_F(Hud, AWindowMovedOverTheMessagesHidesThemAndNoneIsDrawnOverAWindow) {
    Play();
    // The extent of the last overlay list that draws a triangle over a screen point.
    const auto topmostAt = [](Vector2 point) {
        std::optional<Engine::Rect> topmost;
        // Walks the lists in drawing order, where a later list is painted over an earlier one.
        // Lists that belong to the world and not to the overlay are passed over.
        for (const Engine::DrawList* list : Engine::CollectDrawLists()) {
            if (list->inWorld)
                continue;
            // Starts inside out, with the low corner at the largest value and the high one at the
            // smallest, so that the first triangle sets both.
            Vector2 low(FLT_MAX), high(-FLT_MAX);
            bool covers = false;
            for (size_t i = 0; i + 2 < list->indices.size(); i += 3) {
                Vector2 triangleLow(FLT_MAX), triangleHigh(-FLT_MAX);
                for (size_t corner = 0; corner < 3; ++corner) {
                    const Vector2 position = list->vertices[list->indices[i + corner]].position;
                    triangleLow = glm::min(triangleLow, position);
                    triangleHigh = glm::max(triangleHigh, position);
                }
                low = glm::min(low, triangleLow);
                high = glm::max(high, triangleHigh);
                // Tests the triangle's bounding box and not its exact shape, which is enough for
                // upright rectangles made of two triangles. For a quad from (0,0) to (10,4), the
                // half with corners (0,0), (10,0) and (10,4) leaves out the point (2,3), yet its
                // box takes it in, as the quad does.
                covers |= glm::all(glm::lessThanEqual(triangleLow, point)) &&
                          glm::all(glm::lessThanEqual(point, triangleHigh));
            }
            // Overwritten by each later list that covers the point, so the last one drawn remains.
            // Its extent spans all of the list's triangles, not just those at the point, and that
            // is what later tells the feed's list from a window's.
            if (covers)
                topmost = Engine::Rect::FromMinMax(low, high);
        }
        return topmost;
    };

    for (const char* name : {"Inventory", "Party", "NpcDialog", "PlayerStorage"}) {
        SCOPED_TRACE(name);
        SceneObject& window = *Element(fmt::format("gameplay/Windows/Windows/{}", name));
        window.SetActive(true);
        ClientGenericActions::NotifyRewardGold({}, 7);
        StepSeconds(0.5);
        // Ends up as the last active entry of the feed, or stays null when there is none, which
        // the assertion below turns into a failure instead of a crash.
        SceneObject* message = nullptr;
        for (SceneObject* entry : Element("gameplay/Feed")->Children())
            message = entry->IsActive() ? entry : message;
        ASSERT_TRUE(message);
        // As a player drags it by its title: its middle onto the message.
        const Engine::Rect messageRect = UiRect::Of(*message).WorldRect();
        const Vector3 before = window.Position();
        // Moves the window by the distance between the two centres. With the message's centre at
        // (900, 100) and the window's at (400, 300), the window shifts by (500, -200) and its
        // middle lands on the message.
        window.SetPosition(before + Math::ToVector3(messageRect.Center() - UiRect::Of(window).WorldRect().Center()));
        Step();
        const Engine::Rect windowRect = UiRect::Of(window).WorldRect();
        // Makes sure that the two really cross; otherwise the point probed next would belong to
        // neither.
        ASSERT_TRUE(windowRect.Overlaps(messageRect));
        const Engine::Rect feed = RectOf("gameplay/Feed");
        const std::optional<Engine::Rect> topmost = topmostAt(windowRect.Intersection(messageRect).Center());
        ASSERT_TRUE(topmost);
        // A list that lies wholly within the feed must be the feed's own, so finding it on top
        // means that a message covers the window. Four units are taken off each side, so a glyph
        // that sticks out a little still counts: with a feed from 400 to 880, a list from 398 to
        // 700 is judged as 402 to 696, which is inside.
        EXPECT_FALSE(feed.Contains(topmost->Min() + 4.0f) && feed.Contains(topmost->Max() - 4.0f))
            << "the message is drawn over the window";
        // Put back where it was, so the window's next opening does not start from the dragged
        // position.
        window.SetPosition(before);
        window.SetActive(false);
        StepSeconds(3.5);
    }
}

TEST_F(Hud, TheBagAndWhatItDealsWithLieSideBySideClearOfTheMenuOnEveryScreen) {
    Play();
    for (const Engine::Vector2Int& size : SCREEN_SIZES) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Engine::Screen::ReportSize(size);
        // A trade window shows only with a partner: the trade between two players keeps to it.
        for (const char* other : {"PlayerStorage", "GuildStorage", "BuildingStorage", "CampFire", "NpcDialog",
                                  "BulkSell", "BulkDismantle"}) {
            SCOPED_TRACE(other);
            // The other window opens first and the bag second, as when a player opens storage and
            // the bag comes up beside it.
            Element(fmt::format("gameplay/Windows/Windows/{}", other))->SetActive(true);
            Element("gameplay/Windows/Windows/Inventory")->SetActive(true);
            Step(2);
            const Engine::Rect screen{0, 0, float(size.x), float(size.y)};
            const Engine::Rect bag = RectOf("gameplay/Windows/Windows/Inventory");
            const Engine::Rect beside = RectOf(fmt::format("gameplay/Windows/Windows/{}", other));
            EXPECT_FALSE(bag.Overlaps(beside));
            for (const Engine::Rect& window : {bag, beside}) {
                // Half a unit of slack on each side absorbs rounding in the layout, for instance a
                // left edge at -0.3.
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(window.Min(), screen.Min() - 0.5f)) &&
                            glm::all(glm::lessThanEqual(window.Max(), screen.Max() + 0.5f)))
                    << "the whole window is on the screen";
                for (const char* hud : {"gameplay/Windows/MenuBar", "gameplay/Minimap"})
                    EXPECT_FALSE(window.Overlaps(RectOf(hud))) << hud;
            }
            // What the bag was opened over is still within the pointer's reach, and so is the way to close the bag.
            MoveMouse(fmt::format("gameplay/Windows/Windows/{}/WindowTitle", other).c_str());
            MoveMouse("gameplay/Windows/MenuBar/OpenInventory");
            // Both are closed before the next pair, or the earlier window would take part in the
            // layout of the later one.
            Element("gameplay/Windows/Windows/Inventory")->SetActive(false);
            Element(fmt::format("gameplay/Windows/Windows/{}", other))->SetActive(false);
        }
    }
    Engine::Screen::ReportSize({1280, 720});
}

TEST_F(Hud, DamageThatThePlayerTakesIsToldApartFromDamageDealt) {
    Play();
    std::vector<BaseMonsterCharacterEntity*> monsters = World::FindAll<BaseMonsterCharacterEntity>();
    ASSERT_FALSE(monsters.empty());
    BaseMonsterCharacterEntity& monster = *monsters.front();
    // Brought close to the player, so the texts over both can appear in the same view.
    monster.Owner().SetPosition(Player().Owner().Position() + Vector3(2, 0, 0));
    Step();
    // The five amounts all differ, because the texts made from them serve as the keys by which
    // they are told apart below.
    Player().CallAllAppendCombatText(CombatAmountType::NormalDamage, {}, 0, 7);
    Player().CallAllAppendCombatText(CombatAmountType::CriticalDamage, {}, 0, 9);
    Player().CallAllAppendCombatText(CombatAmountType::HpRecovery, {}, 0, 3);
    monster.CallAllAppendCombatText(CombatAmountType::NormalDamage, {}, 0, 11);
    monster.CallAllAppendCombatText(CombatAmountType::CriticalDamage, {}, 0, 13);

    // Each text as it shows: over whom, and in which colour.
    std::map<std::string, std::pair<const SceneObject*, Color>> shown;
    // Samples many frames instead of one, since a text may come up late or be gone early. A text
    // seen again simply overwrites its own entry.
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        for (const UICombatText* text : Element("gameplay/CombatTexts")->FindAllInChildren<UICombatText>()) {
            const auto* follow = text->GetComponent<UIFollowWorldObject>();
            if (text->Owner().IsActive() && follow) {
                const Label& label = *text->Owner().FindInChildren<Label>();
                // Opacity is set to full before the colour is kept, so a text caught while it
                // fades still compares equal to its plain colour.
                shown[label.GetText()] = {follow->TargetObject(), label.GetColor().WithAlpha(1)};
            }
        }
    }
    const SceneObject* overPlayer = Player().CombatTextTransform();
    const SceneObject* overMonster = monster.CombatTextTransform();
    const Color taken = *Color::Parse("#ff4f64");
    // Has to come before the lookups: indexing a map with a missing key adds an empty entry, which
    // would blur the reason for a failure.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown["7"], std::pair(overPlayer, taken));
    // The critical hit on the player reads "9" with no mark, while the one dealt to the monster
    // reads "13!" below.
    EXPECT_EQ(shown["9"], std::pair(overPlayer, taken)) << "a critical hit on the player is damage taken too";
    EXPECT_EQ(shown["+3"], std::pair(overPlayer, *Color::Parse("#7be07b"))) << "healing keeps its own colour";
    EXPECT_EQ(shown["11"], std::pair(overMonster, Color::WHITE));
    EXPECT_EQ(shown["13!"], std::pair(overMonster, *Color::Parse("#ffb02e")));
}

TEST_F(Hud, ANumberGoesWithWhomItIsOver) {
    Play();
    BaseMonsterCharacterEntity& monster = *World::FindAll<BaseMonsterCharacterEntity>().front();
    monster.Owner().SetPosition(Player().Owner().Position() + Vector3(2, 0, 0));
    Step();
    monster.CallAllAppendCombatText(CombatAmountType::NormalDamage, {}, 0, 11);
    const auto count = [] { return Count(Element("gameplay/CombatTexts")->FindAllInChildren<UICombatText>()); };
    // Waits until a text is really there, since the later comparison means nothing if the count
    // started at zero.
    ASSERT_TRUE(StepUntil([&] { return count() > 0; }, 1));
    const int shown = count();
    // Removes the monster at once instead of at the end of a frame, so the text loses what it
    // follows while it is still on show. Two frames are then enough for it to go.
    DestroyNow(&monster.Owner());
    Step(2);
    EXPECT_LT(count(), shown);
}

TEST_F(Hud, HealingShowsOnlyWhatItGave) {
    Play();
    // Steps 20 frames and collects every combat text seen on the way. Being a set, it holds a text
    // once however many frames it stays up.
    const auto shownTexts = [] {
        std::set<std::string> shown;
        for (int frame = 0; frame < 20; ++frame) {
            Step();
            for (const UICombatText* text : Element("gameplay/CombatTexts")->FindAllInChildren<UICombatText>()) {
                if (text->Owner().IsActive() && text->GetComponent<UIFollowWorldObject>())
                    shown.insert(text->Owner().FindInChildren<Label>()->GetText());
            }
        }
        return shown;
    };
    Player().OnBuffHpRecovery(EntityInfo::Empty, 12);
    EXPECT_THAT(shownTexts(), ::testing::IsEmpty()) << "nothing to heal at full health";
    // Leaves room for 5 points, so of the 12 offered only 5 can be given and the text must read
    // "+5". The whole set is compared, which also rules out a "+12" beside it.
    Player().SetCurrentHp(Player().MaxHp() - 5);
    Player().OnBuffHpRecovery(EntityInfo::Empty, 12);
    EXPECT_EQ(shownTexts(), std::set<std::string>{"+5"});
}

TEST_F(Hud, AKeyUsesThePotionThatTheServerPutOnItsSlot) {
    Play();
    // Relies on the starter character carrying potions: the index is used unchecked, so a bag
    // without them would break here.
    Assign("HOTKEY_2", *Player().NonEquipItems()[IndexOfNonEquipItem(Player(), Potion().DataId())]);
    ASSERT_EQ(Slot(2).Data()->type, HotkeyType::Item);
    EXPECT_EQ(Slot(2).Data()->relateId, Potion().Id());
    EXPECT_FALSE(IsShown("gameplay/Hotkeys/Hotkey2/Vacant"));
    EXPECT_TRUE(IsShown("gameplay/Hotkeys/Hotkey1/Vacant"));

    const int32_t potions = Potions();
    Player().SetCurrentHp(10);
    // Slot 1 is vacant, so its key must leave the count alone. This shows that the later drop
    // comes from slot 2 and not from just any key.
    Press(KeyCode::Digit1);
    StepSeconds(0.5);
    EXPECT_EQ(Potions(), potions);
    Press(KeyCode::Digit2);
    StepSeconds(0.5);
    EXPECT_EQ(Potions(), potions - 1);
    // The gamepad's cross reaches the first four slots.
    StepSeconds(6);
    // The first potion has healed the player, so health is lowered again to give the second one
    // something to restore.
    Player().SetCurrentHp(10);
    Press(KeyCode::GamepadRight);
    StepSeconds(0.5);
    EXPECT_EQ(Potions(), potions - 2);

    // Used up, the slot goes back to its placeholder, and still knows which potion to follow.
    Player().NonEquipItems().RemoveAt(IndexOfNonEquipItem(Player(), Potion().DataId()));
    StepSeconds(0.5);
    EXPECT_TRUE(IsShown("gameplay/Hotkeys/Hotkey2/Vacant"));
    // Nothing is assigned again here. The slot kept the potion's id while the bag had none, so new
    // potions of the same kind fill it.
    Give(Potion(), 2);
    StepSeconds(0.5);
    EXPECT_FALSE(IsShown("gameplay/Hotkeys/Hotkey2/Vacant"));
}

TEST_F(Hud, AnAreaSkillIsAimedUntilItsKeyCancelsOrTheMouseConfirms) {
    Play("mage");
    Learn("skills/mage/frost-ring", 1);
    Assign("HOTKEY_3", "skills/mage/frost-ring");
    Assign("HOTKEY_4", "skills/mage/fireball");
    ASSERT_TRUE(Slot(3).GetAssignedSkill());

    // The first press begins the aim and the second one on the same slot drops it, with nothing
    // cast.
    Press(KeyCode::Digit3);
    EXPECT_EQ(UICharacterHotkeys::UsingHotkey(), &Slot(3));
    Press(KeyCode::Digit3);
    EXPECT_EQ(UICharacterHotkeys::UsingHotkey(), nullptr);

    // Another slot cancels the aim and is used at once.
    Press(KeyCode::Digit3);
    Press(KeyCode::Digit4);
    EXPECT_EQ(UICharacterHotkeys::UsingHotkey(), nullptr);

    StepSeconds(3);
    // Read after the wait, so that the mana spent on the fireball is not mistaken for the cost of
    // the ring.
    const int32_t mp = Player().CurrentMp();
    Press(KeyCode::Digit3);
    ASSERT_EQ(UICharacterHotkeys::UsingHotkey(), &Slot(3));
    // A click in the world while a slot is aiming confirms the spot. The aim ends at once, but the
    // mana goes only when the cast comes through, hence the wait that follows.
    Click(Vector2(640, 300));
    EXPECT_EQ(UICharacterHotkeys::UsingHotkey(), nullptr);
    EXPECT_TRUE(StepUntil([&] { return Player().CurrentMp() < mp; }, 3));

    // While it cools down the key does nothing at all.
    Press(KeyCode::Digit3);
    EXPECT_EQ(UICharacterHotkeys::UsingHotkey(), nullptr);
}

TEST_F(Hud, KeysDoNothingWhileThePlayerTypes) {
    Play();
    Assign("HOTKEY_1", *Player().NonEquipItems()[IndexOfNonEquipItem(Player(), Potion().DataId())]);
    Player().SetCurrentHp(10);
    const int32_t potions = Potions();
    Spawn(
        R"({"template": "ui/screen", "children": [{"name": "Field", "template": "ui/field", "with": {"width": 200}}]})");
    Step();
    // Puts the keyboard focus in the field. Without it this key would drink the potion, as slot 1
    // is filled and health is low.
    Click("Field");
    Press(KeyCode::Digit1);
    StepSeconds(0.5);
    EXPECT_EQ(Potions(), potions);
}

TEST_F(Hud, AClickOnTheHudIsNoStepInTheWorld) {
    Play();
    const Vector3 start = Player().Owner().Position();
    Click("gameplay/Minimap");
    Click("gameplay/Vitals");
    StepSeconds(1);
    // Allows a small drift, but a step towards either clicked spot would exceed it.
    EXPECT_LT(Math::Distance(Player().Owner().Position(), start), 0.1f);
    // The counterpart of the check above: at a point free of the HUD the same kind of click does
    // walk, so the player stood still because the HUD took the clicks and not because clicks had
    // no effect.
    Click(Vector2(640, 200));
    StepSeconds(1);
    EXPECT_GT(Math::Distance(Player().Owner().Position(), start), 0.5f);
}

TEST_F(Hud, BesideSomeoneTheHudRemindsOfTheKeyToTalk) {
    Play();
    EXPECT_FALSE(IsShown("gameplay/Context/Activate"));
    const NpcEntity& villager = *World::FindAll<NpcEntity>().at(0);
    GoTo(villager);
    StepSeconds(0.5);
    ASSERT_TRUE(IsShown("gameplay/Context/Activate"));
    EXPECT_EQ(TextOf("gameplay/Context/Activate/Shortcut"), "E");
    Press(KeyCode::E);
    EXPECT_TRUE(StepUntil([] { return Player().NpcAction()->CurrentNpcDialog() != nullptr; }));
}

TEST_F(Hud, TheDialogOfASlotListsWhatFitsAndAssignsOrClearsIt) {
    Play();
    Give(*Assets::Load<BaseItem>("items/materials/herb"));
    // An empty slot has nothing to use, so a click opens the dialog as the right button does.
    Click("gameplay/Hotkeys/Hotkey3");
    ASSERT_TRUE(IsShown("gameplay/HotkeyAssigner"));
    const SceneObject* potion = nullptr;
    for (const UICharacterItem* view :
         Element("gameplay/HotkeyAssigner/Bag/Items")->FindAllInChildren<UICharacterItem>()) {
        EXPECT_NE(view->GetItem()->Id(), "herb") << "a material goes on no slot";
        // Compared by address, which works because loading the same asset again gives the same
        // object.
        if (view->GetItem() == &Potion())
            potion = &view->Owner();
    }
    ASSERT_TRUE(potion);
    Click(const_cast<SceneObject*>(potion));
    Step(3);
    EXPECT_FALSE(IsShown("gameplay/HotkeyAssigner"));
    EXPECT_EQ(Slot(3).Data()->relateId, Potion().Id());
    EXPECT_TRUE(Slot(3).IsAssigned());
    Click("gameplay/Hotkeys/Hotkey3");
    EXPECT_FALSE(IsShown("gameplay/HotkeyAssigner")) << "a click uses what is on the slot";

    // The slot is filled now, so the left button would use it; the right button opens the dialog
    // in either case.
    Click("gameplay/Hotkeys/Hotkey3", KeyCode::MouseRight);
    Click("gameplay/HotkeyAssigner/Clear");
    Step(3);
    EXPECT_EQ(Slot(3).Data()->type, HotkeyType::None);
    EXPECT_TRUE(IsShown("gameplay/Hotkeys/Hotkey3/Vacant"));

    // A skill that the character has is listed too.
    Click("gameplay/Hotkeys/Hotkey3", KeyCode::MouseRight);
    const auto skills = Element("gameplay/HotkeyAssigner/Skills/Items")->FindAllInChildren<UICharacterSkill>();
    ASSERT_FALSE(skills.empty());
    Click(&skills.front()->Owner());
    Step(3);
    EXPECT_EQ(Slot(3).Data()->type, HotkeyType::Skill);
    EXPECT_TRUE(Slot(3).IsAssigned());

    // A list with nothing that fits says so.
    EXPECT_FALSE(IsShown("gameplay/HotkeyAssigner/Skills/Empty"));
    // Empties the bag only. The skills stay, so one list has to show its notice while the other
    // does not.
    Player().NonEquipItems().Clear();
    Step(2);
    Click("gameplay/Hotkeys/Hotkey4", KeyCode::MouseRight);
    EXPECT_TRUE(IsShown("gameplay/HotkeyAssigner/Bag/Empty"));
    EXPECT_EQ(TextOf("gameplay/HotkeyAssigner/Bag/Empty"), "Nothing in your bag fits this slot");
    EXPECT_FALSE(IsShown("gameplay/HotkeyAssigner/Skills/Empty"));
}

TEST_F(Hud, DroppingOneSlotOnAnotherSwapsThemAndLettingGoOverNothingClearsIt) {
    Play("mage");
    Assign("HOTKEY_1", *Player().NonEquipItems()[IndexOfNonEquipItem(Player(), Potion().DataId())]);
    Assign("HOTKEY_2", "skills/mage/fireball");
    Drag("gameplay/Hotkeys/Hotkey1", "gameplay/Hotkeys/Hotkey2");
    Step(3);
    EXPECT_EQ(Slot(2).Data()->relateId, Potion().Id());
    EXPECT_EQ(Slot(1).Data()->relateId, "fireball");

    // No slot lies at this point, so the dragged one is cleared. The slot it was swapped with
    // earlier must keep its fireball.
    Drag("gameplay/Hotkeys/Hotkey2", Vector2(640, 400));
    Step(3);
    EXPECT_EQ(Slot(2).Data()->type, HotkeyType::None);
    EXPECT_EQ(Slot(1).Data()->relateId, "fireball");
}

TEST_F(Hud, TalkingOpensTheDialogWindowAndWalkingAwayClosesIt) {
    Play();
    // Taken before the conversation starts, since the HUD holds the window even while it is
    // closed. Its path is asked for afterwards, so the test does not depend on where the window
    // sits.
    const UINpcDialog* dialog = Gameplay().uiNpcDialog;
    ASSERT_TRUE(dialog) << "the HUD finds its dialog window";
    GoTo(*World::FindAll<NpcEntity>().at(0));
    Press(KeyCode::E);
    ASSERT_TRUE(StepUntil([&] { return IsShown(dialog->Owner().Path().c_str()); }));
    EXPECT_EQ(dialog->Data(), Player().NpcAction()->CurrentNpcDialog());
    EXPECT_FALSE(Gameplay().IsShopDialogVisible());

    // Walks by key and not by a direct move, so the distance grows as it would in play until the
    // conversation ends.
    Hold(KeyCode::S);
    StepSeconds(0.5);
    Release(KeyCode::S);
    EXPECT_FALSE(IsShown(dialog->Owner().Path().c_str()));
}

TEST_F(Hud, TheTargetFrameNamesWhatIsSelected) {
    Play();
    const NpcEntity& villager = *World::FindAll<NpcEntity>().at(0);
    // Stands 5 units off across the ground (3 to the side and 4 back), so the player does not
    // cover the villager when it is clicked.
    GoTo(villager.Owner().Position() + Vector3(3, 0.5f, -4));
    StepSeconds(1);
    // Worked out only after the second of stepping, because a point computed while the view still
    // moves would miss. Aiming one unit up hits the body and not the ground at its feet.
    Click(Vector2(Engine::Camera::Main()->WorldToScreenPoint(villager.Owner().Position() + Math::UP)));
    StepSeconds(0.6);
    EXPECT_TRUE(IsShown("gameplay/NpcTarget"));
    EXPECT_EQ(TextOf("gameplay/NpcTarget/TargetName"), villager.Title());
    EXPECT_FALSE(IsShown("gameplay/CharacterTarget"));
    Gameplay().SetTargetEntity(nullptr);
    EXPECT_FALSE(IsShown("gameplay/NpcTarget"));

    // A character's frame has its level too, and stays up over one that has fallen.
    Gameplay().SetTargetEntity(&Player());
    Step(2);
    EXPECT_TRUE(IsShown("gameplay/CharacterTarget"));
    EXPECT_EQ(TextOf("gameplay/CharacterTarget/TargetName"), "Tester");
    // Looks only for the digit, so the wording around the level may change.
    EXPECT_NE(TextOf("gameplay/CharacterTarget/TargetLevel").find('1'), std::string::npos);
    EXPECT_FALSE(Gameplay().uiTargetCharacter->hideWhileDead);
}

TEST_F(Hud, TheLootWindowsLeaveTheTargetFrameInSight) {
    Play();
    const NpcEntity& villager = *World::FindAll<NpcEntity>().at(0);
    GoTo(villager.Owner().Position() + Vector3(3, 0.5f, -4));
    StepSeconds(1);
    for (const char* window : {"Windows/Loot/Nearby", "Windows/Loot/Container"})
        Element(fmt::format("gameplay/{}", window))->SetActive(true);
    // The fatal assertion inside returns from this lambda only, so the test goes on to its next
    // frame even when one is not shown.
    const auto expectClear = [](const char* frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(IsShown(fmt::format("gameplay/{}", frame)));
        const Engine::Rect frameRect = RectOf(fmt::format("gameplay/{}", frame));
        // A frame without a size would overlap nothing and pass, so it must have a real height
        // first.
        EXPECT_GT(frameRect.height, 20);
        for (const char* window : {"Windows/Loot/Nearby", "Windows/Loot/Container"})
            EXPECT_FALSE(frameRect.Overlaps(RectOf(fmt::format("gameplay/{}", window)))) << window;
    };
    Click(Vector2(Engine::Camera::Main()->WorldToScreenPoint(villager.Owner().Position() + Math::UP)));
    StepSeconds(0.6);
    expectClear("NpcTarget");
    // A character's frame is the tallest, with its level under the gauge.
    Gameplay().SetTargetEntity(nullptr);
    Gameplay().SetTargetEntity(&Player());
    Step(2);
    expectClear("CharacterTarget");
}

TEST_F(Hud, TheFallenRiseAgainByTheirButtonAndLeavingGoesHome) {
    Play();
    Player().SetCurrentHp(0);
    // The test empties health directly and then raises the event itself, so that whatever listens
    // for a death hears of it.
    Player().onDead.Raise();
    Step();
    ASSERT_TRUE(IsShown("gameplay/Respawn"));
    Click("gameplay/Respawn/Fallen/Respawn");
    EXPECT_TRUE(StepUntil([] { return !IsShown("gameplay/Respawn"); }, 5));
    EXPECT_GT(Player().CurrentHp(), 0);

    // Things in the world open their windows through the HUD, while it is there.
    EXPECT_EQ(IWorldScreens::Current.Get(), static_cast<IWorldScreens*>(&Gameplay()));
    // Leaving asks first, whether from the home button or from the menu that Escape opens.
    Click("gameplay/Leave");
    Step();
    EXPECT_EQ(TextOf("MessageDialog/Description"), "Go back to the home screen? Your character is saved as it stands.");
    Click("MessageDialog/No");
    StepSeconds(1);
    EXPECT_EQ(Engine::Scenes::Current(), "vale");
    // Escape opens the menu, closes it, and opens it again for the click on its button.
    Press(KeyCode::Escape);
    EXPECT_TRUE(IsShown("gameplay/GameMenu"));
    Press(KeyCode::Escape);
    EXPECT_FALSE(IsShown("gameplay/GameMenu"));
    Press(KeyCode::Escape);
    Click("gameplay/GameMenu/Leave");
    Step();
    Click("MessageDialog/Yes");
    // Changing scenes takes a number of frames, so the test waits for the name instead of checking
    // it straight away.
    Await("the home scene", [] { return Engine::Scenes::Current() == "home"; });
    // The HUD has gone with its scene, so the pointer to it must have been cleared, or things in
    // the world would call into a destroyed object.
    EXPECT_FALSE(IWorldScreens::Current);
}

/// The same on a phone.
class TouchHud : public Hud {
public:
    // The base constructor has already run, but Play() has not, so the HUD that Play() builds is
    // the one for phones. The destructor clears the flag again for the desktop tests that follow.
    TouchHud() { Engine::Application::SetMobile(true); }
    ~TouchHud() override { Engine::Application::SetMobile(false); }

    static Vector2 Middle(std::string_view path) { return RectOf(path).Center(); }
};

TEST_F(TouchHud, DraggingAHotkeyAimsAndLettingGoUsesItUnlessOverCancel) {
    using enum Engine::TouchPhase;
    Play("mage");
    ASSERT_TRUE(Element("gameplay-mobile/TouchControls/MoveStick"));
    Learn("skills/mage/frost-ring", 1);
    Assign("HOTKEY_3", "skills/mage/frost-ring");
    const Vector2 slot = Middle("gameplay-mobile/Hotkeys/Hotkey3");
    EXPECT_FALSE(IsShown("gameplay-mobile/Hotkeys/Cancel"));

    const int32_t mp = Player().CurrentMp();
    Finger(0, Began, slot);
    // The move away from where the finger came down is what begins the aim; a press alone would
    // not show a direction.
    Finger(0, Moved, slot + Vector2(10, 60));
    EXPECT_EQ(UICharacterHotkeys::UsingHotkey(), &Slot(3));
    EXPECT_TRUE(IsShown("gameplay-mobile/Hotkeys/Cancel"));
    // While one stick aims, nothing else starts or cancels an aim.
    UICharacterHotkeys::SetUsingHotkey(nullptr);
    EXPECT_EQ(UICharacterHotkeys::UsingHotkey(), &Slot(3));
    // Read only now, because the button appears once an aim has begun.
    const Vector2 cancel = Middle("gameplay-mobile/Hotkeys/Cancel");
    Finger(0, Moved, cancel);
    Finger(0, Ended, cancel);
    Step();
    EXPECT_EQ(UICharacterHotkeys::UsingHotkey(), nullptr);
    EXPECT_FALSE(IsShown("gameplay-mobile/Hotkeys/Cancel"));
    StepSeconds(1);
    // Nothing was cast after a whole second, so letting go over the button cancelled the skill and
    // did not merely delay it.
    EXPECT_EQ(Player().CurrentMp(), mp);

    // The same gesture again, this time let go away from the button, which casts. It also shows
    // that the cancelled aim left the slot usable.
    Finger(0, Began, slot);
    Finger(0, Moved, slot + Vector2(30, 90));
    Finger(0, Ended, slot + Vector2(30, 90));
    Step();
    EXPECT_EQ(UICharacterHotkeys::UsingHotkey(), nullptr);
    EXPECT_TRUE(StepUntil([&] { return Player().CurrentMp() < mp; }, 3));
}

TEST_F(TouchHud, MessagesLieBetweenTheChatAndTheStickClearOfEveryThumb) {
    Play();
    using namespace ClientGenericActions;
    NotifyRewardItem({}, Assets::Load<BaseItem>("items/buildings/camp-fire")->DataId(), 1);
    ClientReceiveGameMessage(UITextKeys::UI_PARTY_INVITATION_ACCEPTED);
    NotifyRewardGold({}, 7);
    Step(2);
    int messages = 0;
    for (SceneObject* message : Element("gameplay-mobile/Feed")->Children()) {
        if (!message->IsActive())
            continue;
        ++messages;
        const Engine::Rect shown = UiRect::Of(*message).WorldRect();
        SCOPED_TRACE(message->GetComponent<Label>()->GetText());
        for (const char* cover : {"TouchControls/MoveStick/Ring", "TouchControls/Attack", "TouchControls/Activate",
                                  "TouchControls/PickUpItem", "Windows/Chat", "Vitals", "Hotkeys", "Windows/MenuBar"})
            EXPECT_FALSE(shown.Overlaps(RectOf(fmt::format("gameplay-mobile/{}", cover)))) << cover;
    }
    // Keeps an empty feed from passing, and shows that none of the three was dropped for lack of
    // room.
    EXPECT_EQ(messages, 3);
}

TEST_F(TouchHud, TheThumbsWalkAndTalk) {
    using enum Engine::TouchPhase;
    Play();
    const Vector3 start = Player().Owner().Position();
    const Vector2 stick = Middle("gameplay-mobile/TouchControls/MoveStick");
    Finger(1, Began, stick);
    Finger(1, Moved, stick + Vector2(0, 70));
    // The finger is held off centre all this time, and the character walks for as long as it is.
    StepSeconds(0.5);
    Finger(1, Ended, stick + Vector2(0, 70));
    EXPECT_GT(Math::Distance(Player().Owner().Position(), start), 1.0f);

    GoTo(*World::FindAll<NpcEntity>().at(0));
    Tap("gameplay-mobile/TouchControls/Activate");
    EXPECT_TRUE(StepUntil([] { return Player().NpcAction()->CurrentNpcDialog() != nullptr; }));
}

TEST_F(TouchHud, ASlotThatGoesInMidDragLeavesOtherAimsFree) {
    using enum Engine::TouchPhase;
    Play("mage");
    Learn("skills/mage/frost-ring", 1);
    Assign("HOTKEY_3", "skills/mage/frost-ring");
    const Vector2 slot = Middle("gameplay-mobile/Hotkeys/Hotkey3");
    Finger(0, Began, slot);
    Finger(0, Moved, slot + Vector2(10, 60));
    ASSERT_TRUE(UICharacterHotkeys::IsAnyHotkeyJoyStickDragging());
    // Takes effect later and not at once, so two frames pass before the drag is looked at again.
    Destroy(&Slot(3).Owner());
    Step(2);
    // The slot must give up its claim as it goes. If the drag still counted, the call below would
    // be ignored, as any change of aim is while a stick is being dragged.
    EXPECT_FALSE(UICharacterHotkeys::IsAnyHotkeyJoyStickDragging());
    UICharacterHotkeys::SetUsingHotkey(&Slot(4));
    EXPECT_EQ(UICharacterHotkeys::UsingHotkey(), &Slot(4));
    // Lifts the finger that was still down, over a slot that no longer exists.
    Finger(0, Ended, slot);
}

} // namespace
} // namespace Orvane::Testing
