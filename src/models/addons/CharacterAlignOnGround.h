#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Tilts a character's root bone to the slope under its feet, as suits a beast on four legs.
class CharacterAlignOnGround : public Component {
public:
    Ref<SceneObject> rootBoneTransform;
    /// The bone's rotation on level ground, in degrees.
    Vector3 rootBoneRotation;
    /// How far below the character the ground may be.
    float alignOnGroundDistance = 1;
    LayerMask alignOnGroundLayerMask = LayerMask::All();
    float alignSpeed = 20;

    static void Describe(TypeBuilder<CharacterAlignOnGround>& type);

protected:
    void LateUpdate() override;

private:
    Quaternion _aligningQuaternion;
};

} // namespace Orvane
