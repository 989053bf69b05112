#pragma once

#include "combat/effects/GameEffect.h"
#include "models/BaseCharacterModel.h"
#include "support/EngineTest.h"

namespace Orvane::Testing {

/// A small rig, with clips that say which of them plays: each holds Spine and Leg at its own X, and raises them by
/// one unit a second. Also a few weapons, a skill and a buff.
class ModelTest : public EngineTest {
public:
    /// The X of each clip, whose name is that of its enumerator.
    enum Clip {
        Rest,
        Idle,
        Move,
        Back,
        Sprint,
        Crouch,
        Swim,
        Jump,
        Fall,
        Land,
        Hurt,
        Dead,
        Attack,
        Stab,
        Cast,
        Charge,
        Draw,
        Stow,
        SwordIdle,
        Guard
    };

    ModelTest();
    ~ModelTest() override;

protected:
    /// An instance of the rig with these components.
    template <class Model = BaseCharacterModel>
    Model& SpawnModel(std::string_view components) {
        body = Spawn(fmt::format(R"({{"template": "rig", "components": {{{}}}}})", components));
        model = body->GetComponent<BaseCharacterModel>();
        return *body->GetComponent<Model>();
    }

    /// Steps the world and feeds the model, as its entity would.
    void Run(double seconds);
    void RunAs(MovementState state, double seconds = 0.6, ExtraMovementState extraState = ExtraMovementState::None);

    /// Which clip the bone shows; a fraction while clips are mixed.
    float Shown(std::string_view bone = "Leg") const { return PoseOf(bone).x; }
    float SecondsShown() const { return PoseOf("Leg").y; }

    static CharacterItemPtr NewItem(std::string_view name, int level = 1);
    static EquipWeaponsPtr Hands(std::string_view right, std::string_view left = {}, int level = 1);
    static int IdOf(std::string_view definition);
    void Wield(const EquipWeaponsPtr& weapons, bool isSheathed = false) {
        model->SetEquipItems({}, {weapons}, 0, isSheathed);
    }
    /// The names of the active objects on a socket.
    std::vector<std::string> On(std::string_view socket) const;

    static constexpr MovementState STANDING = MovementState::IsGrounded;
    static constexpr MovementState RUNNING = MovementState::IsGrounded | MovementState::Forward;
    /// The sockets of the rig, as settings of a model.
    static constexpr std::string_view SOCKETS = R"(
        "effectContainers": [{"effectSocket": "Hand", "transform": "@Right"}, {"effectSocket": "Hand", "transform": "@Left"}],
        "equipmentContainers": [
            {"equipSocket": "Right", "transform": "@Right", "defaultModel": "@Fist"},
            {"equipSocket": "Left", "transform": "@Left"},
            {"equipSocket": "Back", "transform": "@Back"},
            {"equipSocket": "Head", "defaultModel": "@Hair", "instantiatedObjects": ["@Hood", "@Crown"]}])";

    Ref<SceneObject> body;
    Ref<BaseCharacterModel> model;
    MovementState fedState = STANDING;
    ExtraMovementState fedExtraState = ExtraMovementState::None;
    Vector2 fedDirection{0, -1};
    bool isFrozen = false;

private:
    Vector3 PoseOf(std::string_view bone) const;
};

} // namespace Orvane::Testing
