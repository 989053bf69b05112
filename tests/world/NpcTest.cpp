/*
 * Tests conversations with NPCs as the server judges them: quests, menus, shop and paid services.
 * Talk opens a dialog and sends menu choices, a listener on the player's NPC component records the
 * dialog shown, and the tests compare its title, with "closed" for none. Buttons renders that
 * dialog into a recorder to see what the player would be offered, while Marks reads the sign over
 * an NPC's head. Choices are also sent that the dialog does not offer, since the server has to
 * refuse them by itself.
 */
#include "core/presentation/INpcDialogView.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/WorldTest.h"
#include "world/dialogs/NpcDialog.h"
#include "world/npc/NpcEntity.h"
#include "world/npc/NpcQuestIndicator.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"
#include "world/quests/BaseCustomQuestTask.h"
#include "world/quests/Quest.h"

namespace Orvane {
namespace {

using enum UITextKeys;
using testing::ElementsAre;

// Short names for the fixed buttons, which travel as the same kind of number as the entries of
// Menu and can therefore follow them in one list of choices.
constexpr uint8_t ACCEPT = NpcDialog::QUEST_ACCEPT_MENU_INDEX;
constexpr uint8_t COMPLETE = NpcDialog::QUEST_COMPLETE_MENU_INDEX;
constexpr uint8_t CONFIRM = NpcDialog::CONFIRM_MENU_INDEX;

/// Done at level 2.
class GrowUpTask : public BaseCustomQuestTask {
public:
    std::string GetTaskDescription(const IPlayerCharacterData&, int32_t) const override { return "Grow up"; }
    // Reports the level as the progress and 2 as the goal. The task is read from the character
    // each time and stores nothing, so raising the level is enough to finish it.
    QuestTaskProgress GetTaskProgress(const IPlayerCharacterData& character, const Quest&, int) const override {
        return {character.Level(), "", 2, character.Level() >= 2};
    }
};

/// Passes after a second's thought.
class SlowCondition : public BaseCustomNpcDialogCondition {
public:
    // The wait suspends the judging of a menu over many steps, which gives a test the time to send
    // another choice in between.
    Task<bool> IsPass(Ref<IPlayerCharacterData>) override {
        co_await Delay(1);
        co_return true;
    }
};

/// A client that asks the shop for what its own screen would never send.
class CheatingNpcAction : public PlayerCharacterNpcActionComponent {
public:
    // Sends the purchase directly, without going through CallServerBuyNpcItem, so that amounts
    // such as 0 and -2 reach the check behind it.
    void BuyUnchecked(int32_t index, int32_t amount) { _buyNpcItem(index, amount); }
};

/// Notes the buttons that it is given.
struct MenuRecorder : Engine::Referable, INpcDialogView {
    // Grows with each call of ShowMenus and is not cleared, so a recorder serves for one
    // rendering.
    std::vector<int32_t> buttons;

    void HideDialogParts() override {}
    void SwitchToDialog(NpcDialogType) override {}
    bool ShowQuest(const CharacterQuestPtr&, int) override { return true; }
    bool ShowCraftItem(const ItemCraft&) override { return true; }
    void ShowSellItems(std::span<const NpcSellItem>) override {}
    void ShowConfirmRequirement(const NpcDialogConfirmRequirement&) override {}
    // Hands the index back unchanged, so the fixed buttons, such as accept or decline, are
    // recorded under the numbers that the tests compare with.
    UINpcDialogMenuAction FixedMenuAction(NpcDialogType, int32_t index) const override { return {.menuIndex = index}; }
    void ShowMenus(std::span<const UINpcDialogMenuAction> actions) override {
        for (const UINpcDialogMenuAction& action : actions)
            buttons.push_back(action.menuIndex);
    }
};

/// The elder offers one quest and a few services. The scout only stands by, for tasks to send the player to.
class Npcs : public WorldTest {
protected:
    // The order must match the menus of the elder's greeting, because the value is sent as the
    // menu's index. VETERANS asks for level 9, and both it and SLOW lead to the "thanks" dialog.
    enum Menu : uint8_t { QUEST, SHOP, CRAFT, RESPAWN, WARP, VAULT, VETERANS, SLOW };

    // The text given is placed inside the quest's file beside a reward of 7 gold, so each test
    // describes just its tasks and extras. The custom types are registered first, because the
    // files refer to them by name.
    void Begin(std::string_view quest = R"("tasks": [])") {
        Engine::Types::Register<GrowUpTask, SlowCondition, CheatingNpcAction>();
        AddFiles({
            {"entities/hero.json", R"({"components": {
                "NetIdentity": {}, "CapsuleMover": {"center": [0, 1, 0]}, "CharacterModel2D": {},
                "CharacterControllerEntityMovement": {}, "CheatingNpcAction": {},
                "PlayerCharacterEntity": {"characterDatabases": ["classes/hero"]}}})"},
            {"quests/errand.json", fmt::format(R"({{"type": "Quest", "rewardGold": 7, {}}})", quest)},
            {"monsters/rat.json", R"({"type": "MonsterCharacter"})"},
            {"dialogs/news.json", R"({"type": "NpcDialog", "title": "news"})"},
            {"dialogs/idle.json", R"({"type": "NpcDialog", "title": "idle"})"},
            {"dialogs/elder.json", R"({"type": "NpcDialogGraph", "nodes": [
                {"type": "NpcDialog", "title": "hello", "menus": [
                    {"dialog": "#quest"}, {"dialog": "#shop"}, {"dialog": "#craft"}, {"dialog": "#respawn"},
                    {"dialog": "#warp"}, {"dialog": "#vault"},
                    {"dialog": "#thanks", "showConditions": [{"conditionType": "LevelMoreThanOrEqual", "level": 9}]},
                    {"dialog": "#thanks", "showConditions": [
                        {"conditionType": "CustomByAsset", "customConditionAsset": {"type": "SlowCondition"}}]}]},
                {"type": "NpcDialog", "assetName": "quest", "title": "quest", ".type": "Quest", "quest": "quests/errand",
                 "questCompletedDialog": "#thanks"},
                {"type": "NpcDialog", "assetName": "thanks", "title": "thanks"},
                {"type": "NpcDialog", "assetName": "shop", ".type": "Shop", "sellItems": [
                    {"item": "items/pebble", "sellPrice": 4}, {"item": "items/wood", "sellPrice": 1073741824}]},
                {"type": "NpcDialog", "assetName": "craft", ".type": "CraftItem", "craftDoneDialog": "#thanks",
                 "craftNotMeetRequirementsDialog": "dialogs/idle",
                 "itemCraft": {"craftingItem": "items/sword", "requireItems": [{"item": "items/wood", "amount": 2}]}},
                {"type": "NpcDialog", "assetName": "respawn", ".type": "SaveRespawnPoint", "saveRespawnMap": "maps/cave",
                 "confirmRequirement": {"gold": 5, "itemAmounts": [{"item": "items/wood", "amount": 1}]}},
                {"type": "NpcDialog", "assetName": "warp", ".type": "Warp", "warpMap": "maps/cave",
                 "warpPosition": [5, 0, 5], "confirmRequirement": {"gold": 3}},
                {"type": "NpcDialog", "assetName": "vault", ".type": "GuildStorage"}]})"},
            {"entities/elder.json", R"({"components": {"NetIdentity": {}, "NpcEntity": {"graph": "dialogs/elder"}}})"},
            {"entities/scout.json",
             R"({"components": {"NetIdentity": {}, "NpcEntity": {"startDialog": "dialogs/idle"}}})"},
            {"marks.json", R"({"children": [{"name": "done"}, {"name": "busy"}, {"name": "new"}], "components": {
                "NpcQuestIndicator": {"haveTasksDoneQuestsIndicator": "@done", "haveInProgressQuestsIndicator": "@busy",
                                      "haveNewQuestsIndicator": "@new"}}})"},
        });
        Start(R"(, "npcQuestIndicator": "marks")");
        elder = Put<NpcEntity>("entities/elder");
        scout = Put<NpcEntity>("entities/scout", {-1, 0, 0});
        // The component has to exist before it can be listened to, so this follows Start. A null
        // dialog means that the conversation has closed.
        Actions().onShowNpcDialog.Add([this](BaseNpcDialog* dialog) { shown = dialog; });
    }

    PlayerCharacterNpcActionComponent& Actions() const { return *player->NpcAction(); }

    /// Opens a conversation, makes the choices, and returns the title of the dialog that is then shown.
    std::string Talk(NpcEntity* npc, std::initializer_list<uint8_t> choices = {}) {
        // Activating the NPC starts again from its first dialog, so the choices are counted from
        // there whatever was open before.
        npc->OnActivate();
        for (const uint8_t choice : choices)
            Actions().CallServerSelectNpcDialogMenu(choice);
        return Shown();
    }

    std::string Shown() const { return shown ? shown->Title() : "closed"; }

    std::vector<int32_t> Buttons() const {
        MenuRecorder view;
        // Rendering is a task that may have to wait, for instance for the slow condition. It is
        // kept and stepped to its end before the buttons are read, as the view must be complete
        // and still alive by then.
        const Task<> rendering = shown->RenderUI(&view);
        EXPECT_TRUE(StepUntil([&] { return !rendering.IsRunning(); }));
        return view.buttons;
    }

    static std::string Marks(const NpcEntity* npc) {
        // Gives the indicator time to follow the latest change before its marks are read.
        Step(2);
        std::string names;
        // Joins the names of all marks that are lit, so an empty text means none, and two lit at
        // once would show up as an unexpected word.
        for (const SceneObject* mark : npc->FindInChildren<NpcQuestIndicator>()->Owner().Children())
            names += mark->IsActiveSelf() ? mark->Name() : "";
        return names;
    }

    // The first quest of the player, so a quest must have been accepted before this is called.
    CharacterQuest& Entry() const { return *player->Quests().Elements().at(0); }

    NpcEntity* elder = nullptr;
    NpcEntity* scout = nullptr;
    BaseNpcDialog* shown = nullptr;
};

TEST_F(Npcs, AQuestIsHandedInOnlyWhenEveryKindOfTaskIsDone) {
    Begin(R"("rewardItems": [{"item": "items/sword", "amount": 1}], "tasks": [
        {"taskType": "KillMonster", "monsterCharacterAmount": {"monster": "monsters/rat", "amount": 2}},
        {"taskType": "TalkToNpc", "npcEntity": "entities/scout", "talkToNpcDialog": "dialogs/news"},
        {"taskType": "Custom", "customQuestTask": {"type": "GrowUpTask"}},
        {"taskType": "CollectItem", "itemAmount": {"item": "items/wood", "amount": 3}}])");
    EXPECT_EQ(Marks(elder), "new");
    // The scout has no news to tell before the quest is taken, and falls back on its own dialog.
    EXPECT_EQ(Talk(scout), "idle");
    Talk(elder, {QUEST});
    EXPECT_THAT(Buttons(), ElementsAre(ACCEPT, NpcDialog::QUEST_DECLINE_MENU_INDEX));
    Talk(elder, {QUEST, ACCEPT});
    EXPECT_EQ(Marks(scout), "busy");

    // One step for each kind of task. Collecting comes last, since handing in is tried before
    // every step and must still fail with three of the four done.
    const std::function<void()> tasks[] = {
        [&] { Entry().AddKillMonster(DataIdOf("monsters/rat"), 2); },
        [&] { EXPECT_EQ(Talk(scout), "news"); },
        [&] { player->SetLevel(2); },
        [&] { Give(*player, "items/wood", 4); },
    };
    for (const auto& doTask : tasks) {
        EXPECT_EQ(Marks(elder), "busy");
        EXPECT_EQ(Talk(elder, {QUEST, COMPLETE}), "closed");
        doTask();
    }
    // The news is told once: with that task done, the scout returns to its usual dialog and loses
    // its mark.
    EXPECT_EQ(Talk(scout), "idle");
    EXPECT_EQ(Marks(scout), "");
    EXPECT_EQ(Marks(elder), "done");

    EXPECT_EQ(Talk(elder, {QUEST, COMPLETE}), "thanks");
    // Of the 4 wood given, the task takes 3 and leaves 1. The sword and the 7 gold are the
    // rewards.
    EXPECT_EQ(std::tuple(Owned("items/wood"), Owned("items/sword"), player->Gold()), std::tuple(1, 1, 7));
    EXPECT_EQ(Marks(elder), "");
    // The quest cannot be repeated, so the elder has nothing more to show for it.
    EXPECT_EQ(Talk(elder, {QUEST}), "closed");
}

TEST_F(Npcs, AQuestThatEndsElsewhereCannotBeHandedInToItsGiver) {
    Begin(R"("tasks": [{"taskType": "TalkToNpc", "npcEntity": "entities/scout", "talkToNpcDialog": "dialogs/news",
                        "completeAfterTalked": true}])");
    Talk(elder, {QUEST, ACCEPT});
    Talk(elder, {QUEST});
    // The elder offers just the way out, since the talk with the scout is what ends this quest.
    // The complete button is sent all the same, and the quest must stay open.
    EXPECT_THAT(Buttons(), ElementsAre(NpcDialog::QUEST_ABANDON_MENU_INDEX));
    Talk(elder, {QUEST, COMPLETE});
    EXPECT_FALSE(Entry().isComplete);

    EXPECT_EQ(Marks(scout), "done");
    // Talking to the scout both does the task and completes the quest, which also clears the list
    // of completed tasks.
    EXPECT_EQ(Talk(scout), "news");
    EXPECT_TRUE(Entry().isComplete);
    EXPECT_TRUE(Entry().completedTasks.empty());
}

TEST_F(Npcs, AChoiceOfRewardCompletesTheQuestOnceThoughTheDialogHasClosed) {
    Begin(
        R"("canRepeat": true, "tasks": [{"taskType": "CollectItem", "itemAmount": {"item": "items/wood", "amount": 1}}],
             "selectableRewardItems": [{"item": "items/sword", "amount": 1}, {"item": "items/pebble", "amount": 5}])");
    const Quest* offered = nullptr;
    Actions().onShowQuestRewardItemSelection.Add([&](Quest* quest) { offered = quest; });
    // One wood more than the quest needs, so that a second reward would not be held back merely by
    // a lack of wood.
    Give(*player, "items/wood", 2);
    Talk(elder, {QUEST, ACCEPT});
    // With a reward to choose, the complete button pays nothing yet. It closes the dialog and asks
    // the player to select.
    EXPECT_EQ(Talk(elder, {QUEST, COMPLETE}), "closed");
    EXPECT_EQ(offered, Entry().GetQuest());
    EXPECT_EQ(player->Gold(), 0);

    // The selection must still count after the dialog is hidden. Choice 1 gives the 5 pebbles and
    // the gold, and the later choice 0 must add neither a sword nor another 7 gold.
    Actions().CallServerHideNpcDialog();
    Actions().CallServerSelectQuestRewardItem(1);
    EXPECT_EQ(Shown(), "thanks");
    Actions().CallServerSelectQuestRewardItem(0);
    EXPECT_EQ(std::tuple(Owned("items/pebble"), Owned("items/sword"), player->Gold()), std::tuple(5, 0, 7));
    EXPECT_EQ(Marks(elder), "new");
}

TEST_F(Npcs, MenusObeyTheirConditionsOnBothSides) {
    Begin();
    Talk(elder);
    // VETERANS is missing at level 1, while SLOW is listed once its condition has passed.
    EXPECT_THAT(Buttons(), ElementsAre(QUEST, SHOP, CRAFT, RESPAWN, WARP, VAULT, SLOW));
    // A hidden menu is refused by the server as well, and closes the conversation. An index beyond
    // the list, such as 200, leaves the greeting open.
    EXPECT_EQ(Talk(elder, {VETERANS}), "closed");
    EXPECT_EQ(Talk(elder, {200}), "hello");

    // The second choice comes while the first is still being judged.
    EXPECT_EQ(Talk(elder, {SLOW, QUEST}), "hello");
    StepSeconds(1.1);
    EXPECT_EQ(Shown(), "thanks");
}

TEST_F(Npcs, AShopSellsOnlyWhatIsAskedForProperlyAndPaid) {
    Begin();
    player->SetGold(10);
    Talk(elder);
    // The greeting is open and not the shop, so even the index of a real ware is invalid.
    Actions().CallServerBuyNpcItem(0, 1);
    EXPECT_EQ(Message(), UI_ERROR_INVALID_ITEM_INDEX);

    Talk(elder, {SHOP});
    // With 10 gold, 3 pebbles at 4 each would cost 12. The two rows of invalid data have prices
    // too large for 32 bits: the wood costs 2^30, and four of them make 2^32, which would wrap
    // round to 0 and look affordable.
    const std::tuple<int, int, UITextKeys> refusals[] = {
        {-1, 1, UI_ERROR_INVALID_ITEM_INDEX},  {2, 1, UI_ERROR_INVALID_ITEM_INDEX}, {0, 3, UI_ERROR_NOT_ENOUGH_GOLD},
        {0, INT32_MAX, UI_ERROR_INVALID_DATA}, {1, 4, UI_ERROR_INVALID_DATA},
    };
    for (const auto& [index, amount, refusal] : refusals) {
        Actions().CallServerBuyNpcItem(index, amount);
        EXPECT_EQ(Message(), refusal) << index << " x " << amount;
    }
    // A negative amount would make a negative price, -2 x 4 = -8, so it has to be refused before
    // the gold is counted.
    for (const int32_t amount : {0, -2}) {
        dynamic_cast<CheatingNpcAction&>(Actions()).BuyUnchecked(0, amount);
        EXPECT_EQ(Message(), UI_ERROR_INVALID_DATA) << amount;
    }
    // Two pebbles cost 8 of the 10 gold. The remaining 2 also show that none of the refused
    // attempts took a payment.
    Actions().CallServerBuyNpcItem(0, 2);
    EXPECT_EQ(std::tuple(Owned("items/pebble"), Owned("items/wood"), player->Gold()), std::tuple(2, 0, 2));
}

TEST_F(Npcs, AConversationNeedsTheNpcNearby) {
    Begin();
    player->SetGold(10);
    Talk(elder, {SHOP});
    // The shop was opened nearby, so the distance has to be judged again at the purchase and not
    // just when the conversation starts.
    Move(*player, {20, 0, 0});
    EXPECT_EQ(Actions().AccessingNpcShopDialog(), nullptr);
    Actions().CallServerBuyNpcItem(0, 1);
    EXPECT_EQ(Message(), UI_ERROR_CHARACTER_IS_TOO_FAR);
    EXPECT_EQ(Talk(elder), "closed");
    EXPECT_EQ(Message(), UI_ERROR_CHARACTER_IS_TOO_FAR);
    EXPECT_EQ(player->Gold(), 10);
}

TEST_F(Npcs, ServicesTakeTheirWholePriceOrNothing) {
    Begin();
    player->SetGold(8);
    // Crafting needs 2 wood and the player has none, which leads to the dialog for unmet
    // requirements.
    EXPECT_EQ(Talk(elder, {CRAFT, CONFIRM}), "idle");
    // The 8 gold would cover the price of 5, but the 1 wood is missing. The gold must not be taken
    // before the items are known to be there.
    Talk(elder, {RESPAWN, CONFIRM});
    EXPECT_EQ(Message(), UI_ERROR_NOT_ENOUGH_ITEMS);
    EXPECT_EQ(player->Gold(), 8);
    Talk(elder, {VAULT, CONFIRM});
    EXPECT_EQ(Message(), UI_ERROR_CANNOT_ACCESS_STORAGE);

    // Three wood are just enough: 2 for the sword and 1 for the respawn point, which also takes 5
    // of the 8 gold and leaves 3 for the warp.
    Give(*player, "items/wood", 3);
    EXPECT_EQ(Talk(elder, {CRAFT, CONFIRM}), "thanks");
    Talk(elder, {RESPAWN, CONFIRM});
    EXPECT_EQ(player->RespawnMapName(), "cave");
    EXPECT_EQ(std::tuple(Owned("items/wood"), Owned("items/sword"), player->Gold()), std::tuple(0, 1, 3));

    Talk(elder, {WARP, CONFIRM});
    ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "cave"; }));
    // The warp changes the scene, so the player has to be waited for before its gold and position
    // are read.
    AwaitPlayer();
    EXPECT_EQ(player->Gold(), 0);
    EXPECT_NEAR(player->Owner().Position().x, 5, 0.1f);
}

} // namespace
} // namespace Orvane
