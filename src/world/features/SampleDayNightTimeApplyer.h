#pragma once

#include "core/Vocabulary.h"
#include "engine/graphics/Light.h"

namespace Orvane {

/// Turns the time of day into the scene's ambient light and its sun.
class SampleDayNightTimeApplyer : public Component {
public:
    /// Both run from one midnight, at 0, to the next, at 1.
    Engine::Gradient ambientColor;
    Engine::Gradient directionalColor;
    Ref<Engine::Light> directionalLight;
    /// Follows the game's clock while a game is running.
    float timeOfDayPercent = 0.5f;

    static void Describe(TypeBuilder<SampleDayNightTimeApplyer>& type);

protected:
    void Update() override;
};

} // namespace Orvane
