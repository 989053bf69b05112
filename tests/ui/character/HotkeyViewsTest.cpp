#include "support/GameUiTest.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/shell/hotkeys/UICharacterHotkey.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The hotkey bar and the bag together, as the HUD has them.
class HotkeyViews : public GameUiTest {
protected:
    HotkeyViews() {
        AddFiles(
            {{"items/tonic.json",
              R"({"type": "PotionItem", "defaultTitle": "Tonic", "maxStack": 5, "icon": "icons/items/elixir.svg"})"},
             {"items/plain.json", R"({"type": "PotionItem", "defaultTitle": "Plain", "maxStack": 5})"}});
        Spawn(R"({"template": "ui/shell/services"})");
        StartGame();
        EXPECT_TRUE(StepUntil([] { return !IsShown("NetworkSceneLoading/LoadingRoot"); }));
        Spawn(R"({"template": "ui/screen", "children": [
            {"template": "ui/hud/windows", "components": {"UiRect": "Fill"}},
            {"name": "Bar", "template": "ui/hud/hotkeys"}]})");
        Step();
    }

    std::string HotkeyOn(const std::string& id) const {
        for (const CharacterHotkeyPtr& hotkey : player->Hotkeys()) {
            if (hotkey && hotkey->hotkeyId == id)
                return hotkey->relateId;
        }
        return "";
    }
};

TEST_F(HotkeyViews, AnItemDraggedOntoTheBarIsShownThereAndCanBeDraggedOff) {
    // One has no icon, and is grabbed by its frame.
    for (const std::string item : {"tonic", "plain"}) {
        SCOPED_TRACE(item);
        player->NonEquipItems().Clear();
        Give(*player, "items/" + item, 3);
        Press(KeyCode::I);
        StepSeconds(0.3);
        SceneObject* slot = Element("Inventory/Items")->Children()[0];
        Drag(slot, "Bar/Hotkey1");
        StepSeconds(0.3);
        EXPECT_EQ(HotkeyOn("HOTKEY_1"), item);
        const auto& shown = Part<UICharacterItem>("Bar/Hotkey1");
        EXPECT_TRUE(shown.Owner().IsActive());
        EXPECT_EQ(TextOf(shown.Owner().Path() + "/Amount"), "3");

        // Dragged off the bar and let go over the world, it leaves the bar and stays in the bag.
        Press(KeyCode::I);
        Drag("Bar/Hotkey1", Spot(640, 300));
        StepSeconds(0.3);
        EXPECT_EQ(HotkeyOn("HOTKEY_1"), "");
        EXPECT_FALSE(shown.Owner().IsActive());
        EXPECT_EQ(player->NonEquipItems()[0]->amount, 3);
    }
}

} // namespace
} // namespace Orvane::Testing
