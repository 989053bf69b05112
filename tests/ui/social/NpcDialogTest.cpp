/*
 * Plays conversations with an NPC through the real dialog window by clicking its buttons, then
 * compares what it shows with the character's own records. The fixture writes a small dialog graph
 * as JSON, starts a game and ties the player's NPC events to the window and the reward choice.
 * From then on a click goes out as a request, and the answer comes back through those events. That
 * is why the helpers step the game before anything is read. One test skips the NPC and feeds
 * dialogs to the window directly, to control the timing.
 */
#include "world/dialogs/NpcDialog.h"
#include "gamedata/items/BaseItem.h"
#include "records/rules/CharacterDataExtensions.h"
#include "support/GameUiTest.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/social/npc/UINpcDialog.h"
#include "ui/social/npc/UINpcDialogConfirmRequirement.h"
#include "ui/social/npc/UINpcDialogMenu.h"
#include "ui/social/quests/UICharacterQuest.h"
#include "ui/social/quests/UIQuestRewardItemSelection.h"
#include "world/dialogs/NpcDialogCondition.h"
#include "world/npc/NpcEntity.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"
#include "world/quests/Quest.h"

namespace Orvane::Testing {
namespace {

using ::testing::ElementsAre;

/// Passes after a second's thought.
class SlowCondition : public BaseCustomNpcDialogCondition {
public:
    // The result is held back by a coroutine delay, so a menu that depends on it stays undecided
    // while the window is already on screen. The character is not looked at.
    Task<bool> IsPass(Ref<IPlayerCharacterData>) override {
        co_await Delay(1);
        co_return true;
    }
};

/// Maren the elder has an errand and a stall. The window is on screen as the HUD holds it, and shows what the server
/// asks it to show.
class NpcDialogs : public GameUiTest {
protected:
    // The condition type is registered before the JSON that names it can be loaded, and the
    // definitions are added before StartGame so that the game finds them.
    NpcDialogs() {
        Engine::Types::Register<SlowCondition>();
        AddFiles({
            {"dialogs/musing.json", R"({"type": "NpcDialogGraph", "nodes": [
                {"type": "NpcDialog", "assetName": "musing", "title": "Maren", "description": "Hmm.", "menus": [
                    {"title": "Slowly", "dialog": "#musing",
                     "showConditions": [{"conditionType": "CustomByAsset", "customConditionAsset": {"type": "SlowCondition"}}]}]}]})"},
            {"items/wood.json", R"({"type": "JunkItem", "defaultTitle": "Wood", "maxStack": 99})"},
            {"quests/errand.json", R"({"type": "Quest", "defaultTitle": "Errand", "defaultDescription": "Bring wood.",
                "rewardGold": 7, "rewardExp": 1200,
                "tasks": [{"taskType": "CollectItem", "itemAmount": {"item": "items/wood", "amount": 2}}]})"},
            {"quests/favour.json", R"({"type": "Quest", "defaultTitle": "Favour", "tasks": [],
                "rewardItems": [{"item": "items/pebble", "amount": 1}],
                "selectableRewardItems": [{"item": "items/sword", "amount": 1}, {"item": "items/wood", "amount": 5}]})"},
            {"dialogs/maren.json", R"({"type": "NpcDialogGraph", "nodes": [
                {"type": "NpcDialog", "assetName": "greet", "title": "Maren", "description": "Well met.", "menus": [
                    {"title": "Any work?", "dialog": "#errand"}, {"title": "Your wares", "dialog": "#stall"},
                    {"title": "A favour", "dialog": "#favour"}, {"title": "Take me home", "dialog": "#home"},
                    {"title": "Forge", "dialog": "#forge"},
                    {"title": "Veterans only", "dialog": "#stall",
                     "showConditions": [{"conditionType": "LevelMoreThanOrEqual", "level": 2}]},
                    {"title": "Farewell", "isCloseMenu": true}]},
                {"type": "NpcDialog", "assetName": "errand", ".type": "Quest", "title": "Maren",
                 "description": "The stove is cold.", "quest": "quests/errand", "questAcceptedDialog": "#errand", "questCompletedDialog": "#thanks"},
                {"type": "NpcDialog", "assetName": "favour", ".type": "Quest", "title": "Maren",
                 "description": "A small thing.", "quest": "quests/favour", "questAcceptedDialog": "#favour",
                 "questCompletedDialog": "#thanks"},
                {"type": "NpcDialog", "assetName": "home", ".type": "SaveRespawnPoint", "title": "Maren",
                 "description": "Rest here?", "saveRespawnMap": "maps/field", "confirmRequirement": {"gold": 5},
                 "saveRespawnCancelDialog": "#greet"},
                {"type": "NpcDialog", "assetName": "forge", ".type": "CraftItem", "title": "Maren",
                 "description": "Bring wood.", "craftDoneDialog": "#greet", "craftCancelDialog": "#greet",
                 "itemCraft": {"craftingItem": "items/sword", "requireItems": [{"item": "items/wood", "amount": 2}]}},
                {"type": "NpcDialog", "assetName": "thanks", "title": "Maren", "description": "Warm at last."},
                {"type": "NpcDialog", "assetName": "stall", ".type": "Shop", "title": "Maren", "description": "Look.",
                 "sellItems": [{"item": "items/sword", "sellPrice": 15}, {"item": "items/pebble", "sellPrice": 0},
                               {"item": "items/wood", "sellPrice": 1500}]}]})"},
            {"entities/maren.json", R"({"components": {"NetIdentity": {}, "NpcEntity": {"graph": "dialogs/maren"}}})"},
        });
        StartGame();
        Spawn(R"({"template": "ui/shell/dialog-host"})");
        Spawn(R"({"template": "ui/screen", "children": [{"name": "Talk", "template": "ui/social/npc/dialog"},
            {"name": "Choice", "template": "ui/social/quests/reward-choice"}]})");
        window = &Part<UINpcDialog>("Talk");
        choice = &Part<UIQuestRewardItemSelection>("Choice");
        // The handlers are registered under the window they serve. This one fills the choice with
        // the quest's rewards before showing it.
        player->NpcAction()->onShowQuestRewardItemSelection.Add(choice.Get(), [this](Quest* quest) {
            choice->UpdateData(quest);
            choice->Show();
        });
        player->NpcAction()->onShowNpcDialog.Add(window.Get(), [this](BaseNpcDialog* dialog) {
            // A null dialog means the conversation is over, so SetData below is reached only with
            // a dialog to draw.
            if (!dialog)
                return window->Hide();
            window->SetData(dialog);
            window->Show();
        });
        // Maren is taken from the object pool first and spawned as a second step. The Step that
        // follows lets her settle into the world before a test activates her.
        maren = manager->Objects().Take(*Assets::Load<NpcEntity>("entities/maren"), {1, 0, 0});
        manager->Objects().Spawn(*maren);
        Step();
    }

    // Activation only starts the talk. The window fills when onShowNpcDialog fires, and the four
    // steps leave time for that.
    void TalkToMaren() {
        maren->OnActivate();
        Step(4);
    }

    /// The captions of the buttons on show, in order.
    static std::vector<std::string> Menus() {
        std::vector<std::string> captions;
        for (const UINpcDialogMenu* menu : Element("Talk/Menus")->FindAllInChildren<UINpcDialogMenu>()) {
            // Buttons that are switched off remain in the tree and would be found too, so they are
            // left out here. A menu whose condition fails is therefore absent from the result.
            if (menu->Owner().IsActive())
                captions.push_back(menu->uiTextTitle->GetText());
        }
        return captions;
    }

    // Presses the first button with exactly this caption and waits for the answer. FAIL ends this
    // helper but not the test that called it, so the test runs on to its own checks.
    static void Choose(std::string_view caption) {
        for (UINpcDialogMenu* menu : Element("Talk/Menus")->FindAllInChildren<UINpcDialogMenu>()) {
            if (menu->uiTextTitle->GetText() == caption) {
                Click(&menu->Owner());
                Step(4);
                // The click may have brought a new dialog and changed the buttons, so the loop
                // must not go on with the list it gathered before.
                return;
            }
        }
        FAIL() << "No button " << caption;
    }

    Ref<UINpcDialog> window;
    Ref<UIQuestRewardItemSelection> choice;
    Ref<NpcEntity> maren;
};

TEST_F(NpcDialogs, AQuestIsTakenAndHandedInThroughTheWindow) {
    TalkToMaren();
    ASSERT_TRUE(IsShown("Talk"));
    EXPECT_EQ(TextOf("Talk/WindowTitle"), "Maren");
    EXPECT_EQ(TextOf("Talk/Speech"), "Well met.");
    // "Veterans only" is missing because it asks for level 2 and the character has not reached it.
    EXPECT_THAT(Menus(), ElementsAre("Any work?", "Your wares", "A favour", "Take me home", "Forge", "Farewell"));
    EXPECT_FALSE(IsShown("Talk/Quest"));

    Choose("Any work?");
    EXPECT_EQ(TextOf("Talk/Speech"), "The stove is cold.");
    ASSERT_TRUE(IsShown("Talk/Quest"));
    // Offered, or under way, it goes by its plain title: the buttons tell which.
    EXPECT_EQ(TextOf("Talk/QuestTitle"), "Errand");
    // The reward of 1200 is written with a thousands separator.
    EXPECT_EQ(TextOf("Talk/RewardExp"), "Reward Exp: 1,200");
    EXPECT_TRUE(ShowsText("Collects Wood: 0/2"));
    EXPECT_THAT(Menus(), ElementsAre("Accept", "Decline"));

    Choose("Accept");
    ASSERT_EQ(player->Quests().Count(), 1);
    ASSERT_TRUE(IsShown("Talk"));
    // The accepted dialog of this node is the node itself, so the window stays on the same quest
    // and only its buttons change.
    EXPECT_THAT(Menus(), ElementsAre("Abandon"));
    // Two wood are what the task asks for. The open window must pick this up by itself: 0/2
    // becomes Complete, and Abandon gives way to Complete.
    Give(*player, "items/wood", 2);
    Step(4);
    EXPECT_EQ(TextOf("Talk/QuestTitle"), "Errand (Task Completed)");
    EXPECT_TRUE(ShowsText("Collects Wood: Complete"));
    EXPECT_THAT(Menus(), ElementsAre("Complete"));

    // Gold is read just before handing in, so the check rests on the reward of 7 alone and not on
    // what the character started with.
    const int32_t gold = player->Gold();
    Choose("Complete");
    EXPECT_TRUE(player->Quests()[0]->isComplete);
    EXPECT_EQ(player->Gold(), gold + 7);
    // The completed dialog is a plain one without a quest, so the quest part of the window must
    // disappear along with the old speech.
    EXPECT_EQ(TextOf("Talk/Speech"), "Warm at last.");
    EXPECT_FALSE(IsShown("Talk/Quest"));
}

TEST_F(NpcDialogs, MenusFollowTheCharacterAndFarewellClosesTheWindow) {
    TalkToMaren();
    EXPECT_THAT(Menus(), ElementsAre("Any work?", "Your wares", "A favour", "Take me home", "Forge", "Farewell"));
    // The level changes while the window is open and nobody talks to Maren again. The new button
    // must appear at its place in the graph, before Farewell, not at the end.
    player->SetLevel(2);
    Step(4);
    EXPECT_THAT(Menus(), ElementsAre("Any work?", "Your wares", "A favour", "Take me home", "Forge", "Veterans only",
                                     "Farewell"));
    Choose("Farewell");
    EXPECT_FALSE(IsShown("Talk"));
}

TEST_F(NpcDialogs, ADialogThatIsStillThinkingDrawsNoMenusUnderTheNextOne) {
    // The part after the # picks a node of the graph by its assetName. Setting the dialog directly
    // keeps the server's timing out of the test.
    window->SetData(Assets::Load<BaseNpcDialog>("dialogs/musing#musing"));
    window->Show();
    // One step is enough to start the condition but far too short for it to finish, so the next
    // dialog arrives while the first is still waiting.
    Step();
    window->SetData(Assets::Load<BaseNpcDialog>("dialogs/maren#greet"));
    // One and a half seconds outlast the condition's delay of one. The late answer has come in by
    // now, and if it were still drawn, "Slowly" would stand among the greeting's buttons.
    StepSeconds(1.5);
    EXPECT_EQ(TextOf("Talk/Speech"), "Well met.");
    EXPECT_THAT(Menus(), ElementsAre("Any work?", "Your wares", "A favour", "Take me home", "Forge", "Farewell"));
}

TEST_F(NpcDialogs, AServiceShowsWhatItCostsAgainstWhatThePlayerHas) {
    // Exactly the price of 5, the lowest amount that still counts as enough and is shown without
    // colour.
    player->SetGold(5);
    TalkToMaren();
    Choose("Take me home");
    ASSERT_TRUE(IsShown("Talk/Requirement"));
    EXPECT_EQ(TextOf("Talk/RequireGold"), "Gold: 5/5");
    EXPECT_THAT(Menus(), ElementsAre("Confirm", "Cancel"));
    player->SetGold(4);
    // One gold short turns the line red. The refresh is asked for directly, so the check does not
    // depend on when the window would next update.
    window->uiConfirmRequirement->ForceUpdate();
    EXPECT_EQ(TextOf("Talk/RequireGold"), "Gold: <color=red>4/5</color>");
    Choose("Cancel");
    // The cancel dialog of the service points back to the greeting, so Cancel returns to the talk
    // instead of closing the window.
    EXPECT_EQ(TextOf("Talk/Speech"), "Well met.");
    EXPECT_FALSE(IsShown("Talk/Requirement"));
}

TEST_F(NpcDialogs, ARecipeIsMadeWhenThePlayerConfirms) {
    TalkToMaren();
    Choose("Forge");
    ASSERT_TRUE(IsShown("Talk/Recipe"));
    EXPECT_EQ(Part<UICharacterItem>("Talk/Recipe/Made").GetItem(), Assets::Load<BaseItem>("items/sword"));
    EXPECT_THAT(Menus(), ElementsAre("Craft", "Cancel"));
    // The recipe needs two wood, so crafting must use up the whole gift: one sword is made and no
    // wood is left.
    Give(*player, "items/wood", 2);
    Step(4);
    Choose("Craft");
    EXPECT_EQ(CountNonEquipItems(*player, DataIdOf("items/sword")), 1);
    EXPECT_EQ(CountNonEquipItems(*player, DataIdOf("items/wood")), 0);
    // Crafting leads on to the greeting, which has no recipe to show.
    EXPECT_FALSE(IsShown("Talk/Recipe"));
}

TEST_F(NpcDialogs, AShopSellsOneAtOnceOrAsManyAsThePlayerAsks) {
    TalkToMaren();
    Choose("Your wares");
    ASSERT_TRUE(IsShown("Talk/Shop"));
    // A shop node offers goods instead of answers, so the row of menus is hidden as a whole and
    // not merely left empty.
    EXPECT_TRUE(Menus().empty());
    EXPECT_FALSE(IsShown("Talk/Menus"));
    EXPECT_TRUE(ShowsText("Gold: 15"));
    EXPECT_TRUE(ShowsText(Assets::Load<BaseItem>("items/sword")->Title()));
    // What costs no gold shows no gold price.
    EXPECT_FALSE(ShowsText("Gold: 0"));
    EXPECT_TRUE(ShowsText("Gold: 1,500"));
    EXPECT_FALSE(IsShown("Talk/Buy"));

    player->SetGold(100);
    const auto offers = Element("Talk/Offers/Items")->FindAllInChildren<UINpcSellItem>();
    // The offers follow the order of sellItems: sword, pebble, wood. The pointers are used again
    // after each purchase, so the test relies on the entries outliving a sale.
    ASSERT_EQ(offers.size(), 3u);
    Click(&offers[0]->Owner());
    ASSERT_TRUE(IsShown("Talk/Buy"));
    EXPECT_EQ(TextOf("Talk/BuyPrice"), "Gold: 15");
    Click("Talk/BuyButton");
    Step(4);
    EXPECT_EQ(CountNonEquipItems(*player, DataIdOf("items/sword")), 1);
    // The sword is bought without a question about the amount: 100 gold less 15 leaves 85.
    EXPECT_EQ(player->Gold(), 85);

    Click(&offers[1]->Owner());
    EXPECT_FALSE(IsShown("Talk/BuyPrice"));
    Click("Talk/BuyButton");
    // Pebbles can be bought several at a time, so the buy button opens the shared input dialog
    // first, and the purchase waits for its confirmation.
    UIInputDialog& amount = *UISceneGlobal::Singleton()->uiInputDialog;
    ASSERT_TRUE(amount.IsVisible());
    amount.SetInputFieldText("4");
    amount.OnClickConfirm();
    Step(4);
    EXPECT_EQ(CountNonEquipItems(*player, DataIdOf("items/pebble")), 4);

    // Closing the buy dialog lets go of the offer, and hiding the window does too.
    Click(&offers[2]->Owner());
    window->uiSellItemDialog->Hide();
    EXPECT_EQ(window->CacheSellItemSelectionManager().SelectedUI(), nullptr);
    // The offer is selected afresh, so that this time hiding the window is what has to clear it.
    Click(&offers[2]->Owner());
    window->Hide();
    EXPECT_EQ(window->CacheSellItemSelectionManager().SelectedUI(), nullptr);
}

TEST_F(NpcDialogs, TheQuestShowsItsRewardsAndThePlayerChoosesOne) {
    TalkToMaren();
    Choose("A favour");
    const auto rewards = Element("Talk/RewardItems")->FindAllInChildren<UICharacterItem>();
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards[0]->GetItem(), Assets::Load<BaseItem>("items/pebble"));
    // A reward on display lies in none of the player's inventories, so its view must not claim
    // one.
    EXPECT_EQ(rewards[0]->GetInventoryType(), InventoryType::Unknow);
    EXPECT_EQ(Element("Talk/ChoiceItems")->FindAllInChildren<UICharacterItem>().size(), 2u);
    EXPECT_FALSE(IsShown("Talk/ChanceRow"));

    // The favour has no tasks, so it can be completed as soon as it is accepted.
    Choose("Accept");
    Choose("Complete");
    // Completing does not finish a quest with selectable rewards. It raises the choice first, and
    // the quest is closed once a reward has been picked.
    ASSERT_TRUE(IsShown("Choice"));
    const auto choices = Element("Choice/Items")->FindAllInChildren<UICharacterItem>();
    ASSERT_GE(choices.size(), 2u);
    // The second choice is five wood. The counts below show that it was given and that the sword
    // was not.
    Click(&choices[1]->Owner());
    Click("Choice/ChooseReward");
    Step(4);
    EXPECT_FALSE(IsShown("Choice"));
    EXPECT_EQ(CountNonEquipItems(*player, DataIdOf("items/wood")), 5);
    EXPECT_EQ(CountNonEquipItems(*player, DataIdOf("items/sword")), 0);
    EXPECT_TRUE(player->Quests()[0]->isComplete);
}

} // namespace
} // namespace Orvane::Testing
