/*
 * Plays the loot window against a real container entity. The fixture starts a game, spawns the HUD
 * windows and can drop a corpse that holds two stacks. The tests click, drag or take all, and read
 * the outcome from the player's bag. Nothing here opens the window, so both tests first wait until
 * it shows by itself. Entries are looked up anew before each use, because taking one changes the
 * list.
 */
#include "support/GameUiTest.h"
#include "ui/character/loot/UIItemsContainer.h"
#include "world/loot/ItemsContainerEntity.h"

namespace Orvane::Testing {
namespace {

/// The loot window of the HUD, over a container that lies at the player's feet.
class LootWindow : public GameUiTest {
protected:
    LootWindow() {
        AddFiles({
            {"entities/corpse.json", R"({"components": {"NetIdentity": {"poolingSize": 1}, "ItemsContainerEntity": {},
                "SphereCollider": {"radius": 0.6, "isTrigger": true}}})"},
            {"items/pebble.json",
             R"({"type": "JunkItem", "id": "pebble", "defaultTitle": "Pebble", "maxStack": 10, "sellPrice": 3})"},
        });
        Spawn(R"({"template": "ui/shell/services"})");
        StartGame(R"({"pickUpItemDistance": 3})");
        EXPECT_TRUE(StepUntil([] { return !IsShown("NetworkSceneLoading/LoadingRoot"); }));
        Spawn(
            R"({"template": "ui/screen", "children": [{"template": "ui/hud/windows", "components": {"UiRect": "Fill"}}]})");
        Step();
    }

    ItemsContainerEntity* DropCorpse() {
        // Five pebbles and one sword, so the window should list two entries. The sword is created
        // without an amount, and the tests expect it to count as 1.
        const std::vector<CharacterItemPtr> items{CharacterItem::Create(DataIdOf("items/pebble"), 1, 5),
                                                  CharacterItem::Create(DataIdOf("items/sword"))};
        return ItemsContainerEntity::DropItems(Assets::Load<ItemsContainerEntity>("entities/corpse"), *player,
                                               RewardGivenType::PlayerDead, items, {}, 60);
    }

    static std::vector<SceneObject*> Entries() {
        std::vector<SceneObject*> shown;
        // Inactive children are skipped, so the count is that of the entries the player sees, not
        // of the objects under the list.
        for (SceneObject* entry : Element("Container/Items")->Children()) {
            if (entry->IsActive())
                shown.push_back(entry);
        }
        return shown;
    }

    int Carried(std::string_view item) const {
        int carried = 0;
        // The condition is tested as a whole before the amount is read, so an empty slot adds 0
        // and is not dereferenced. Stacks of the same item are summed.
        for (const CharacterItemPtr& entry : player->NonEquipItems())
            carried += entry && entry->dataId == DataIdOf(item) ? entry->amount : 0;
        return carried;
    }
};

TEST_F(LootWindow, OpensNearAContainerAndTakesWhatIsClickedOrDraggedAway) {
    EXPECT_FALSE(IsShown("Container"));
    ItemsContainerEntity* corpse = DropCorpse();
    ASSERT_TRUE(StepUntil([] { return IsShown("Container"); })) << "the window opens by itself";
    StepSeconds(0.3);
    ASSERT_EQ(Entries().size(), 2u);
    EXPECT_EQ(TextOf(Entries()[0]->Path() + "/Title"), "Pebble");
    EXPECT_EQ(TextOf(Entries()[0]->Path() + "/Value"), "×5");
    EXPECT_EQ(Part<UIItemsContainer>("Container").TargetEntity(), corpse);

    // Index 0 is the pebble now. Once it is taken the sword moves to index 0, which is why the
    // drag below uses the same index.
    Click(Entries()[0]);
    StepSeconds(0.3);
    EXPECT_EQ(Carried("items/pebble"), 5) << "a click takes the whole stack";
    ASSERT_EQ(Entries().size(), 1u);

    // A loot entry that is let go outside the window is taken too.
    Drag(Entries()[0], Spot(40, 680));
    StepSeconds(0.3);
    EXPECT_EQ(Carried("items/sword"), 1);
    EXPECT_TRUE(StepUntil([] { return !IsShown("Container"); })) << "an emptied container goes, and its window";
}

TEST_F(LootWindow, TakeAllEmptiesTheContainer) {
    DropCorpse();
    ASSERT_TRUE(StepUntil([] { return IsShown("Container"); }));
    Click("Container/TakeAll");
    StepSeconds(0.3);
    EXPECT_EQ(Carried("items/pebble"), 5);
    EXPECT_EQ(Carried("items/sword"), 1);
}

} // namespace
} // namespace Orvane::Testing
