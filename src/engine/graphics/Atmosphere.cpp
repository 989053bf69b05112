/*
 * Chooses the atmosphere that is drawn. A SceneAtmosphere is in a roster of Atmosphere pointers
 * while it is enabled; Current gives the roster's last member, or the shared default when the
 * roster is empty. A change made through Current therefore lands in whichever of them is current
 * at that moment.
 */
#include "engine/graphics/Atmosphere.h"

#include "engine/graphics/Roster.h"

namespace Orvane::Engine {

namespace {

Atmosphere defaultAtmosphere;

} // namespace

Atmosphere& Atmosphere::Current() {
    const auto& enabled = Roster<Atmosphere>::Members();
    return enabled.empty() ? defaultAtmosphere : *enabled.back();
}

void Atmosphere::Reset() {
    // Enabled SceneAtmospheres keep their values.
    defaultAtmosphere = {};
}

void SceneAtmosphere::Describe(TypeBuilder<SceneAtmosphere>& type) {
    type.Field("ambientLight", &Atmosphere::ambientLight);
    type.Field("groundTint", &Atmosphere::groundTint);
    type.Field("skyColor", &Atmosphere::skyColor);
    type.Field("horizonColor", &Atmosphere::horizonColor);
    type.Field("fogColor", &Atmosphere::fogColor);
    type.Field("fog", &Atmosphere::fog);
    type.Field("fogStart", &Atmosphere::fogStart);
    type.Field("fogEnd", &Atmosphere::fogEnd);
    type.Field("followsSun", &Atmosphere::followsSun);
    type.Field("duskColor", &Atmosphere::duskColor);
    type.Field("nightColor", &Atmosphere::nightColor);
}

void SceneAtmosphere::OnEnable() {
    Roster<Atmosphere>::Join(this);
}

void SceneAtmosphere::OnDisable() {
    Roster<Atmosphere>::Leave(this);
}

} // namespace Orvane::Engine
