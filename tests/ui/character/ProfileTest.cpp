/*
 * Opens the profile window with its key and clicks portraits, comparing what the list shows with
 * the icon id that the player holds. The first check relies on a player without a chosen icon,
 * that is an id of 0, because opening the window is then expected to choose one. Each click is
 * followed by a settle before the id is read.
 */
#include "ui/character/CharacterScreenTest.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The profile window of the HUD, where the player chooses a portrait. The registry keeps the order of asset names.
class Profile : public CharacterScreenTest {
protected:
    Profile() {
        AddFiles({
            {"cosmetics/icons/owl.json", R"({"type": "PlayerIcon", "defaultTitle": "Owl", "isLocked": true})"},
            {"cosmetics/icons/fox.json", R"({"type": "PlayerIcon", "defaultTitle": "Fox"})"},
            {"cosmetics/icons/elk.json", R"({"type": "PlayerIcon", "defaultTitle": "Elk"})"},
        });
        Start();
    }

    // Gives one text for each visible entry in list order, such as "Owl locked". Every visible
    // entry needs a "Locked" descendant, since its active state is read without a null check.
    static std::vector<std::string> ShownPortraits() {
        std::vector<std::string> titles;
        for (SceneObject* entry : Element("Icons/Items")->Children()) {
            if (entry->IsActive())
                titles.push_back(PartText(entry, "Amount") +
                                 (entry->FindDescendant("Locked")->IsActive() ? " locked" : ""));
        }
        return titles;
    }
};

TEST_F(Profile, TheFreePortraitsComeFirstAndTheFirstOfThemIsTakenWhenNoneIsChosen) {
    ASSERT_EQ(player->IconDataId(), 0);
    Press(KeyCode::Y);
    Settle();
    ASSERT_TRUE(IsShown("Profile"));
    const std::vector<std::string> expected{"Elk", "Fox", "Owl locked"};
    EXPECT_EQ(ShownPortraits(), expected);
    EXPECT_EQ(player->IconDataId(), DataIdOf("cosmetics/icons/elk")) << "choosing saves at once";

    // Children are indexed directly, in the order checked above: 0 is Elk, 1 is Fox and 2 is the
    // locked Owl.
    Click(Element("Icons/Items")->Children()[1]);
    Settle();
    EXPECT_EQ(player->IconDataId(), DataIdOf("cosmetics/icons/fox"));

    Click(Element("Icons/Items")->Children()[2]);
    Settle();
    EXPECT_EQ(player->IconDataId(), DataIdOf("cosmetics/icons/fox")) << "a locked portrait is refused";
    EXPECT_TRUE(IsShown("MessageDialog")) << "and the refusal is shown";
}

} // namespace
} // namespace Orvane::Testing
