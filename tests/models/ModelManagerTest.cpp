/*
 * Checks how CharacterModelManager chooses between a character's main, seat and first-person
 * models, and what carries over from one to the next. The fixture builds a body with these models,
 * whose idle clips differ, so the X of a bone tells which one is animating. Tests change the
 * vehicle, the view or the hide requests through manager and then read model, which has to be
 * fetched again after a switch. The later tests turn to buff effects and to the animation tables
 * that models share by id.
 */
#include "entities/models/CharacterModelManager.h"

#include "ModelTest.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshView.h"
#include "gamedata/characters/VehicleType.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/CacheAnimationsManager.h"
#include "models/backends/clips/ClipAnimations.h"
#include "models/backends/sprites/Animations2D.h"

namespace Orvane::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Models : public ModelTest {
protected:
    // The main model idles with Idle, the seat model with Crouch and the arms with Guard. Seat
    // starts inactive, borrows the animator of its parent and has no sockets in its settings. The
    // cart lists the main model for seat 0 and Seat for seat 1; the boat is not listed.
    Models() {
        AddFiles({
            {"cart.json", R"({"type": "VehicleType"})"},
            {"boat.json", R"({"type": "VehicleType"})"},
            {"skin.json", R"({"type": "Material"})"},
            {"ghost.json", R"({"type": "Material"})"},
            {"arms.json", fmt::format(R"({{"template": "rig", "components": {{"Animator": {{}},
                "PlayableCharacterModel": {{{}, "defaultAnimations": {{"idleState": "Guard"}}}}}}}})",
                                      SOCKETS)},
        });
        body =
            Spawn(fmt::format(R"({{"template": "rig", "children": [{{"name": "Seat", "active": false, "components": {{
                "PlayableCharacterModel": {{"animator": "@..", "activateObjectsWhenSwitchModel": ["@."],
                    "defaultAnimations": {{"idleState": "Crouch"}}}}}}}}],
            "components": {{"Animator": {{}}, "MeshView": {{}},
                "PlayableCharacterModel": {{{}, "defaultAnimations": {{"idleState": "Idle"}},
                    "hiddingRenderers": ["@."], "fpsHiddingObjects": ["@Hair"],
                    "visibleMaterials": [{{"renderer": "@.", "materials": ["skin"]}}],
                    "invisibleMaterials": [{{"renderer": "@.", "materials": ["ghost"]}}]}},
                "CharacterModelManager": {{"fpsModelPrefab": "arms", "fpsModelPositionOffsets": [0, -1, 0],
                    "vehicleModels": [{{"vehicleType": "cart", "modelsForEachSeats": ["@.", "@Seat"]}}]}}}}}})",
                              SOCKETS));
        manager = body->GetComponent<CharacterModelManager>();
        model = manager->ActiveTpsModel();
    }

    // A null vehicle means getting off. The active model may have changed, so it is read again
    // before Run feeds it; the 0.2 s let the fade between the idle clips end.
    void Ride(const char* vehicle, uint8_t seat) {
        manager->UpdatePassengingVehicle(vehicle ? Assets::Load<VehicleType>(vehicle) : nullptr, seat);
        model = manager->ActiveTpsModel();
        Run(0.2);
    }

    static CharacterBuffPtr Status(std::string_view name) {
        return CharacterBuff::Create(BuffType::StatusEffect, IdOf(name));
    }

    // Steps the world before it looks, so that a change of buffs made just before can show. The
    // result is in no promised order, which is why tests with two effects compare unordered.
    static std::vector<std::string> PlayingEffects() {
        Step(2);
        std::vector<std::string> names;
        for (const GameEffect* effect : World::FindAll<GameEffect>())
            names.push_back(effect->Owner().Name());
        return names;
    }

    Ref<CharacterModelManager> manager;
};

TEST_F(Models, ASeatModelTakesOverAllThatWasShowing) {
    BaseCharacterModel* main = model;
    Wield(Hands("sword"));
    model->SetBuffs({Status("dazed")});
    model->SetMoveAnimationSpeedMultiplier(3);
    // Kept to compare by address: the seat model must report this very entity, not an equal one
    // built again.
    const BaseEquipmentEntity* blade = model->GetRightHandEquipmentEntity();

    Ride("cart", 1);
    EXPECT_EQ(model->Owner().Name(), "Seat");
    EXPECT_EQ(model->MainModel(), main);
    EXPECT_FALSE(main->IsActiveModel());
    EXPECT_NEAR(Shown(), Crouch, 1e-3);
    EXPECT_EQ(model->MoveAnimationSpeedMultiplier(), 3);
    EXPECT_EQ(model->GetRightHandEquipmentEntity(), blade);
    // Aura is the effect of dazed itself; Stars comes from the GameInstance, for the Stun ailment.
    EXPECT_THAT(PlayingEffects(), UnorderedElementsAre("Aura", "Stars"));

    // Three ways back to the main model: a seat past the two that are listed, a vehicle without
    // models, and no vehicle. The ride in seat 1 comes first each time so that there is a switch
    // to undo.
    for (const auto& [vehicle, seat] : {std::pair<const char*, uint8_t>{"cart", 2}, {"boat", 1}, {nullptr, 1}}) {
        Ride("cart", 1);
        Ride(vehicle, seat);
        EXPECT_EQ(model.Get(), main);
        EXPECT_NEAR(Shown(), Idle, 1e-3);
        EXPECT_FALSE(body->FindChild("Seat")->IsActive());
    }
}

TEST_F(Models, StayHiddenWhileAnyoneAsks) {
    const auto& view = *body->GetComponent<Engine::MeshView>();
    manager->SetIsHide(CharacterModelManager::HIDE_SETTER_ENTITY, true);
    manager->SetIsHide(CharacterModelManager::HIDE_SETTER_CONTROLLER, true);
    // One of two requests is withdrawn. The controller's still stands, so the renderer must stay
    // off.
    manager->SetIsHide(CharacterModelManager::HIDE_SETTER_ENTITY, false);
    manager->SetIsFps(true);
    EXPECT_TRUE(view.forcedOff);
    EXPECT_EQ(view.materials.at(0)->Name(), "ghost");

    manager->SetIsHide(CharacterModelManager::HIDE_SETTER_CONTROLLER, false);
    EXPECT_FALSE(view.forcedOff);
    // Hair is in fpsHiddingObjects, and Hood and Crown are inactive from the start, so nothing on
    // the head is left to see.
    EXPECT_THAT(On("Head"), IsEmpty());

    manager->SetIsFps(false);
    EXPECT_THAT(On("Head"), ElementsAre("Hair"));
    EXPECT_EQ(view.materials.at(0)->Name(), "skin");
}

TEST_F(Models, TheFirstPersonModelIsActiveArmedAndAnimated) {
    // The sword is wielded before the arms exist, so they must take over what the character
    // already holds.
    Wield(Hands("sword"));
    model = manager->InstantiateFpsModel(World::Create("Camera"));
    // On and Shown search below body, so it has to point to the arms from here on.
    body = &model->Owner();
    EXPECT_EQ(manager->ActiveFpsModel(), model.Get());
    EXPECT_TRUE(model->IsFpsModel());
    EXPECT_EQ(body->LocalPosition(), Vector3(0, -1, 0));

    // The view is still third person, so the new model is switched off until SetIsFps.
    manager->UpdateVisibleState();
    EXPECT_FALSE(body->IsActive());
    manager->SetIsFps(true);
    Run(0.1);
    EXPECT_THAT(On("Right"), ElementsAre("Blade"));
    EXPECT_NEAR(Shown(), Guard, 1e-3);
}

TEST_F(Models, BuffsShareTheirAilmentsEffectUntilTheLastHasGone) {
    model->SetBuffs({Status("dazed"), Status("dizzy")});
    // These are newly created buffs of the same kinds, and they must not add a second Aura or
    // Stars.
    model->SetBuffs({Status("dazed"), Status("dizzy")});
    EXPECT_THAT(PlayingEffects(), UnorderedElementsAre("Aura", "Stars"));
    // Right and Left are both containers for the Hand socket; with a pool of one instance, the
    // effect goes to the first.
    EXPECT_EQ(World::Find<GameEffect>()->FollowingTarget()->Name(), "Right");

    // Aura leaves with dazed, but dizzy is a Stun too and keeps Stars alive.
    model->SetBuffs({Status("dizzy")});
    EXPECT_THAT(PlayingEffects(), ElementsAre("Stars"));
    model->SetBuffs({});
    EXPECT_THAT(PlayingEffects(), IsEmpty());
}

TEST_F(Models, CopiesShareAnIdAndItsTablesUntilTheIdsAreReset) {
    const auto attacksOf = [](std::string_view attacks, int id) {
        // The length of the list makes the name: 8 characters give fighter8 and 16 give fighter16,
        // so the two lists do not share a file.
        const std::string name = fmt::format("fighter{}", attacks.size());
        // Swords are listed twice, first without attacks. The 2 at the end of the test shows that
        // the second entry is still taken into account.
        AddFiles({{name + ".json", fmt::format(R"({{"components": {{"AnimationCharacterModel": {{"weaponAnimations": [
            {{"weaponType": "swords"}}, {{"weaponType": "swords", "rightHandAttackAnimations": {}}}]}}}}}})",
                                               attacks)}});
        auto* original = Assets::Load<BaseCharacterModel>(name);
        original->SetId(id);
        return Instantiate(*original)->GetRightHandAttackRandomMax(IdOf("swords"));
    };
    EXPECT_EQ(attacksOf(R"(["Stab"])", 50), 1);
    // This model has two attacks but gets 1, because the table for id 50 was built from the one
    // before. After ResetIds the same definition gives 2.
    EXPECT_EQ(attacksOf(R"(["Stab", "Stab"])", 50), 1);
    GameEntityModel::ResetIds();
    EXPECT_EQ(attacksOf(R"(["Stab", "Stab"])", 50), 2);
}

TEST_F(Models, AnAnimationTableIsKeptByModelIdAndKindOfRecord) {
    namespace Manager = CacheAnimationsManager;
    // Asks again on each call instead of holding a pointer, since setting a table replaces it.
    const auto table = [] { return Manager::GetCacheAnimations<WeaponAnimations, SkillAnimations>(70); };
    std::vector<WeaponAnimations> sets(1);
    sets[0].weaponType = Assets::Load<WeaponType>("swords");
    EXPECT_EQ(table(), nullptr);

    Manager::SetCacheAnimations(70, sets, std::vector<SkillAnimations>());
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->CacheWeaponAnimations().size(), 1u);
    // The 2D record types have a table of their own, so id 70 is still free for them. The extra
    // parentheses keep the macro from splitting its argument at the comma between the template
    // arguments.
    EXPECT_EQ((Manager::GetCacheAnimations<WeaponAnimations2D, SkillAnimations2D>(70)), nullptr);

    // Setting builds anew, while a query keeps what there is.
    Manager::SetCacheAnimations(70, std::vector<WeaponAnimations>(), std::vector<SkillAnimations>());
    EXPECT_TRUE(table()->CacheWeaponAnimations().empty());
    // An empty table counts as present, so sets is not used.
    Manager::SetAndGetCacheAnimations(70, sets, std::vector<SkillAnimations>());
    EXPECT_TRUE(table()->CacheWeaponAnimations().empty());
}

} // namespace
} // namespace Orvane::Testing
