/*
 * Orders crafts through the HUD and checks them against the player's own queue. Order works on the
 * formula that is chosen in the list, so a test opens the window and picks an entry first. The
 * screen and the queue are compared only after Settle, when the request has been answered.
 */
#include "ui/character/CharacterScreenTest.h"
#include "world/crafting/PlayerCharacterCraftingComponent.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The player's own crafting queue in the HUD.
class Crafting : public CharacterScreenTest {
protected:
    Crafting() {
        // A duration of 30 keeps every order in the queue: the longer test steps only about 3.4
        // seconds in all.
        AddFiles({
            {"items/tonic.json", R"({"type": "JunkItem", "id": "tonic", "defaultTitle": "Tonic", "maxStack": 20})"},
            {"recipes/tonic.json", R"({"type": "ItemCraftFormula", "id": "tonic", "craftDuration": 30,
                "itemCraft": {"craftingItem": "items/tonic", "amount": 1}})"},
        });
        Start();
    }

    const SyncListCraftingQueueItem& Queue() const { return player->Crafting()->QueueItems(); }

    // The field is emptied first, as it may still hold the last amount and typing would add to it.
    void Order(std::string_view amount) {
        Click("FormulaAmount");
        Press(KeyCode::LeftControl, KeyCode::A);
        Press(KeyCode::Backspace);
        Type(std::string(amount));
        Click("Append");
        Settle();
    }
};

TEST_F(Crafting, NOpensTheQueueAndAnOrderGoesInWithTheAmountTyped) {
    Press(KeyCode::N);
    ASSERT_TRUE(IsShown("Crafting"));
    EXPECT_TRUE(IsShown("Queue/Empty"));
    Click(EntryOf("Formulas/Items", "Tonic"));
    EXPECT_EQ(TextOf("FormulaDuration"), "Duration: 30");

    Order("3");
    ASSERT_EQ(Queue().Count(), 1);
    EXPECT_EQ(Queue()[0].amount, 3);
    Order("not a number");
    ASSERT_EQ(Queue().Count(), 2);
    EXPECT_EQ(Queue()[1].amount, 1) << "what is not a whole number orders one";
    EXPECT_EQ(ShownEntries("Queue/Items"), 2);
}

TEST_F(Crafting, CancelActsOnTheChosenOrderThoughAnotherOfTheSameFormulaIsBeingMade) {
    Press(KeyCode::N);
    Click(EntryOf("Formulas/Items", "Tonic"));
    Order("3");
    Order("1");
    ASSERT_EQ(Queue().Count(), 2);

    // Both orders are for the same formula, so only their place and amount tell them apart.
    Click(Element("Queue/Items")->Children()[1]);
    EXPECT_EQ(TextOf("OrderAmount"), "Times: 1");
    StepSeconds(2.5); // The first order counts down, and each of its reports draws the list again.
    EXPECT_EQ(TextOf("OrderAmount"), "Times: 1") << "the second order is still the chosen one";
    Click("Cancel");
    Settle();
    ASSERT_EQ(Queue().Count(), 1);
    // The amounts 3 and 1 differ so that the one left over shows which order was cancelled.
    EXPECT_EQ(Queue()[0].amount, 3);
}

} // namespace
} // namespace Orvane::Testing
