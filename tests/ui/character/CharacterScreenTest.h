#pragma once

#include "engine/widgets/graphics/Label.h"
#include "support/GameUiTest.h"

namespace Orvane::Testing {

/// The HUD's windows on a host where one player plays, with the definitions that a test adds before it starts.
class CharacterScreenTest : public GameUiTest {
protected:
    void Start(std::string_view settings = "{}") {
        Load(settings);
        Spawn(
            R"({"template": "ui/screen", "children": [{"template": "ui/hud/windows", "components": {"UiRect": "Fill"}}]})");
        Step();
    }

    /// With the whole gameplay HUD, which opens the windows that items and the server ask for.
    void StartWithHud(std::string_view settings = "{}") {
        Load(settings);
        Spawn(R"({"template": "ui/hud/gameplay"})");
        Step();
    }

    void Load(std::string_view settings) {
        Spawn(R"({"template": "ui/shell/services"})");
        StartGame(settings);
        EXPECT_TRUE(StepUntil([] { return !IsShown("NetworkSceneLoading/LoadingRoot"); }));
    }

    /// Lets requests be answered and the records that they change arrive.
    static void Settle() { StepSeconds(0.3); }

    /// The shown entry of a list whose first label reads `title`.
    static SceneObject* EntryOf(std::string_view list, std::string_view title) {
        for (SceneObject* entry : Element(list)->Children()) {
            const Engine::Label* label = entry->FindInChildren<Engine::Label>();
            if (entry->IsActive() && label && label->GetText() == title)
                return entry;
        }
        throw std::runtime_error(fmt::format("{} lists no {}", list, title));
    }

    /// The text of the label of that name below an entry.
    static std::string PartText(SceneObject* entry, std::string_view name) {
        SceneObject* part = entry->FindDescendant(name);
        const Engine::Label* label = part ? part->FindInChildren<Engine::Label>(Engine::Inactive::Include) : nullptr;
        return label ? label->GetText() : throw std::runtime_error(fmt::format("no label {}", name));
    }

    static int ShownEntries(std::string_view list) {
        int shown = 0;
        for (const SceneObject* entry : Element(list)->Children())
            shown += entry->IsActive();
        return shown;
    }
};

} // namespace Orvane::Testing
