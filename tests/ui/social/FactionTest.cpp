/*
 * Binds one faction view to two loaded factions and then to null, and checks its title, detail and
 * icon. The fixture registers the files before it starts the game, then spawns the view under the
 * name Side, where the element paths begin.
 */
#include "support/GameUiTest.h"
#include "ui/character/roster/UIFaction.h"

namespace Orvane::Testing {
namespace {

class Factions : public GameUiTest {
protected:
    Factions() {
        AddFiles({
            {"factions/dawn.json", R"({"type": "Faction", "defaultTitle": "Dawn", "defaultDescription": "Early risers.",
                "icon": "icons/signs/sun.svg"})"},
            {"factions/dusk.json", R"({"type": "Faction", "defaultTitle": "Dusk"})"},
        });
        StartGame();
        Spawn(
            R"({"template": "ui/screen", "children": [{"name": "Side", "template": "ui/character/roster/faction"}]})");
    }

    UIFaction& View() const { return *Element("Side")->GetComponent<UIFaction>(); }
};

TEST_F(Factions, AFactionShowsItsTextsAndAnIconOnlyIfItHasOne) {
    View().SetData(Assets::Load<Faction>("factions/dawn"));
    EXPECT_EQ(TextOf("Side/Title"), "Dawn");
    EXPECT_EQ(TextOf("Side/Detail"), "Early risers.");
    EXPECT_TRUE(Element("Side/Icon")->IsActiveSelf());
    // The view is reused, so the icon shown for dawn has to be switched off again here.
    View().SetData(Assets::Load<Faction>("factions/dusk"));
    EXPECT_FALSE(Element("Side/Icon")->IsActiveSelf());
    View().SetData(nullptr);
    EXPECT_EQ(TextOf("Side/Title"), "Unknow");
    EXPECT_EQ(TextOf("Side/Detail"), "N/A");
}

} // namespace
} // namespace Orvane::Testing
