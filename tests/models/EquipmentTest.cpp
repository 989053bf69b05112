/*
 * Checks how a character model puts items on its sockets: which objects appear, which are kept or
 * replaced, and how worn parts follow the skeleton. The fixture spawns the rig and leaves it in
 * body and model; a test then hands items to SetEquipItems, directly or through Wield, and reads
 * the outcome by object name with On. A call describes the whole equipment, so whatever it leaves
 * out comes off again. The last test puts a shipped model in place of the rig.
 */
#include "ModelTest.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/SkinnedMeshView.h"
#include "engine/physics/Collider.h"
#include "models/equipment/EquipmentEntity.h"

namespace Orvane::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Equipment : public ModelTest {
protected:
    Equipment() {
        // Move serves as the idle clip here, so a standing model shows X 2. Doubled braces are
        // literal ones to fmt; the single pair takes SOCKETS.
        SpawnModel(fmt::format(R"("Animator": {{"stateMachine": "animation/character", "alwaysPose": true}},
            "SkinnedMeshView": {{"rootBone": "@Hips"}},
            "AnimatorCharacterModel": {{{}, "skinnedMeshRenderer": "@.", "defaultAnimations": {{"idleClip": "Move"}},
                                        "setEquipmentLayerFollowEntity": false, "equipmentLayer": 9}})",
                               SOCKETS));
    }

    // Writes the definition to a file called name and loads it back. The models must be JSON
    // objects, separated by commas if there are several, and different items need different names.
    static CharacterItemPtr Armor(const std::string& name, std::string_view models) {
        AddFiles(
            {{name + ".json",
              fmt::format(
                  R"({{"type": "ArmorItem", "armorType": {{"type": "ArmorType", "id": "Body"}}, "equipmentModels": [{}]}})",
                  models)}});
        return NewItem(name);
    }
};

TEST_F(Equipment, IsRebuiltOnlyWhenItChanges) {
    // Level 7 lies between the blade's effect levels 5 and 10, which gives Glow but not yet Flame.
    Wield(Hands("sword", "shield", 7));
    const Ref<BaseEquipmentEntity> first = model->GetRightHandEquipmentEntity();
    EXPECT_THAT(On("Right"), ElementsAre("Blade"));
    EXPECT_THAT(On("Left"), ElementsAre("Board"));
    EXPECT_THAT(On("Blade"), ElementsAre("Tip", "Glow"));
    // The blade prefab has a BoxCollider, but the copy in the hand must have none.
    EXPECT_EQ(first->GetComponent<Engine::Collider>(), nullptr);
    EXPECT_EQ(first->missileDamageTransform->Layer(), 9);
    // The board is a bare object without an EquipmentEntity, so there is no transform to return.
    EXPECT_EQ(model->GetLeftHandMissileDamageTransform(), nullptr);

    Wield(Hands("sword", "", 7));
    EXPECT_EQ(model->GetRightHandEquipmentEntity(), first.Get());
    EXPECT_THAT(On("Left"), IsEmpty());

    // The item is the same but its level goes from 7 to 10, so the right blade is built anew, and
    // the Ref to the old one reads as false after a step. Emptying the left hand, as above, is no
    // reason to rebuild the right.
    Wield(Hands("sword", "sword", 10));
    Step();
    EXPECT_FALSE(first);
    EXPECT_THAT(On("Blade"), ElementsAre("Tip", "Flame"));
    int launches = 0;
    // The handler sits on the left entity alone, so just one of the two launches below may reach
    // it.
    model->GetLeftHandEquipmentEntity()->onPlayLaunch.Add([&] { ++launches; });
    model->PlayEquippedWeaponLaunch(false);
    model->PlayEquippedWeaponLaunch(true);
    EXPECT_EQ(launches, 1);

    model->GetRightHandEquipmentEntity()->SetLevel(0);
    EXPECT_THAT(On("Blade"), ElementsAre("Tip"));
}

TEST_F(Equipment, SetsThatAreNotInHandHangSheathed) {
    const BaseCharacterModel::WeaponSetList sets{Hands("sword"), Hands("sword")};
    // With set 0 in hand the other set hangs on the back, hence one scabbard. When sheathed, both
    // hang there and the socket's default Fist returns. Index 3 names neither of the two sets, so
    // it also leaves the hand empty.
    const struct {
        uint8_t inHand;
        bool isSheathed;
        const char* right;
        size_t scabbards;
    } cases[] = {{0, false, "Blade", 1}, {1, true, "Fist", 2}, {1, false, "Blade", 1}, {3, false, "Fist", 2}};
    for (const auto& [inHand, isSheathed, right, scabbards] : cases) {
        model->SetEquipItems({}, sets, inHand, isSheathed);
        EXPECT_THAT(On("Right"), ElementsAre(right));
        EXPECT_EQ(On("Back").size(), scabbards);
    }
    // Read after the case with index 3: the list has 4 entries, enough for that index to be valid
    // although two sets were given.
    EXPECT_EQ(model->SelectableWeaponSets().Count(), 4);
    EXPECT_EQ(model->GetRightHandEquipmentEntity(), nullptr);

    // 300 is more than a uint8_t, the type of the index, can count. The entries share one pointer,
    // yet each must get its own scabbard.
    model->SetEquipItems({}, std::vector(300, sets[0]), 0, true);
    EXPECT_EQ(On("Back").size(), 300u);
}

TEST_F(Equipment, TheHigherPriorityOrElseTheFirstGetsASocket) {
    const CharacterItemPtr glove = Armor("glove", R"({"equipSocket": "Right", "meshPrefab": "board"})");
    const CharacterItemPtr claw = Armor("claw", R"({"equipSocket": "Right", "meshPrefab": "scabbard", "priority": 1})");
    // Neither the glove nor the blade sets a priority, so the glove wins as the first. The claw
    // then wins with priority 1 although it comes after the glove.
    model->SetEquipItems({glove}, {Hands("sword")}, 0, false);
    EXPECT_THAT(On("Right"), ElementsAre("Board"));
    model->SetEquipItems({glove, claw}, {Hands("sword")}, 0, false);
    EXPECT_THAT(On("Right"), ElementsAre("Scabbard"));
}

TEST_F(Equipment, CanShowAPartOfTheModelItself) {
    // The index picks from the socket's instantiatedObjects, Hood at 0 and Crown at 1. There is no
    // object 5, so the default Hair stays.
    const std::pair<int, const char*> cases[] = {{5, "Hair"}, {1, "Crown"}, {0, "Hood"}};
    for (const auto& [index, shown] : cases) {
        const CharacterItemPtr hat = Armor(
            fmt::format("hat{}", index),
            fmt::format(R"({{"equipSocket": "Head", "useInstantiatedObject": true, "instantiatedObjectIndex": {}}})",
                        index));
        model->SetEquipItems({hat}, {}, 0, false);
        EXPECT_THAT(On("Head"), ElementsAre(shown));
    }
    model->SetEquipItems({}, {}, 0, false);
    EXPECT_THAT(On("Head"), ElementsAre("Hair"));
}

TEST_F(Equipment, WithASkeletonOfItsOwnFollowsTheHumanoidBones) {
    AddFiles({{"coat.json", R"({"components": {"Animator": {}, "EquipmentModelBonesSetupByHumanBodyBonesUpdater": {
        "predefinedBones": [{"boneType": "Head", "boneTransform": "@Collar"}]}},
        "children": [{"name": "Collar", "children": [{"name": "spine", "position": [0, 3, 0]}]}]})"}});
    model->SetEquipItems({Armor("mail", R"({"equipSocket": "Left", "meshPrefab": "coat", "localPosition": 5})")}, {}, 0,
                         false);
    Run(0.5);
    // After 0.5 s Spine stands at (2, 0.5, 0), and Head, without an offset of its own, stands
    // there too. The coat's bones must land on them in spite of the item's localPosition and the 3
    // units between spine and Collar.
    for (const char* bone : {"spine", "Collar"})
        EXPECT_LT(Math::Distance(body->FindDescendant(bone)->Position(), Vector3(Move, 0.5f, 0)), 1e-3) << bone;
}

TEST_F(Equipment, CanBeBoundToTheCharactersBonesByName) {
    AddFiles({{"hose.json", R"({"name": "Hose", "components": {"SkinnedMeshView": {"bones": ["@Leg", "@Tail"]}},
        "children": [{"name": "Leg"}, {"name": "Tail"}]})"}});
    // Found before the hose is worn, because the hose brings a second object named Leg.
    const SceneObject* leg = body->FindDescendant("Leg");
    model->SetEquipItems({Armor("tights", R"({"equipSocket": "Back", "meshPrefab": "hose",
        "equipmentModelBonesSetupManager": {"type": "EquipmentModelBonesSetupByBoneNamesManager"}})")},
                         {}, 0, false);
    const auto& bones = body->FindDescendant("Hose")->GetComponent<Engine::SkinnedMeshView>()->bones;
    EXPECT_EQ(bones[0].Get(), leg);
    EXPECT_FALSE(bones[1]);
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr(R"(Hose unable to find mapped bone for "Tail")")));
}

TEST_F(Equipment, FitsTheShippedPeople) {
    body = Spawn(R"({"template": "models/people/warrior.glb", "components": {"Animator": {"alwaysPose": true},
        "PlayableCharacterModel": {
            "defaultAnimations": {"moveStates": "models/people/warrior.glb#Run"},
            "equipmentContainers": [{"equipSocket": "Feet", "transform": "@."}]}}})");
    // This body was not made by SpawnModel, so model must be set by hand for RunAs to drive it.
    model = body->GetComponent<BaseCharacterModel>();
    const SceneObject& foot = *body->FindDescendant("LeftFoot");
    // A copy, since foot is a reference to an object that is about to move.
    const Vector3 atRest = foot.Position();
    model->SetEquipItems({Armor("boots", R"({"equipSocket": "Feet", "meshPrefab": "models/people/iron-boots.glb"})")},
                         {}, 0, false);
    RunAs(RUNNING, 0.2);

    const SceneObject& boot = *model->EquippedModelObjects().at("Feet")->FindDescendant("LeftFoot");
    // Shows that the run moved the foot at all; two skeletons left at rest would pass the next
    // check as well.
    EXPECT_GT(Math::Distance(foot.Position(), atRest), 0.05f);
    EXPECT_LT(Math::Distance(boot.Position(), foot.Position()), 1e-3);
}

} // namespace
} // namespace Orvane::Testing
