/*
 * Runs two game windows against a started game: the panel for a chosen building and the world map
 * used for travel. The fixture writes item and entity definitions, starts the game on them and
 * spawns both windows under one screen. The tests build through the same server call that a
 * player's client makes, then show a window and find its buttons and texts by path. Results are
 * read from outside: enabled buttons, visibility, gold and the name of the map.
 */
#include "records/rules/CharacterDataExtensions.h"
#include "support/GameUiTest.h"
#include "ui/social/buildings/UICurrentBuilding.h"
#include "ui/social/worldmap/WorldmapManager.h"
#include "world/buildings/BuildingEntity.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"

namespace Orvane::Testing {
namespace {

/// A lockable door and a plain wall to build, and two places on the world map.
class WorldPanels : public GameUiTest {
protected:
    WorldPanels() {
        // Doubled braces come out of fmt as literal braces, while single ones take the name or the
        // component, so the door row yields an item that builds entities/door.
        for (const auto& [name, component] :
             {std::pair{"door", R"("DoorEntity": {"lockable": true})"},
              std::pair{"wall", R"("BuildingEntity": {"canBuildOnAnySurface": true})"}}) {
            AddFiles({
                {fmt::format("items/{}.json", name),
                 fmt::format(R"({{"type": "BuildingItem", "defaultTitle": "{}", "buildingEntity": "entities/{}"}})",
                             name, name)},
                {fmt::format("entities/{}.json", name),
                 fmt::format(R"({{"components": {{"NetIdentity": {{}}, {}}}, "children": [{{"position": [0, 0.5, 0],
                    "components": {{"BoxCollider": {{}}, "BuildingMaterial": {{}}}}}}]}})",
                             component)},
            });
        }
        // Both places cost 5 gold but differ in level, 1 against 3, so a refusal can be traced to
        // gold or to level alone.
        StartGame(R"({"worldmapDestinations": [
            {"entry": 1, "reqGold": 5, "reqLevel": 1, "warpToMapInfo": "maps/cave", "warpToPosition": [2, 0, 2]},
            {"entry": 2, "reqGold": 5, "reqLevel": 3, "warpToMapInfo": "maps/cave", "warpToPosition": [3, 0, 3]}]})");
        Spawn(R"({"template": "ui/screen", "children": [{"name": "Map", "template": "ui/social/worldmap/window"},
            {"name": "Current", "template": "ui/social/buildings/current"}]})");
    }

    // Finds the result by place, as a spawned building within 0.1 of the position, so two
    // buildings on one spot could not be told apart.
    BuildingEntity* Build(const std::string& name, Vector3 position) {
        Give(*player, "items/" + name);
        player->Building()->CallServerConstructBuilding(IndexOfNonEquipItem(*player, DataIdOf("items/" + name)),
                                                        position, {}, 0);
        Step(2);
        for (BuildingEntity* building : World::FindAll<BuildingEntity>()) {
            if (building->IsSpawned() && Math::Distance(building->Owner().Position(), position) < 0.1f)
                return building;
        }
        throw std::runtime_error("Nothing was built");
    }

    static bool Enabled(std::string_view button) { return Part<Button>(button).Interactable(); }
};

TEST_F(WorldPanels, OnlyTheCreatorMayDestroyOrLockAndOnlyWhatIsLockable) {
    BuildingEntity* door = Build("door", {2, 0, 0});
    BuildingEntity* wall = Build("wall", {-2, 0, 0});
    auto& panel = Part<UICurrentBuilding>("Current");
    // Destroying depends on the creator alone, locking on creator and kind, and the lock row on
    // kind alone. Bob's door therefore still shows the row, with its buttons disabled.
    const struct {
        BuildingEntity* building;
        std::string creator;
        bool destroy, lock, lockRow;
    } cases[] = {
        {door, player->Id(), true, true, true},
        {wall, player->Id(), true, false, false},
        {door, "Bob", false, false, true},
    };
    for (const auto& [building, creator, destroy, lock, lockRow] : cases) {
        SCOPED_TRACE(building->Title() + " of " + creator);
        building->SetCreatorId(creator);
        // Hidden and shown again after the creator changes, so that the checks read a freshly
        // opened panel.
        panel.Hide();
        panel.Show(building);
        EXPECT_EQ(TextOf("Current/BuildingTitle"), building->Title());
        EXPECT_EQ(Enabled("Current/Destroy"), destroy);
        EXPECT_EQ(Enabled("Current/Lock"), lock);
        EXPECT_EQ(Enabled("Current/SetPassword"), lock);
        EXPECT_EQ(IsShown("Current/LockRow"), lockRow);
        EXPECT_TRUE(Enabled("Current/Deselect"));
    }
    // Unlocked, so the lock button shows and the unlock button does not.
    EXPECT_TRUE(Element("Current/Lock")->IsActiveSelf());
    EXPECT_FALSE(Element("Current/Unlock")->IsActiveSelf());

    // Showing no building does not close the panel; the loss of the door does, within two steps.
    panel.Show(nullptr);
    EXPECT_TRUE(panel.IsVisible());
    Destroy(&door->Owner());
    Step(2);
    EXPECT_FALSE(panel.IsVisible());
}

TEST_F(WorldPanels, TheWorldMapSendsTheTravellerOnlyWithTheGoldAndTheLevel) {
    auto& map = Part<WorldmapManager>("Map");
    map.Show();
    // One short of the price of 5.
    player->SetGold(4);
    Click("Map/Place1");
    StepSeconds(0.5);
    EXPECT_EQ(player->Gold(), 4);
    EXPECT_EQ(player->CurrentMapName(), "field");

    // A choice closes the map, whether the journey is made or refused with a message.
    EXPECT_FALSE(map.IsVisible());

    // Exactly the price, so what stops this journey is the level of 3.
    player->SetGold(5);
    map.Show();
    Click("Map/Place2");
    StepSeconds(0.5);
    EXPECT_EQ(player->Gold(), 5);

    map.Show();
    // With 5 gold in hand and a price of 5, the journey is allowed and leaves 0.
    Click("Map/Place1");
    AwaitPlayer();
    EXPECT_EQ(player->CurrentMapName(), "cave");
    EXPECT_EQ(player->Gold(), 0);
}

} // namespace
} // namespace Orvane::Testing
