#pragma once

#include "core/Vocabulary.h"
#include "engine/animation/HumanoidBone.h"

namespace Orvane::Engine {
class Animator;
}

namespace Orvane {

/// Sits on a piece of equipment, and late in every frame gives its bones the poses of the character's.
class EquipmentModelBonesSetupByHumanBodyBonesUpdater : public Component {
public:
    struct PredefinedBone {
        Engine::HumanoidBone boneType = Engine::HumanoidBone::Hips;
        Ref<SceneObject> boneTransform;

        static void Describe(TypeBuilder<PredefinedBone>& type);
    };

    /// For the bones that the equipment's animator does not know.
    std::vector<PredefinedBone> predefinedBones;

    static void Describe(TypeBuilder<EquipmentModelBonesSetupByHumanBodyBonesUpdater>& type);

    /// Pairs the bones that both skeletons have.
    void PrepareTransforms(Engine::Animator* src, Engine::Animator* dst);

protected:
    void LateUpdate() override;

private:
    struct TransformCopyData {
        Ref<SceneObject> src;
        Ref<SceneObject> dst;
    };

    SceneObject* FindPredefinedBone(Engine::HumanoidBone bone) const;

    std::vector<TransformCopyData> _copyingTransforms;
};

} // namespace Orvane
