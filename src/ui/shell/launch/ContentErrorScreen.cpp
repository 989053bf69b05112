/*
 * Builds an error screen from two JSON assets held in the code and lists content problems on it.
 * Show gets the screen from Open, which reuses the one among the world's roots or loads and wires
 * a new one. Parse then splits each new line into file, path and reason for an entry of its own,
 * until the list is full and further lines are only counted. What has been received is kept in
 * shownProblems, which both the count and Shown rely on.
 */
#include "ui/shell/launch/ContentErrorScreen.h"

#include "engine/scene/Application.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/events/EventSystem.h"
#include "engine/widgets/events/InputModule.h"
#include "engine/widgets/graphics/Label.h"

namespace Orvane {
namespace {

constexpr std::string_view SCREEN_ASSET = "orvane-built-in/content-errors";
constexpr std::string_view ENTRY_ASSET = "orvane-built-in/content-error";
constexpr std::string_view SCREEN_NAME = "ContentErrors";
/// More would run off the screen; the log has them all.
constexpr int MOST_SHOWN = 8;

// Only engine types and no other file, in the look of the starter game.
constexpr std::string_view SCREEN_JSON = R"({
    "components": {"Canvas": {"sortOrder": 30000}, "CanvasScaler": {}},
    "children": [
        {"name": "Veil", "components": {"UiRect": "Fill", "Box": {"fill": ["#161925", "#07080d"]}}},
        {
            "name": "Window",
            "components": {
                "UiRect": {"anchor": "Center", "width": 1040},
                "Box": {"fill": ["#262b3bfa", "#151722fa"], "radius": 6, "border": 2, "borderColor": ["#d2b068", "#6f5428"],
                        "shadow": 18, "shadowColor": "#00000090"},
                "Column": {"spacing": 12, "padding": [30, 26], "stretch": true}
            },
            "children": [
                {"name": "Title", "components": {"UiRect": {}, "Label": {"font": "Vollkorn-Bold", "size": 28, "color": "#f7e2ab",
                    "text": "The game cannot start: its content has errors"}}},
                {"name": "Advice", "components": {"UiRect": {}, "Label": {"size": 15, "color": "#a9a28f", "overflow": "Wrap",
                    "text": "Each error below names the file, the place inside it and what is wrong. Mend them and start the game again. The log holds them all."}}},
                {"name": "Problems", "components": {"UiRect": {}, "Column": {"spacing": 8, "stretch": true}}},
                {"name": "More", "components": {"UiRect": {}, "Label": {"size": 14, "color": "#a9a28f"}}},
                {
                    "name": "Quit",
                    "components": {
                        "UiRect": {"width": 220, "height": 38},
                        "Box": {"fill": ["#a53f35", "#61201c"], "radius": 4, "border": 1, "borderColor": ["#e6a070", "#66341e"], "shadow": 3},
                        "Button": {}
                    },
                    "children": [{"name": "Caption", "components": {"UiRect": "Fill", "Label": {"font": "Vollkorn-SemiBold", "size": 18,
                        "color": "#fbf1d8", "align": "Center", "text": "Quit to desktop"}}}]
                }
            ]
        }
    ]
})";

constexpr std::string_view ENTRY_JSON = R"({
    "components": {"UiRect": {}, "Column": {"spacing": 2, "stretch": true}},
    "children": [
        {"name": "Where", "components": {"UiRect": {}, "Label": {"font": "Inter-SemiBold", "size": 15, "color": "#efcd82",
            "overflow": "Wrap", "markup": false}}},
        {"name": "What", "components": {"UiRect": {}, "Label": {"size": 15, "color": "#ede5d2", "overflow": "Wrap",
            "markup": false}}}
    ]
})";

/// The screen's own files.
class BuiltInSource : public Engine::AssetSource {
public:
    std::vector<std::string> Files() const override {
        return {fmt::format("{}.json", SCREEN_ASSET), fmt::format("{}.json", ENTRY_ASSET)};
    }
    std::optional<std::string> Read(const std::string& file) const override {
        return std::string(file == fmt::format("{}.json", SCREEN_ASSET) ? SCREEN_JSON : ENTRY_JSON);
    }
};

/// What the screen shows, in order.
std::vector<std::string> shownProblems;

/// "file.json: path: reason" as three parts; a problem without a path has an empty one.
struct Problem {
    std::string file;
    std::string path;
    std::string reason;
};

// For "items/sword.json: stats.damage: must be positive", the marker is found at 11. The file is
// the first 11 + 5 = 16 characters, ".json" included, and the rest starts at 11 + 7 = 18, past the
// colon and space. That leaves "stats.damage" as the path and "must be positive" as the reason.
Problem Parse(const std::string& line) {
    const size_t fileEnd = line.find(".json: ");
    // A line that names no JSON file is kept whole as the reason, so nothing of it is lost.
    if (fileEnd == std::string::npos)
        return {.reason = line};
    const std::string file = line.substr(0, fileEnd + 5);
    const std::string rest = line.substr(fileEnd + 7);
    // A path has no spaces, and a reason does.
    const size_t pathEnd = rest.find(": ");
    // A reason may hold a colon too. In "a.json: expected a number: got text" the part before the
    // second colon has spaces, so all of "expected a number: got text" stays the reason.
    if (pathEnd != std::string::npos && rest.substr(0, pathEnd).find(' ') == std::string::npos)
        return {file, rest.substr(0, pathEnd), rest.substr(pathEnd + 2)};
    return {file, "", rest};
}

SceneObject* Find() {
    for (SceneObject* root : World::Roots()) {
        if (root->Name() == SCREEN_NAME)
            return root;
    }
    return nullptr;
}

SceneObject& Open() {
    if (SceneObject* shown = Find())
        return *shown;
    // The list may still hold the lines of an earlier screen that is gone. Left in, they would
    // count as already shown and get no entry on the new one.
    shownProblems.clear();
    // The source needs mounting only once; a screen opened later finds its assets in place.
    if (!Assets::Exists(SCREEN_ASSET))
        Assets::Mount(std::make_unique<BuiltInSource>());
    SceneObject& screen = *Instantiate(*Assets::Load<SceneObject>(SCREEN_ASSET));
    // Find knows the screen by this name alone. Without it, the next Show would build a second
    // screen on top.
    screen.SetName(std::string(SCREEN_NAME));
    // A change of scene would otherwise take the errors away.
    World::KeepAcrossScenes(screen);
    screen.FindDescendant("Quit")->GetComponent<Engine::Button>()->onClick.Add([] { Engine::Application::Quit(); });
    // Content that failed to load may have left no event system, and without one the Quit button
    // would get no clicks. One that exists already is used as it is.
    if (!Engine::EventSystem::Current()) {
        screen.AddComponent<Engine::EventSystem>();
        screen.AddComponent<Engine::InputModule>();
    }
    screen.SetActive(true);
    return screen;
}

} // namespace

namespace ContentErrorScreen {

void Show(std::span<const std::string> problems) {
    SceneObject& screen = Open();
    SceneObject& list = *screen.FindDescendant("Problems");
    const auto setText = [](SceneObject& entry, std::string_view part, std::string_view text) {
        entry.FindDescendant(part)->GetComponent<Engine::Label>()->SetText(text);
    };
    for (const std::string& line : problems) {
        // Skips lines from earlier calls as well as repeats within this one.
        if (std::ranges::find(shownProblems, line) != shownProblems.end())
            continue;
        // Recorded before the limit is checked, so that lines without an entry still count towards
        // the "more" text and are returned by Shown. For the same reason a full list skips the
        // line instead of ending the loop.
        shownProblems.push_back(line);
        if (Count(list.Children()) >= MOST_SHOWN)
            continue;
        const Problem problem = Parse(line);
        SceneObject& entry = *Instantiate(*Assets::Load<SceneObject>(ENTRY_ASSET), &list);
        entry.SetActive(true);
        // The path is joined on only if there is one. With no file either, the heading falls back
        // to a general one.
        const std::string place =
            problem.path.empty() ? problem.file : fmt::format("{}  \u203a  {}", problem.file, problem.path);
        setText(entry, "Where", place.empty() ? "The game's content" : place);
        setText(entry, "What", problem.reason);
    }
    // With 11 different problems, 8 have entries and the text says "and 3 more in the log". With 8
    // or fewer it is emptied.
    const int hidden = Count(shownProblems) - Count(list.Children());
    screen.FindDescendant("More")->GetComponent<Engine::Label>()->SetText(
        hidden > 0 ? fmt::format("and {} more in the log", hidden) : "");
}

std::vector<std::string> Shown() {
    // The list can outlast its screen, so the screen itself is looked for first.
    return Find() ? shownProblems : std::vector<std::string>();
}

} // namespace ContentErrorScreen
} // namespace Orvane
