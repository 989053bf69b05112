#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// A run of sprites that CharacterModel2D steps through.
class AnimationClip2D : public Asset {
public:
    std::vector<Engine::Sprite*> frames;
    float framesPerSec = 5;
    /// When false, the last frame stays.
    bool loop = true;
    bool flipX = false;
    bool flipY = false;

    static void Describe(TypeBuilder<AnimationClip2D>& type);

    /// In seconds.
    float Length() const { return static_cast<float>(frames.size()) / framesPerSec; }
    /// Changes the rate.
    void SetLength(float seconds) { framesPerSec = static_cast<float>(frames.size()) / seconds; }

protected:
    void OnLoaded() override;
};

} // namespace Orvane
