/*
 * Makes one skeleton follow another in two stages. PrepareTransforms pairs their humanoid bones
 * once and sorts the pairs, and LateUpdate then only walks that list and copies position and
 * rotation.
 */
#include "models/equipment/EquipmentModelBonesSetupByHumanBodyBonesUpdater.h"

#include "engine/animation/Animator.h"

namespace Orvane {
namespace {

/// After the components that bend the character's bones.
constexpr int BONE_COPY_ORDER = 100;

// Counts the object and its ancestors: null gives 0, an object without a parent 1, and its child
// 2. Sorting by this number puts parents before their children.
int DepthOf(const SceneObject* object) {
    return object ? 1 + DepthOf(object->Parent()) : 0;
}

} // namespace

void EquipmentModelBonesSetupByHumanBodyBonesUpdater::PredefinedBone::Describe(TypeBuilder<PredefinedBone>& type) {
    type.Field("boneType", &PredefinedBone::boneType);
    type.Field("boneTransform", &PredefinedBone::boneTransform);
}

void EquipmentModelBonesSetupByHumanBodyBonesUpdater::Describe(
    TypeBuilder<EquipmentModelBonesSetupByHumanBodyBonesUpdater>& type) {
    type.Order(BONE_COPY_ORDER);
    type.Field("predefinedBones", &EquipmentModelBonesSetupByHumanBodyBonesUpdater::predefinedBones);
}

void EquipmentModelBonesSetupByHumanBodyBonesUpdater::PrepareTransforms(Engine::Animator* src, Engine::Animator* dst) {
    // Without both animators the call changes nothing, and pairs from an earlier call stay.
    if (!src || !dst)
        return;
    _copyingTransforms.clear();
    for (int id = 0; id < Engine::HUMANOID_BONE_COUNT; ++id) {
        const auto bone = static_cast<Engine::HumanoidBone>(id);
        SceneObject* from = src->Bone(bone);
        // The equipment's animator has the first say; the predefined list only fills its gaps.
        SceneObject* to = dst->Bone(bone) ? dst->Bone(bone) : FindPredefinedBone(bone);
        if (from && to)
            _copyingTransforms.push_back({from, to});
    }
    // A parent that was placed after its children would drag them off their places.
    std::ranges::stable_sort(_copyingTransforms, {}, [](const TransformCopyData& pair) { return DepthOf(pair.dst); });
}

void EquipmentModelBonesSetupByHumanBodyBonesUpdater::LateUpdate() {
    for (const auto& [src, dst] : _copyingTransforms) {
        // Both were present when they were paired, so this covers a reference that has become
        // empty since.
        if (src && dst)
            dst->SetPose(src->Position(), src->Rotation());
    }
}

SceneObject* EquipmentModelBonesSetupByHumanBodyBonesUpdater::FindPredefinedBone(Engine::HumanoidBone bone) const {
    // If a bone type is listed twice, the first entry counts.
    const auto found = std::ranges::find(predefinedBones, bone, &PredefinedBone::boneType);
    return found == predefinedBones.end() ? nullptr : found->boneTransform.Get();
}

} // namespace Orvane
