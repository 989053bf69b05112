/*
 * Tests a pooled list together with the selection manager that sits on the same element. The
 * fixture registers a small entry and manager type for strings, fills the list through the
 * manager's Rebuild and logs the selection events as text. Real clicks go from a row's button to
 * its entry and on to the manager, so the log shows both what was raised and what was marked at
 * that moment. A test that changes the selection mode does so before it fills the list.
 */
#include "core/localization/LanguageManager.h"
#include "support/UiTest.h"
#include "ui/shell/lists/UISelectionManager.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane::Testing {
namespace {

using ::testing::ElementsAre;

class WordEntry : public UISelectionEntry<std::string> {
public:
    int redraws = 0;

protected:
    void UpdateData() override {
        // The word is both key and fallback, so one without a translation shows itself. Hidden
        // children are included because entries can be filled while their list is inactive.
        SetText(FindInChildren<TextWrapper>(Inactive::Include), LanguageManager::GetText(Data(), Data()));
    }
    void UpdateUI() override { ++redraws; }
};

// Adds nothing to its base, but gives this instance of the template a class name that the JSON can
// use.
class WordManager : public UISelectionManagerOf<std::string, WordEntry> {};

class Lists : public UiTest {
protected:
    Lists() {
        // The types must be registered before Show, as the JSON below creates both by name.
        Engine::Types::Register<WordEntry, WordManager>();
        AddFiles(
            {{"word.json", R"({"name": "Word", "template": "ui/list-row", "with": {"onClick": ["@/.OnClickSelect"]},
            "components": {"WordEntry": {"objectSelected": "@Selected"},
                "UISelectionEntryGraphicColors": {"settings": [{"graphic": "@Title", "defaultColor": "#ffffff", "selectedColor": "#ff0000"}]}}})"}});
        Show(R"({"name": "List", "template": "ui/scroll-list", "slots": {"items": [{"name": "Sample"}]},
                 "components": {"UIList": {"uiPrefab": "word", "uiContainer": "@Items"}, "WordManager": {}}})");
        list = &Part<UIList>("List");
        manager = &Part<WordManager>("List");
        // Three of the four handlers log the marked entries and not the one passed in, which
        // reveals whether an event comes before or after the marks change.
        manager->eventOnSelect.Add([this](WordEntry* entry) { events.push_back("select " + Marked()); });
        manager->eventOnDataSelected.Add([this](const std::string& word) { events.push_back("selected " + Marked()); });
        manager->eventOnDeselect.Add([this](WordEntry* entry) { events.push_back("deselect " + Marked()); });
        manager->eventOnDataDeselected.Add([this](const std::string& word) { events.push_back("deselected " + word); });
    }

    void Fill(std::vector<std::string> words) {
        // std::identity makes the word itself the key by which a rebuilt list finds its earlier
        // selection again.
        manager->Rebuild(
            *list, words, [](int, const std::string& word, WordEntry& entry) { entry.SetData(word); }, std::identity());
    }

    std::string Marked() const {
        std::string words;
        for (const WordEntry* entry : manager->GetSelectedUIs())
            words += entry->Data();
        return words;
    }

    void ClickEntry(int index) { Click(&manager->Get(index)->Owner()); }

    UIList* list = nullptr;
    WordManager* manager = nullptr;
    std::vector<std::string> events;
};

TEST_F(Lists, EntriesArePooledBehindTheHiddenSamples) {
    Fill({"a", "b", "c"});
    // The sample is child 0 and the entries follow it. Filling with a single word must leave the
    // same four children: the first entry is reused for "x" and the other two are kept but hidden.
    const std::vector<SceneObject*> children = Element("Items")->Children();
    Fill({"x"});
    EXPECT_EQ(Element("Items")->Children(), children);
    EXPECT_EQ(Element("Items")->FindAllInChildren<WordEntry>().size(), 1u);
    EXPECT_EQ(children[1]->GetComponent<WordEntry>()->Data(), "x");
    EXPECT_FALSE(IsShown("Sample"));
    list->HideAll();
    EXPECT_FALSE(IsShown("Word"));
    // Hiding the entries leaves the records in place, so the count and the data still answer.
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_THAT(list->List<std::string>(), ElementsAre("x"));
}

TEST_F(Lists, WithoutATemplateTheCallbacksStillRun) {
    list->uiPrefab = nullptr;
    std::string calls;
    list->onGenerateEntry.Add(
        [&](int, const std::any& record, SceneObject*) { calls += std::to_string(std::any_cast<int>(record)); });
    // Each record reaches the listener first and then this callback, which gets a null entry
    // because there is no prefab. For 7 and 8 that gives "7-" and "8-".
    list->Generate(std::vector{7, 8}, [&](int, int, SceneObject* entry) { calls += entry ? "+" : "-"; });
    EXPECT_EQ(calls, "7-8-");
}

TEST_F(Lists, SingleSelectionMovesSilentlyAndAnotherClickDeselects) {
    Fill({"a", "b"});
    ClickEntry(0);
    ClickEntry(1);
    EXPECT_TRUE(manager->Get(1)->objectSelected->IsActive());
    EXPECT_EQ(manager->Get(1)->FindInChildren<Label>()->GetColor(), Color::RED);
    EXPECT_EQ(manager->Get(0)->FindInChildren<Label>()->GetColor(), Color::WHITE);
    ClickEntry(1);
    // Index 5 is out of range, and the next call finds nothing selected; neither may add an event.
    manager->Select(5);
    manager->DeselectSelectedUI();
    // "select ab" shows that the new entry is marked while the old one still is, and "selected b"
    // that the old mark has gone by then. No deselect event is raised for "a"; that takes a second
    // click on the selected entry.
    EXPECT_THAT(events, ElementsAre("select a", "selected a", "select ab", "selected b", "deselect b", "deselected b"));
}

TEST_F(Lists, ToggleModeAlwaysHasASelectionEvenWhenFilledWhileHidden) {
    manager->selectionMode = UISelectionMode::Toggle;
    // The list is filled while inactive, so the first entry has to be selected at the latest when
    // it is shown again.
    Element("List")->SetActive(false);
    Fill({"a", "b"});
    Element("List")->SetActive(true);
    EXPECT_EQ(Marked(), "a");
    events.clear();
    ClickEntry(0);
    EXPECT_THAT(events, ElementsAre());
}

TEST_F(Lists, MultipleSelectionKeepsTheOthers) {
    manager->selectionMode = UISelectionMode::SelectMultiple;
    Fill({"a", "b", "c"});
    // The second click on 0 takes "a" out again, which leaves "bc". SelectedUI stays null in this
    // mode even with entries marked.
    for (const int index : {0, 1, 2, 0})
        ClickEntry(index);
    EXPECT_EQ(Marked(), "bc");
    EXPECT_EQ(manager->SelectedUI(), nullptr);
    events.clear();
    manager->DeselectAll();
    EXPECT_EQ(Marked(), "");
    EXPECT_THAT(events, ElementsAre());
}

TEST_F(Lists, ARebuiltListSelectsTheSameRecordWhereverItIs) {
    Fill({"a", "b"});
    ClickEntry(1);
    // "b" moves from index 1 to 0 and stays selected, since the key is matched and not the
    // position. Once its record is gone, so is the selection.
    Fill({"b", "c"});
    EXPECT_EQ(manager->IndexOf(manager->SelectedUI()), 0);
    Fill({"c"});
    EXPECT_EQ(manager->SelectedUI(), nullptr);
}

TEST_F(Lists, AnEntryRedrawsOnItsPeriodAndIgnoresARecordOfAnotherType) {
    Fill({"a"});
    WordEntry& entry = *manager->Get(0);
    Step();
    // Drops the redraws that came with filling, so that the count covers the timed ones alone.
    entry.redraws = 0;
    StepSeconds(1.1);
    Step(1, 5);
    EXPECT_EQ(entry.redraws, 3);
    IUISelectionEntry& untyped = entry;
    untyped.SetData(42);
    EXPECT_EQ(entry.Data(), "a");
    // Wrapped in std::string because a bare literal is a pointer to characters, which is another
    // type than the entry's.
    untyped.SetData(std::string("b"));
    EXPECT_TRUE(ShowsText("b"));
}

TEST_F(Lists, SwitchingLanguageRewritesEntriesAndFixedLabels) {
    // Only French has a value for "cat". In English the row falls back to its word, "cat", the
    // keyed label to its text, "Cat", and the listed one to "Level", so the three joined strings
    // differ in each part.
    Spawn(R"({"components": {"LanguageManager": {"languageList": [{"type": "Language", "languageKey": "ENG"},
        {"type": "Language", "languageKey": "FRA", "dataList": [{"key": "cat", "value": "chat"}]}]}}})");
    Show(R"({"components": {"Column": {}, "ToggleGroup": {}}, "children": [
        {"name": "$row", "repeat": ["ENG", "FRA"], "template": "ui/checkbox", "components": {"OnToggleChangeLanguage": {"languageKey": "$row"}}},
        {"name": "Keyed", "template": "ui/text", "with": {"text": "Cat", "key": "cat"}},
        {"name": "Listed", "template": "ui/text", "components": {"TextSetterByLocaleKey": {"textWrapper": "@.", "defaultText": "Level",
            "localeKeySetting": "UI_FORMAT_LEVEL", "textByLanguageKeys": [{"key": "FRA", "value": "Niveau"}]}}}]})");
    Fill({"cat"});
    EXPECT_TRUE(Part<Toggle>("ENG").IsOn());
    EXPECT_EQ(TextOf("Listed"), "Level");
    Click("FRA");
    EXPECT_EQ(TextOf("Word/Title") + TextOf("Keyed") + TextOf("Listed"), "chatchatNiveau");
    Click("ENG");
    EXPECT_EQ(TextOf("Word/Title") + TextOf("Keyed") + TextOf("Listed"), "catCatLevel");
}

} // namespace

} // namespace Orvane::Testing
