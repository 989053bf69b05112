/*
 * Plays through the bag and the character window against a real host: clicks, drags and typed
 * amounts become requests, and the tests compare the player's records with what the windows show.
 * Because an answer takes time, nearly every action is followed by Settle before anything is read.
 * Filled and Carried give the two sides of that comparison, the slots on screen and the amounts in
 * the records. Some tests set up a state by request or by writing to a record, where the way there
 * is not what they check.
 */
#include "engine/widgets/layout/UiRect.h"
#include "network/actions/ClientGenericActions.h"
#include "network/actions/ClientInventoryActions.h"
#include "support/GameUiTest.h"
#include "ui/character/equipment/UIEquipItems.h"
#include "ui/character/items/UINonEquipItems.h"
#include "ui/shell/dialogs/UISceneGlobal.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The bag and the character window of the HUD, on a host where one player plays.
class Items : public GameUiTest {
protected:
    Items() {
        // The pebble stacks and the sword does not, which decides whether dropping asks for an
        // amount or for a yes or no. The blade has two sockets and a set, for the details text.
        AddFiles({
            {"items/pebble.json",
             R"({"type": "JunkItem", "id": "pebble", "defaultTitle": "Pebble", "maxStack": 10, "sellPrice": 3})"},
            {"items/sword.json", R"({"type": "WeaponItem", "id": "sword", "defaultTitle": "Sword",
                "weaponType": "weapon-types/sword", "damageAmount": {"amount": {"baseAmount": {"min": 10, "max": 10}}}})"},
            {"items/ruby.json",
             R"({"type": "SocketEnhancerItem", "defaultTitle": "Ruby", "socketEnhanceEffect": {"stats": {"hp": 5}}})"},
            {"sets/pair.json",
             R"({"type": "EquipmentSet", "defaultTitle": "Pair", "effects": [{"stats": {"mp": 10}}]})"},
            {"items/blade.json", R"({"type": "WeaponItem", "defaultTitle": "Blade", "weaponType": "weapon-types/sword",
                "maxSocket": 2, "equipmentSet": "sets/pair"})"},
        });
        Spawn(R"({"template": "ui/shell/services"})");
        // This small game has nothing to drop on the ground, so what is dropped is destroyed.
        StartGame(R"({"playerDropItemMode": "DestroyItem"})");
        // The loading screen has to be gone first, since UiDriver clicks only what nothing else
        // covers.
        EXPECT_TRUE(StepUntil([] { return !IsShown("NetworkSceneLoading/LoadingRoot"); }));
        Spawn(
            R"({"template": "ui/screen", "children": [{"template": "ui/hud/windows", "components": {"UiRect": "Fill"}}]})");
        Step();
    }

    /// The slots of the bag that show something.
    static std::vector<SceneObject*> Filled() {
        // An index into the result counts shown slots only, so it can differ from the index in the
        // player's records once a slot between is empty. Tests call this anew after each change
        // rather than keep the pointers.
        std::vector<SceneObject*> filled;
        for (SceneObject* slot : Element("Inventory/Items")->Children()) {
            if (slot->IsActive())
                filled.push_back(slot);
        }
        return filled;
    }

    // Adds up every stack of the item and passes over empty entries, so stacks of 5 and 2 would
    // count as 7. What is worn is not included.
    int Carried(std::string_view item) const {
        int carried = 0;
        for (const CharacterItemPtr& entry : player->NonEquipItems())
            carried += entry && entry->dataId == DataIdOf(item) ? entry->amount : 0;
        return carried;
    }

    // Long enough for a request to be answered and for the changed records to be drawn.
    void Settle() { StepSeconds(0.3); }

    // The keys go to whatever has the focus, so the dialog must be open with its field ready for
    // typing. Selecting all and deleting replaces the amount already there.
    void AnswerAmount(const std::string& amount) {
        Press(KeyCode::LeftControl, KeyCode::A);
        Press(KeyCode::Backspace);
        Type(amount);
        Click("InputDialog/Confirm");
        Settle();
    }
};

TEST_F(Items, TheBagOpensWithIAndShowsWhatIsCarried) {
    Press(KeyCode::I);
    ASSERT_TRUE(IsShown("Inventory"));
    EXPECT_TRUE(Filled().empty());
    EXPECT_TRUE(IsShown("Inventory/Empty"));

    Give(*player, "items/pebble", 3);
    Give(*player, "items/sword");
    Settle();
    ASSERT_EQ(Filled().size(), 2u);
    EXPECT_FALSE(IsShown("Inventory/Empty"));
    // The room counts the slots that hold something, not the bag's empty ones.
    EXPECT_THAT(TextOf("Inventory/Room"), ::testing::StartsWith("Slot: 2/"));
    // The pebbles were given first and so fill the first slot.
    EXPECT_EQ(TextOf(Filled()[0]->Path() + "/Amount"), "3");
    EXPECT_FALSE(IsShown("Inventory/DetailPane"));

    Click(Filled()[0]);
    ASSERT_TRUE(IsShown("Inventory/DetailPane"));
    EXPECT_EQ(TextOf("Inventory/DetailTitle"), "Pebble");
    EXPECT_EQ(TextOf("Inventory/DetailStack"), "Amount: 3 of 10");
    EXPECT_EQ(TextOf("Inventory/DetailSellPrice"), "Sell Price: 3");
    EXPECT_TRUE(IsShown("Inventory/Drop"));
    EXPECT_FALSE(IsShown("Inventory/Equip"));
    EXPECT_FALSE(IsShown("Inventory/Sell")) << "there is no shop open";

    Press(KeyCode::I);
    EXPECT_FALSE(IsShown("Inventory"));
}

TEST_F(Items, EquippingFromTheBagAndTakingOffFromTheCharacterWindow) {
    Give(*player, "items/sword");
    Press(KeyCode::I);
    Settle();
    Click(Filled()[0]);
    EXPECT_EQ(TextOf("Inventory/DetailTitle"), "Sword");
    ASSERT_TRUE(IsShown("Inventory/Equip"));
    Click("Inventory/Equip");
    Settle();
    // Read from the player after the answer, so this checks the record and not just the window.
    const EquipWeaponsPtr hands = player->GetEquipWeapons();
    ASSERT_TRUE(hands && hands->rightHand);
    EXPECT_EQ(hands->rightHand->dataId, DataIdOf("items/sword"));
    EXPECT_EQ(Carried("items/sword"), 0);
    EXPECT_FALSE(IsShown("Inventory/DetailPane")) << "the item that was chosen has gone";

    // The bag is closed first so that it cannot cover the character window's slots.
    Press(KeyCode::I);
    Press(KeyCode::C);
    ASSERT_TRUE(IsShown("Character"));
    EXPECT_EQ(TextOf("Character/Right1/Title"), "Sword");
    EXPECT_TRUE(IsShown("Character/Left1/Vacant"));
    EXPECT_EQ(TextOf("Character/SheetName"), "Alice");
    EXPECT_EQ(TextOf("Character/SheetDamage"), "Damage: 10~10");
    Click("Character/Right1");
    ASSERT_TRUE(IsShown("Character/UnEquip"));
    EXPECT_FALSE(IsShown("Character/Drop")) << "what is worn is not dropped";
    Click("Character/UnEquip");
    Settle();
    EXPECT_EQ(Carried("items/sword"), 1);
    EXPECT_TRUE(IsShown("Character/Right1/Vacant"));
}

TEST_F(Items, DestroyingAsksAndActsOnlyOnTheItemThatWasAskedAbout) {
    Give(*player, "items/pebble", 5);
    Give(*player, "items/sword");
    Press(KeyCode::I);
    Settle();
    Click(Filled()[0]);
    Click("Inventory/Drop");
    ASSERT_TRUE(IsShown("InputDialog"));
    EXPECT_EQ(TextOf("InputDialog/WindowTitle"), "Destroy Item");
    AnswerAmount("2");
    // 5 pebbles less the 2 destroyed.
    EXPECT_EQ(Carried("items/pebble"), 3);

    // The view moves on to the sword, as a pooled one may, while the question about the pebbles is open.
    Click(Filled()[0]);
    // This opens a question about the 3 pebbles that are left, and it stays open while the view
    // changes below.
    Click("Inventory/Drop");
    ASSERT_TRUE(IsShown("InputDialog"));
    auto& detail = Part<UICharacterItem>("Inventory/DetailPane");
    detail.Setup(UICharacterItemData(player->NonEquipItems()[1], InventoryType::NonEquipItems), player, 1);
    EXPECT_EQ(TextOf("Inventory/DetailTitle"), "Sword");
    // The answer now fits neither item: the view shows the sword, but the question was about
    // pebbles. Nothing may be destroyed, so the counts stay at 3 and 1.
    AnswerAmount("1");
    EXPECT_EQ(Carried("items/pebble"), 3);
    EXPECT_EQ(Carried("items/sword"), 1);

    // The sword is a single item, so the question is a plain yes or no without an amount.
    Click(Filled()[1]);
    Click("Inventory/Drop");
    ASSERT_TRUE(IsShown("MessageDialog"));
    EXPECT_EQ(TextOf("MessageDialog/Description"), "Do you want to destroy an items?");
    Click("MessageDialog/No");
    Settle();
    EXPECT_EQ(Carried("items/sword"), 1);
    // Refusing leaves the sword chosen, so Drop can be clicked again without picking the slot
    // anew.
    Click("Inventory/Drop");
    Click("MessageDialog/Yes");
    Settle();
    EXPECT_EQ(Carried("items/sword"), 0);
}

TEST_F(Items, DraggingMovesItemsBetweenSlotsAndOffTheBody) {
    Give(*player, "items/pebble", 2);
    Give(*player, "items/sword");
    Press(KeyCode::I);
    Settle();
    // The sword's index is looked up rather than assumed. With two items it is 0 or 1, and 1 -
    // swordAt is the other: a sword at 1 is dragged to 0, and the check then expects it at 0.
    const int swordAt = player->NonEquipItems()[1]->dataId == DataIdOf("items/sword") ? 1 : 0;
    Drag(Filled()[swordAt], Filled()[1 - swordAt]);
    Settle();
    EXPECT_EQ(player->NonEquipItems()[1 - swordAt]->dataId, DataIdOf("items/sword")) << "the two slots swap";
    EXPECT_EQ(Carried("items/pebble"), 2);

    // Let go over the world, an item of the bag is to be thrown away.
    Drag(Filled()[1 - swordAt], Spot(1250, 680));
    EXPECT_TRUE(IsShown("MessageDialog"));
    // Refused, because the sword is needed for the rest of the test.
    Click("MessageDialog/No");
    Press(KeyCode::I);

    // Equips by request, as only taking off by drag is tested here. After the swap the sword's
    // index is 1 - swordAt.
    ASSERT_TRUE(Ask(GameNetworkingConsts::EquipWeapon, {.nonEquipIndex = 1 - swordAt}).IsSuccess());
    Press(KeyCode::C);
    Settle();
    EXPECT_EQ(TextOf("Character/Right1/Title"), "Sword");
    // Let go over the window, a worn item is taken off.
    Drag("Character/Right1", "Character/Hint");
    Settle();
    EXPECT_EQ(Carried("items/sword"), 1);
    EXPECT_TRUE(IsShown("Character/Right1/Vacant"));
}

TEST_F(Items, AnItemDraggedOntoThePlaceOnTheBodyGoesThereIfItFits) {
    Give(*player, "items/pebble", 2);
    Give(*player, "items/sword");
    std::vector<UITextKeys> messages;
    ClientGenericActions::onClientReceiveGameMessage.Add(this,
                                                         [&](UITextKeys message) { messages.push_back(message); });
    Press(KeyCode::I);
    // The two windows side by side, the bag to the right and low, so that an item goes across to the body rather
    // than scrolling the bag.
    Drag("Inventory/TitleBar", Spot(1100, 100));
    Press(KeyCode::C);
    Drag("Character/TitleBar", Spot(300, 600));
    Settle();
    const int swordAt = player->NonEquipItems()[1]->dataId == DataIdOf("items/sword") ? 1 : 0;

    // The character window was used last and may lie over the bag, while a drag has to start on a
    // slot that nothing covers.
    Click("Inventory/TitleBar");
    Drag(Filled()[1 - swordAt], "Character/Right1");
    Settle();
    // Comparing the whole list also proves that the refusal was reported just once.
    EXPECT_EQ(messages, std::vector{UITextKeys::UI_ERROR_CANNOT_EQUIP});
    EXPECT_EQ(Carried("items/pebble"), 2);

    Click("Inventory/TitleBar");
    Drag(Filled()[swordAt], "Character/Right1");
    Settle();
    const EquipWeaponsPtr hands = player->GetEquipWeapons();
    ASSERT_TRUE(hands && hands->rightHand);
    EXPECT_EQ(hands->rightHand->dataId, DataIdOf("items/sword"));
    EXPECT_EQ(TextOf("Character/Right1/Title"), "Sword");
    EXPECT_TRUE(IsShown("Character/Left1/Vacant"));
    ClientGenericActions::onClientReceiveGameMessage.RemoveAll(this);
}

TEST_F(Items, TheSmithWorksOnlyOnTheWeaponsInHand) {
    // Both are allowed on the running game, so that a missing answer below cannot be put down to
    // these settings.
    game->canRefineItemByPlayer = true;
    game->canRepairItemByPlayer = true;
    Give(*player, "items/sword");
    // Sets count from 0 in requests and from 1 in the names of the slots: set 1 is the one shown
    // as Right2, while set 0 stays in hand.
    ASSERT_TRUE(Ask(GameNetworkingConsts::EquipWeapon, {.nonEquipIndex = 0, .equipWeaponSet = 1}).IsSuccess());
    Press(KeyCode::C);
    Settle();
    int answers = 0;
    // The handlers only count and do not look at the outcome, so a refused refine is an answer
    // too. Zero therefore means that no request was answered at all.
    ClientInventoryActions::onResponseRefineItem.Add(this, [&] { ++answers; });
    ClientInventoryActions::onResponseRepairItem.Add(this, [&] { ++answers; });
    auto& idle = Part<UICharacterItem>("Character/Right2");
    ASSERT_EQ(idle.ItemId(), player->SelectableWeaponSets()[1]->rightHand->id);
    // Called directly, so the check holds whether or not the buttons are shown for a weapon that
    // is not in hand.
    idle.OnClickRefineItem();
    idle.OnClickRepairItem();
    Settle();
    EXPECT_EQ(answers, 0) << "the server would work on the sword of the set in hand instead";

    ASSERT_TRUE(Ask(GameNetworkingConsts::SwitchEquipWeaponSet, {.equipWeaponSet = 1}).IsSuccess());
    Settle();
    // The same slot is now in hand and the same call gets through. The view is looked up again, as
    // the switch may have drawn the list anew.
    Part<UICharacterItem>("Character/Right2").OnClickRefineItem();
    Settle();
    EXPECT_EQ(answers, 1);
    ClientInventoryActions::onResponseRefineItem.RemoveAll(this);
    ClientInventoryActions::onResponseRepairItem.RemoveAll(this);
}

TEST_F(Items, TheDetailsTellTheSetAndTheSockets) {
    Give(*player, "items/blade");
    // The ruby is written straight into the record before the bag opens. With maxSocket 2, one
    // ruby leaves the second socket empty.
    player->NonEquipItems()[0]->sockets = {DataIdOf("items/ruby")};
    Press(KeyCode::I);
    Settle();
    Click(Filled()[0]);
    const std::string sockets = TextOf("Inventory/DetailSockets");
    EXPECT_NE(sockets.find("(1) - Ruby"), std::string::npos) << sockets;
    EXPECT_NE(sockets.find("(2) - Empty"), std::string::npos) << sockets;
    const std::string set = TextOf("Inventory/DetailSet");
    EXPECT_NE(set.find("Pair"), std::string::npos) << set;
    EXPECT_NE(set.find("(2) "), std::string::npos) << "the first effect needs two pieces: " << set;
}

TEST_F(Items, TheWeaponSetsShowWholeAtFirstAndKeepTheirPlaceWhenASetIsDrawn) {
    Press(KeyCode::C);
    Settle();
    const Rect viewport = RectOf("Character/Wear/List/Viewport");
    // Measures the button's parent, so a header has a rectangle even while its button is hidden.
    const auto header = [](std::string_view button) { return UiRect::Of(*Element(button)->Parent()).WorldRect(); };
    // For upright rectangles, two opposite corners inside mean that the whole is inside. The
    // button itself is measured only when shown, as the set in use has none to offer.
    const auto expectWhole = [&](std::string_view button) {
        SCOPED_TRACE(button);
        const Rect row = header(button);
        EXPECT_TRUE(viewport.Contains(row.Min()) && viewport.Contains(row.Max())) << "the header is cut by the list";
        if (IsShown(button)) {
            const Rect drawn = RectOf(button);
            EXPECT_TRUE(row.Contains(drawn.Min()) && row.Contains(drawn.Max())) << "the button reaches out of its row";
        }
    };
    // Taken before the click, to be compared with the places after it.
    const Rect first = header("Character/Draw1");
    const Rect second = header("Character/Draw2");
    expectWhole("Character/Draw1");
    expectWhole("Character/Draw2");
    EXPECT_FALSE(IsShown("Character/Draw1"));
    EXPECT_TRUE(IsShown("Character/InUse1"));

    // Drawing the second set swaps the two headers' contents: the first gains its button and the
    // second its mark. Neither change may alter a row's size, or the list would shift.
    Click("Character/Draw2");
    Settle();
    ASSERT_TRUE(IsShown("Character/Draw1"));
    EXPECT_TRUE(IsShown("Character/InUse2"));
    EXPECT_FALSE(IsShown("Character/Draw2"));
    expectWhole("Character/Draw1");
    expectWhole("Character/Draw2");
    EXPECT_EQ(header("Character/Draw1"), first) << "the list moved under the pointer";
    EXPECT_EQ(header("Character/Draw2"), second);
}

} // namespace
} // namespace Orvane::Testing
