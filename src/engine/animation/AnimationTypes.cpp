/*
 * Registers the animation types, and gives the .gltf and .glb extensions the same importer, so
 * ImportGltf has to take both forms.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/BoneMask.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/gltf/GltfImporter.h"
#include "engine/scene/Assets.h"

namespace Orvane::Engine {

void RegisterAnimationTypes() {
    Types::Register<AnimationClip, BoneMask, StateMachine, Animator, ClipPlayer>();
    Assets::RegisterImporter(".gltf", ImportGltf);
    Assets::RegisterImporter(".glb", ImportGltf);
}

} // namespace Orvane::Engine
