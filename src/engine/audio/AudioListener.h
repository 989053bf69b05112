#pragma once

#include "engine/scene/Component.h"

namespace Orvane::Engine {

/// Where the player's ears are. The one enabled last counts; with none they are at the main camera.
class AudioListener : public Component {
public:
    /// The object that hears, or null.
    static SceneObject* Ears();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Orvane::Engine
