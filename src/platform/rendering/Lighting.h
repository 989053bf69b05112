#pragma once

#include "platform/rendering/ViewUniforms.h"

namespace Orvane::Engine {
class Camera;
class Light;
struct Atmosphere;
} // namespace Orvane::Engine

namespace Orvane::Engine::Platform {

/// The light in which one camera sees the scene.
class Lighting {
public:
    /// Complete but for the shadow's values.
    ViewUniforms uniforms;

    explicit Lighting(const Camera& camera);

    /// The sun, if it is up and casts shadows.
    const Light* ShadowCaster() const;
    int LampCount() const { return _lampCount; }

private:
    void TakeSun(const Camera& camera);
    void TakeLamps(const Camera& camera);
    void TakeAtmosphere(const Atmosphere& atmosphere);
    void FollowSun(const Atmosphere& atmosphere);

    const Light* _sun = nullptr;
    int _lampCount = 0;
};

} // namespace Orvane::Engine::Platform
