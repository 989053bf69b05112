/*
 * Fills the uniforms that describe the view, sun, lamps, sky and fog for one camera. The
 * constructor's order matters: the lamps are culled with the matrix and sorted by distance from
 * the eye, and the atmosphere may recolour the sun that was chosen before it. `ShadowCaster` reads
 * the finished colour, so a sun that has faded to black casts no shadow.
 */
#include "platform/rendering/Lighting.h"

#include "engine/graphics/Atmosphere.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Quality.h"
#include "platform/rendering/Frustum.h"

namespace Orvane::Engine::Platform {

namespace {

constexpr float AMBIENT_LEAN = 0.25f;

bool Reaches(const Light& light, Light::Kind kind, const Camera& camera) {
    return light.kind == kind && light.intensity > 0 && camera.layers.Contains(light.Owner().Layer());
}

} // namespace

Lighting::Lighting(const Camera& camera) {
    uniforms.worldToClip = camera.Projection() * camera.WorldToView();
    uniforms.clipToWorld = glm::inverse(uniforms.worldToClip);
    uniforms.eye = {camera.Owner().Position(), 1};
    TakeSun(camera);
    TakeLamps(camera);
    TakeAtmosphere(Atmosphere::Current());
    // A map seen from high above would be all fog.
    if (camera.orthographic)
        uniforms.fogPerUnit = 0;
}

const Light* Lighting::ShadowCaster() const {
    return _sun && _sun->castShadows && Vector3(uniforms.sunColor) != Vector3() ? _sun : nullptr;
}

void Lighting::TakeSun(const Camera& camera) {
    for (const Light* light : Light::All()) {
        // The strongest sun wins, and the first one found on a tie.
        if (Reaches(*light, Light::Kind::Sun, camera) && (!_sun || light->intensity > _sun->intensity))
            _sun = light;
    }
    if (_sun) {
        uniforms.towardSun = {-_sun->Owner().Forward(), AMBIENT_LEAN};
        uniforms.sunColor = ToLinearVector(_sun->color) * _sun->intensity;
    }
}

void Lighting::TakeLamps(const Camera& camera) {
    const Frustum frustum(uniforms.worldToClip);
    std::vector<std::pair<float, const Light*>> lamps;
    for (const Light* light : Light::All()) {
        const Vector3 position = light->Owner().Position();
        if (Reaches(*light, Light::Kind::Lamp, camera) && light->range > 0 &&
            frustum.MayShow({position, Vector3(2 * light->range)}))
            lamps.emplace_back(Math::Distance(position, Vector3(uniforms.eye)), light);
    }
    std::ranges::sort(lamps);

    _lampCount = std::min({Count(lamps), Quality::Current().LampLimit(), ViewUniforms::MAX_LAMPS});
    // Lamps dim as they near the first one that is left out, so that trading places with it does not show.
    const float cutoff = Count(lamps) > _lampCount ? lamps[_lampCount].first : Math::INFINITE;
    for (int i = 0; i < _lampCount; ++i) {
        const auto& [distance, lamp] = lamps[i];
        uniforms.lampPlaces[i] = {lamp->Owner().Position(), 1 / (lamp->range * lamp->range)};
        // The fade covers the last 3 units before the cutoff: with a cutoff of 20, a lamp at 18.5
        // has half its strength and one at 17 all of it. If no lamp is left out, the infinite
        // cutoff leaves them all at full strength.
        uniforms.lampColors[i] = ToLinearVector(lamp->color) * lamp->intensity * Math::Clamp01((cutoff - distance) / 3);
    }
}

void Lighting::TakeAtmosphere(const Atmosphere& atmosphere) {
    uniforms.ambientAbove = ToLinearVector(atmosphere.ambientLight);
    uniforms.ambientBelow = uniforms.ambientAbove * ToLinearVector(atmosphere.groundTint);
    uniforms.zenithColor = ToLinearVector(atmosphere.skyColor);
    uniforms.horizonColor = ToLinearVector(atmosphere.horizonColor);
    uniforms.fogColor = ToLinearVector(atmosphere.fogColor);
    uniforms.fogStart = atmosphere.fogStart;
    // The share of fog gained per unit of distance: from 10 to 60 it is 0.02. The lower limit
    // prevents a division by zero when both ends meet.
    uniforms.fogPerUnit = atmosphere.fog ? 1 / std::max(atmosphere.fogEnd - atmosphere.fogStart, 0.01f) : 0;
    if (atmosphere.followsSun)
        FollowSun(atmosphere);
}

// Blends the colours by the height of the sun, the upward part of the direction towards it.
// Without a sun the height is -1, which is full night. At height 0 `dusk` is 1 and `day` about
// 0.68, so the horizon is about two thirds dusk colour and one third doubled night colour. From
// 0.35 up the day's colours stay as they are.
void Lighting::FollowSun(const Atmosphere& atmosphere) {
    const float height = _sun ? uniforms.towardSun.y : -1;
    const float dusk = 1 - glm::smoothstep(0.0f, 0.35f, height);
    const float day = glm::smoothstep(-0.25f, 0.15f, height);
    const Vector4 night = ToLinearVector(atmosphere.nightColor);
    for (Vector4* low : {&uniforms.horizonColor, &uniforms.fogColor})
        *low = glm::mix(night * 2.0f, glm::mix(*low, ToLinearVector(atmosphere.duskColor), dusk), day);
    // The square makes the zenith darken sooner than the horizon.
    uniforms.zenithColor = glm::mix(night, uniforms.zenithColor, day * day);
    uniforms.sunColor *= glm::smoothstep(0.0f, 0.12f, height);
    // Lit from above by the night sky once the sun is gone, which keeps shapes readable.
    uniforms.towardSun.w *= glm::clamp(height * 8, -1.0f, 1.0f);
}

} // namespace Orvane::Engine::Platform
