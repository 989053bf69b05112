/*
 * Checks that the quest log, the tracker and its news follow the character's quest list, and that
 * the filter picks the right records. The tests change the list or the bag directly, with no NPC
 * involved, step the game, and then read the labels on show. The log keeps a selected quest while
 * it is open, the tracker filters the same list, and the news reports changes after a quiet start,
 * so the order of changes and waits matters.
 */
#include "gamedata/items/BaseItem.h"
#include "records/rules/CharacterDataExtensions.h"
#include "support/GameUiTest.h"
#include "ui/social/quests/UICharacterQuests.h"
#include "ui/social/quests/UIQuestNotificationManager.h"
#include "world/quests/Quest.h"

namespace Orvane::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;

/// Two quests of wood and pebbles, the quest log and the tracker with its news, as the HUD holds them.
class QuestLog : public GameUiTest {
protected:
    // Errand needs two wood, which leaves room for a half-done state, while chores are done with a
    // single pebble.
    QuestLog() {
        AddFiles({
            {"items/wood.json", R"({"type": "JunkItem", "defaultTitle": "Wood", "maxStack": 99})"},
            {"quests/errand.json", R"({"type": "Quest", "defaultTitle": "Errand",
                "tasks": [{"taskType": "CollectItem", "itemAmount": {"item": "items/wood", "amount": 2}}]})"},
            {"quests/chores.json", R"({"type": "Quest", "defaultTitle": "Chores",
                "tasks": [{"taskType": "CollectItem", "itemAmount": {"item": "items/pebble", "amount": 1}}]})"},
        });
        StartGame();
        Spawn(R"({"template": "ui/screen", "children": [
            {"name": "Log", "template": "ui/social/quests/log"}, {"name": "Tracker", "template": "ui/social/quests/tracker"}]})");
        log = &Part<UICharacterQuests>("Log");
    }

    // Puts a fresh record at the end of the character's list, so the order of the calls is the
    // order in the log. The steps let the windows take up the change.
    void Take(std::string_view quest) {
        player->Quests().Add(CharacterQuest::Create(*Assets::Load<Quest>(quest)));
        Step(3);
    }

    // Gathers the visible labels in tree order, so a test can check the order of lines as well as
    // their text. Hidden labels are skipped, since they may still hold old text.
    static std::vector<std::string> Lines(std::string_view path) {
        std::vector<std::string> lines;
        for (const Label* label : Element(path)->FindAllInChildren<Label>()) {
            if (label->Owner().IsActive())
                lines.push_back(label->GetText());
        }
        return lines;
    }

    Ref<UICharacterQuests> log;
};

TEST_F(QuestLog, TheLogListsTheQuestsAndOpensTheFirst) {
    log->Show();
    // With no quests the log shows its empty notice and no detail. The first quest taken must then
    // be opened without a click.
    Step(2);
    EXPECT_TRUE(IsShown("Log/Empty"));
    EXPECT_FALSE(IsShown("Log/Detail"));

    Take("quests/errand");
    Take("quests/chores");
    EXPECT_FALSE(IsShown("Log/Empty"));
    ASSERT_TRUE(IsShown("Log/Detail"));
    EXPECT_EQ(TextOf("Log/Detail/QuestTitle"), "Errand (Ongoing)");
    EXPECT_TRUE(ShowsText("Collects Wood: 0/2"));

    const auto entries = Element("Log/Items")->FindAllInChildren<UICharacterQuest>();
    // The entry at index 1 is clicked next, so the test stops here if the list is too short.
    ASSERT_GE(entries.size(), 2u);
    Click(&entries[1]->Owner());
    EXPECT_EQ(TextOf("Log/Detail/QuestTitle"), "Chores (Ongoing)");

    // The one that is open stays open when the list changes.
    Give(*player, "items/wood", 2);
    Step(4);
    // The wood finished the other quest, and the list was refreshed for it, but the player's
    // choice must survive that.
    EXPECT_EQ(TextOf("Log/Detail/QuestTitle"), "Chores (Ongoing)");
    log->Hide();
    log->Show();
    Step(2);
    // Closing lets go of the choice, so the first quest is open again, now with its tasks done.
    EXPECT_TRUE(entries[0]->questTasksCompleteStatusObjects.at(0)->IsActive());
    EXPECT_EQ(TextOf("Log/Detail/QuestTitle"), "Errand (Task Completed)");
}

TEST_F(QuestLog, TheTrackerShowsTheTrackedQuestsOrElseAllThatAreUnderWay) {
    Take("quests/errand");
    Take("quests/chores");
    Step(4);
    // Each quest also brings lines for its tasks, so the titles are only asked to be among the
    // lines. With nothing tracked, both quests are shown.
    EXPECT_THAT(Lines("Tracker/Tracked"), IsSupersetOf({"Errand (Ongoing)", "Chores (Ongoing)"}));

    log->Show();
    Step(2);
    // The button acts on the quest open in the detail, which is the first one, as nothing else was
    // chosen.
    Click("Log/Detail/Track");
    Step(4);
    EXPECT_TRUE(player->Quests()[0]->isTracking);
    // Once one quest is tracked the fallback to all no longer applies, so the match is exact:
    // Chores must be gone.
    EXPECT_THAT(Lines("Tracker/Tracked"), ElementsAre("Errand (Ongoing)", "Collects Wood: 0/2"));

    // A quest that is done leaves the tracker.
    player->Quests().Set(0, [&] {
        // The change is made on a clone that then replaces the entry through Set, so the list
        // learns of it. The stored record is not edited in place.
        CharacterQuestPtr done = player->Quests()[0]->Clone();
        done->isComplete = true;
        return done;
    }());
    Step(4);
    EXPECT_THAT(Lines("Tracker/Tracked"), Not(Contains("Errand (Ongoing)")));
}

TEST_F(QuestLog, TheNewsTellsOfQuestsAndTheirProgressButNotAtFirst) {
    Take("quests/chores");
    EXPECT_TRUE(Lines("Tracker/News").empty());
    // Quests found at the start are not news. The wait takes the tracker past that quiet time, and
    // the next quest is announced.
    StepSeconds(1.1);
    Take("quests/errand");
    EXPECT_THAT(Lines("Tracker/News"), ElementsAre("Errand (Ongoing)"));
    Give(*player, "items/wood", 1);
    Step(4);
    EXPECT_THAT(Lines("Tracker/News"), ElementsAre("Errand (Ongoing)", "Collects Wood: 1/2"));
    Give(*player, "items/wood", 1);
    Step(4);
    // The second wood brings the count to 2/2, which is worded as Complete. Only the newest line
    // is compared, whatever earlier lines are still up.
    EXPECT_EQ(Lines("Tracker/News").back(), "Collects Wood: Complete");
}

TEST_F(QuestLog, TheNewsFollowsTheListByPositionAndListensOnce) {
    Take("quests/chores");
    StepSeconds(1.1);
    // The title is read from the item, so the expected line holds whatever the pebble is called.
    const std::string pebbles = "Collects " + Assets::Load<BaseItem>("items/pebble")->Title() + ": Complete";
    Give(*player, "items/pebble", 1);
    Step(4);
    EXPECT_THAT(Lines("Tracker/News"), ElementsAre(pebbles));
    // Activated again, as when the HUD is shown anew: one message still, not two.
    Part<UIQuestNotificationManager>("Tracker").Setup();
    // Inserting at the front moves the chores from index 0 to 1. News that compared the old and
    // new lists wrongly would report them again, and a second listener would print the errand
    // twice.
    player->Quests().Insert(0, CharacterQuest::Create(*Assets::Load<Quest>("quests/errand")));
    Step(3);
    EXPECT_THAT(Lines("Tracker/News"), ElementsAre(pebbles, "Errand (Ongoing)"));
    // The chores moved down by one, and are not told again.
    Give(*player, "items/wood", 1);
    Step(4);
    EXPECT_THAT(Lines("Tracker/News"), ElementsAre(pebbles, "Errand (Ongoing)", "Collects Wood: 1/2"));
}

TEST_F(QuestLog, TheFilterKeepsKnownQuestsInTheCharactersOrder) {
    // Builds a record with the two flags that the filter looks at.
    const auto record = [](std::string_view quest, bool tracking, bool complete) {
        CharacterQuestPtr entry = CharacterQuest::Create(*Assets::Load<Quest>(quest));
        entry->isTracking = tracking;
        entry->isComplete = complete;
        return entry;
    };
    // The third record has an id that belongs to no known quest, so it is dropped in every case:
    // the first case counts 2, not 3.
    const std::vector<CharacterQuestPtr> untracked{record("quests/errand", false, false),
                                                   record("quests/chores", false, true), CharacterQuest::Create(12345)};
    // With nothing tracked, asking for tracked quests alone gives 0. Allowing the fallback gives
    // 2, and hiding complete ones as well leaves 1, since the chores are done.
    const struct {
        bool onlyTracking, allWhenNone, hideComplete;
        size_t count;
    } cases[] = {
        {false, false, false, 2}, {false, false, true, 1}, {true, false, false, 0},
        {true, true, false, 2},   {true, true, true, 1},
    };
    for (const auto& [onlyTracking, allWhenNone, hideComplete, count] : cases) {
        // Names the failing case by its flags, as the cases share one assertion.
        SCOPED_TRACE(testing::Message() << onlyTracking << allWhenNone << hideComplete);
        EXPECT_EQ(UICharacterQuestsUtils::GetFilteredList(untracked, onlyTracking, allWhenNone, hideComplete).size(),
                  count);
    }
    const std::vector<CharacterQuestPtr> oneTracked{record("quests/errand", false, false),
                                                    record("quests/chores", true, false)};
    // Here one quest is tracked, so the fallback stays out of play and the chores come first
    // although they are second in the list.
    EXPECT_EQ(UICharacterQuestsUtils::GetFilteredList(oneTracked, true, true, false).front()->dataId,
              DataIdOf("quests/chores"));
}

} // namespace
} // namespace Orvane::Testing
