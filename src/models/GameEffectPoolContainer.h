#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class GameEffect;

/// A pooled effect, and the place where it plays.
struct GameEffectPoolContainer {
    Ref<SceneObject> container;
    GameEffect* effectTemplate = nullptr;

    static void Describe(TypeBuilder<GameEffectPoolContainer>& type);

    /// Plays the effect at the container, which it follows. Null when either is missing.
    GameEffect* GetInstance() const;
};

} // namespace Orvane
