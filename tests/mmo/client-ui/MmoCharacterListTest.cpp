/*
 * Checks how the online character list orders its entries and which one it chooses when a
 * character's body has no model. The constructor adds such a body to the game's files, loads the
 * game, registers the body and puts the online list in place of the plain one on the shipped
 * layout. The test then hands characters straight to the list through ServerAnswer, so no server
 * or connection is needed.
 */
#include "gamedata/database/GameRegistries.h"
#include "mmo/client/ui/UIMmoCharacterScreens.h"
#include "support/GameUiTest.h"

namespace Orvane::MMO::Testing {
namespace {

using Orvane::Testing::GameUiTest;

/// Hands the list the characters that the central server would answer with.
struct ServerAnswer : UIMmoCharacterList {
    // ShowLoaded cannot be called from outside the list. Naming it through a derived class is
    // allowed, and the member pointer that results has the type of the base that declares it, so
    // it can be applied to any UICharacterList.
    static void Show(UICharacterList& list, std::vector<PlayerCharacterDataPtr> characters) {
        (list.*(&ServerAnswer::ShowLoaded))(std::move(characters));
    }
};

/// The online character list on the shipped layout, in a game with a body that has no model to show.
class MmoCharacterList : public GameUiTest {
protected:
    MmoCharacterList() {
        AddFiles({{"entities/shade.json", R"({"components": {
            "NetIdentity": {}, "CapsuleMover": {"center": [0, 1, 0]}, "CharacterControllerEntityMovement": {},
            "PlayerCharacterEntity": {"characterDatabases": ["classes/hero"]}}})"}});
        Spawn(R"({"template": "ui/shell/services"})");
        LoadGame();
        shade = Assets::Load<BasePlayerCharacterEntity>("entities/shade");
        // The body has to be known to the game. An unregistered one could be passed over for that
        // reason, and the test would say nothing about the missing model.
        GameRegistries::AddCharacterEntities({shade});
        list = Spawn(R"({"name": "CharacterList", "template": "ui/character/roster/characters",
            "components": {"UIMmoCharacterList": {"replaces": "UICharacterList"}}})")
                   ->GetComponent<UIMmoCharacterList>();
        list->Show();
        Step();
    }

    // The name doubles as the id, so tests can tell characters apart by either. The body that
    // NewCharacter chose stays unless withModel is false, in which case the shade's id replaces
    // it.
    PlayerCharacterDataPtr Character(const std::string& name, int64_t lastUpdate, bool withModel = true) const {
        PlayerCharacterDataPtr character = NewCharacter(name);
        character->SetId(name);
        character->SetLastUpdate(lastUpdate);
        if (!withModel)
            character->SetEntityId(shade->EntityId());
        return character;
    }

    BasePlayerCharacterEntity* shade = nullptr;
    UIMmoCharacterList* list = nullptr;
};

TEST_F(MmoCharacterList, ACharacterWithoutAModelIsListedButTheNewestWithOneIsChosen) {
    ASSERT_TRUE(list);
    ASSERT_TRUE(GameRegistries::PlayerCharacterEntities.contains(shade->EntityId()));
    // The newest of the three is the one without a model, and they are handed over out of order.
    // Sorting by last update gives 300, 200, 100, while the choice has to skip 300 and take 200.
    ServerAnswer::Show(*list, {Character("Older", 100), Character("Shadow", 300, false), Character("Newer", 200)});
    Step();

    std::vector<std::string> shown;
    UICharacter* shadow = nullptr;
    for (SceneObject* entry : Element("CharacterList/Characters/Items")->Children()) {
        auto* ui = entry->GetComponent<UICharacter>();
        // The container may hold entries that are hidden or carry no data. Counting them would
        // spoil the comparison of names.
        if (!entry->IsActive() || !ui || !ui->Data())
            continue;
        shown.push_back(ui->Data()->CharacterName());
        if (ui->Data()->CharacterName() == "Shadow")
            shadow = ui;
    }
    EXPECT_THAT(shown, testing::ElementsAre("Shadow", "Newer", "Older"));
    ASSERT_TRUE(list->SelectedPlayerCharacterData());
    EXPECT_EQ(list->SelectedPlayerCharacterData()->Id(), "Newer");

    // Clicking the one without a model changes nothing.
    ASSERT_TRUE(shadow);
    shadow->OnClickSelect();
    EXPECT_FALSE(shadow->IsSelected());
    EXPECT_EQ(list->SelectedPlayerCharacterData()->Id(), "Newer");
    TakeErrors();
}

} // namespace
} // namespace Orvane::MMO::Testing
