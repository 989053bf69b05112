#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Whether an alpha is on its way to 1, to 0, or at rest.
enum class FadeState { None, FadeIn, FadeOut };

/// The alpha after this frame, at a speed in full fades a second.
inline float StepFade(float alpha, FadeState state, float speed) {
    if (state == FadeState::None)
        return alpha;
    return Math::MoveTowards(alpha, state == FadeState::FadeIn ? 1.0f : 0.0f, speed * Time::DeltaTime());
}

} // namespace Orvane
