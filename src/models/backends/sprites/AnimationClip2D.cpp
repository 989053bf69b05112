/*
 * Registers the sprite clip's fields with the type builder and, once a clip is loaded, rejects a
 * frame rate that is not above 0.
 */
#include "models/backends/sprites/AnimationClip2D.h"

#include "engine/graphics/Sprite.h"

namespace Orvane {

void AnimationClip2D::Describe(TypeBuilder<AnimationClip2D>& type) {
    type.Field("frames", &AnimationClip2D::frames);
    type.Field("framesPerSec", &AnimationClip2D::framesPerSec);
    type.Field("loop", &AnimationClip2D::loop);
    type.Field("flipX", &AnimationClip2D::flipX);
    type.Field("flipY", &AnimationClip2D::flipY);
}

void AnimationClip2D::OnLoaded() {
    // The negated comparison catches NaN as well as 0 and negative rates; `framesPerSec <= 0`
    // would let NaN through to the divisions by this rate.
    if (!(framesPerSec > 0))
        throw std::invalid_argument("framesPerSec must be above 0");
}

} // namespace Orvane
