/*
 * Registers a light's fields and keeps the shared roster in step with enabling and disabling.
 */
#include "engine/graphics/Light.h"

#include "engine/graphics/Roster.h"

namespace Orvane::Engine {

void Light::Describe(TypeBuilder<Light>& type) {
    type.Field("kind", &Light::kind);
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("range", &Light::range);
    type.Field("castShadows", &Light::castShadows);
    type.Field("shadowStrength", &Light::shadowStrength);
}

// This is the roster's own vector, so enabling or disabling a light changes it under a running
// loop.
const std::vector<Light*>& Light::All() {
    return Roster<Light>::Members();
}

void Light::OnEnable() {
    Roster<Light>::Join(this);
}

void Light::OnDisable() {
    Roster<Light>::Leave(this);
}

} // namespace Orvane::Engine
