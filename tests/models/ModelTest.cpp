/*
 * Builds the small world that the model tests run in and tears it down again. The constructor
 * registers the types, adds clips, rig, items and buffs as files, and fills the GameInstance. A
 * derived fixture or a test then spawns a body, after which Run drives its model frame by frame
 * with the fed state, and PoseOf and On read what came of it. Both need body to be set, and Run
 * needs model.
 */
#include "ModelTest.h"

#include "core/CoreTypes.h"
#include "engine/animation/Animated.h"
#include "entities/models/ModelComponentTypes.h"
#include "gamedata/GameDataTypes.h"
#include "gamedata/GameInstance.h"
#include "gamedata/buffs/StatusEffect.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/ModelsTypes.h"

namespace Orvane::Testing {
namespace {

// Numbers the clips by their place in NAMES, so the order must be that of the Clip enumerators:
// the fifth name, Crouch, gets X 5. Rest is 0 and has no clip; it is the X of a bone in the rig
// that nothing moves.
void AddClips() {
    constexpr const char* NAMES[] = {"Idle",   "Move", "Back", "Sprint",    "Crouch", "Swim", "Jump",
                                     "Fall",   "Land", "Hurt", "Dead",      "Attack", "Stab", "Cast",
                                     "Charge", "Draw", "Stow", "SwordIdle", "Guard"};
    for (int x = ModelTest::Idle; const char* name : NAMES) {
        // Y climbs from 0 to 1 over the one second of the clip, so it reads as the time played:
        // 0.5 after half a second.
        const std::string keys = fmt::format("[[0, [{0}, 0, 0]], [1, [{0}, 1, 0]]]", x++);
        EngineTest::AddFiles({{fmt::format("{}.json", name), fmt::format(R"({{"type": "AnimationClip", "tracks": [
            {{"bone": "Spine", "keys": {0}}}, {{"bone": "Leg", "keys": {0}}}]}})",
                                                                         keys)}});
    }
}

} // namespace

ModelTest::ModelTest() {
    // Types come first, since the definitions below refer to them by name and are read by Spawn
    // and Load.
    RegisterCoreTypes();
    RegisterGameDataTypes();
    RegisterModelsTypes();
    RegisterModelComponentTypes();
    Engine::Types::Register<GameEffect>();
    MountShippedContent();
    AddClips();
    AddFiles({
        {"rig.json", R"({"children": [{"name": "Hips", "children": [{"name": "Leg"}, {"name": "Spine", "children": [
            {"name": "Right", "position": [0, 0, 1], "children": [{"name": "Fist"}]}, {"name": "Left"}, {"name": "Back"},
            {"name": "Head", "children": [{"name": "Hair"}, {"name": "Hood", "active": false}, {"name": "Crown", "active": false}]}
        ]}]}]})"},
        {"blade.json", R"({"name": "Blade", "components": {"BoxCollider": {}, "EquipmentEntity": {
            "missileDamageTransform": "@Tip",
            "effects": [{"level": 10, "effectObjects": ["@Flame"]}, {"level": 5, "effectObjects": ["@Glow"]}]}},
            "children": [{"name": "Tip", "position": [0, 0, 2]}, {"name": "Glow"}, {"name": "Flame"}]})"},
        {"scabbard.json", R"({"name": "Scabbard"})"},
        {"board.json", R"({"name": "Board"})"},
        {"swords.json", R"({"type": "WeaponType"})"},
        {"sword.json", R"({"type": "WeaponItem", "weaponType": "swords",
            "equipmentModels": [{"equipSocket": "Right", "meshPrefab": "blade", "localPosition": [0, 0, 0.5]}],
            "offHandEquipmentModels": [{"equipSocket": "Left", "meshPrefab": "blade"}],
            "sheathModels": [{"equipSocket": "Back", "meshPrefab": "scabbard"}]})"},
        {"shield.json",
         R"({"type": "ShieldItem", "equipmentModels": [{"equipSocket": "Left", "meshPrefab": "board"}]})"},
        {"bolt.json", R"({"type": "Skill"})"},
        {"aura.json",
         R"({"name": "Aura", "components": {"GameEffect": {"effectSocket": "Hand", "isLoop": true, "poolSize": 1}}})"},
        {"stars.json", R"({"name": "Stars", "template": "aura"})"},
        {"dazed.json", R"({"type": "StatusEffect", "buff": {"ailment": "Stun", "effects": ["aura"]}})"},
        {"dizzy.json", R"({"type": "StatusEffect", "buff": {"ailment": "Stun"}})"},
    });

    // Starting would load the database and the home scene.
    Spawn(R"({"components": {"GameInstance": {"enabled": false, "stunEffects": ["stars"]}}})");
    GameInstance::AddSkills(Assets::Load<BaseSkill>("bolt"));
    GameInstance::AddStatusEffects(Assets::Load<StatusEffect>("dazed"));
    GameInstance::AddStatusEffects(Assets::Load<StatusEffect>("dizzy"));
}

ModelTest::~ModelTest() {
    // Objects go before the registries they were built from, which are then reset in the reverse
    // order of their registration.
    World::Reset();
    ResetModels();
    ResetGameData();
    ResetCore();
}

void ModelTest::Run(double seconds) {
    // Rounded, so that an inexact division does not cost a frame. Less than half a frame runs
    // nothing.
    for (int frame = Math::RoundToInt(static_cast<float>(seconds / FRAME)); frame > 0; --frame) {
        // Fed anew each frame and before the update, so that the update already works with the
        // current state.
        model->SetMovementState(fedState, fedExtraState, fedDirection, isFrozen);
        model->UpdateAnimation(FRAME);
        Step();
    }
}

void ModelTest::RunAs(MovementState state, double seconds, ExtraMovementState extraState) {
    // The state stays in force for later calls of Run, while the extra state falls back to None
    // unless it is passed again.
    fedState = state;
    fedExtraState = extraState;
    Run(seconds);
}

Vector3 ModelTest::PoseOf(std::string_view bone) const {
    const SceneObject& object = *body->FindDescendant(bone);
    // Brings the pose up to date before it is read, because a model that nobody sees may not be
    // posed every frame. The position is local, so the movement of parent bones does not mix into
    // the clip's X.
    Engine::Animated::EnsurePoseOf(object);
    return object.LocalPosition();
}

CharacterItemPtr ModelTest::NewItem(std::string_view name, int level) {
    // An empty name stands for an empty hand and gives an item without data, not a null pointer.
    if (name.empty())
        return std::make_shared<CharacterItem>();
    BaseItem* item = Assets::Load<BaseItem>(name);
    // Makes the definition known to the GameInstance before an item refers to it.
    GameInstance::AddItems(item);
    return CharacterItem::Create(*item, level);
}

// Both hands are filled in even when empty, and they share one level. Hands("") therefore means
// bare hands.
EquipWeaponsPtr ModelTest::Hands(std::string_view right, std::string_view left, int level) {
    const auto weapons = std::make_shared<EquipWeapons>();
    weapons->rightHand = NewItem(right, level);
    weapons->leftHand = NewItem(left, level);
    return weapons;
}

int ModelTest::IdOf(std::string_view definition) {
    return Assets::Load<BaseGameData>(definition)->DataId();
}

std::vector<std::string> ModelTest::On(std::string_view socket) const {
    std::vector<std::string> names;
    for (const SceneObject* child : body->FindDescendant(socket)->Children()) {
        // Looks at direct children only and skips inactive ones, such as a default model that has
        // given way to equipment. Any object of the body will do as the socket, as with
        // On("Blade").
        if (child->IsActive())
            names.push_back(child->Name());
    }
    return names;
}

} // namespace Orvane::Testing
