#pragma once

#include "engine/scene/Component.h"

namespace Orvane::Engine {

/// The ambient light, sky and fog of the scene.
struct Atmosphere {
    /// What falls on a surface that faces up, even in shadow.
    Color ambientLight{0.60f, 0.66f, 0.78f};
    /// Multiplies the ambient light for a surface that faces down.
    Color groundTint{0.80f, 0.72f, 0.60f};
    Color skyColor{0.27f, 0.52f, 0.88f};
    Color horizonColor{0.72f, 0.84f, 0.94f};
    /// Also the colour of the sky below the horizon.
    Color fogColor{0.76f, 0.85f, 0.93f};
    bool fog = false;
    /// The distances at which fog begins and at which it hides everything.
    float fogStart = 40;
    float fogEnd = 180;
    /// Makes sky and fog follow the sun through dusk into night, and puts the sun out below the horizon.
    bool followsSun = false;
    Color duskColor{0.98f, 0.62f, 0.42f};
    Color nightColor{0.07f, 0.10f, 0.20f};

    /// The one that is drawn, to be read or changed: an enabled SceneAtmosphere's, or else a shared default.
    static Atmosphere& Current();
    static void Reset();
};

/// Gives a scene its atmosphere for as long as it is enabled.
class SceneAtmosphere : public Component, public Atmosphere {
public:
    static void Describe(TypeBuilder<SceneAtmosphere>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Orvane::Engine
