#pragma once

#include "engine/scene/Component.h"

namespace Orvane::Engine {

/// A source of light. A camera uses the brightest sun, and the nearest few lamps, on the layers that it sees.
class Light : public Component {
public:
    /// A sun shines along its object's forward from far away; a lamp shines all round from its position.
    enum class Kind { Sun, Lamp };

    Kind kind = Kind::Sun;
    Color color = Color::WHITE;
    float intensity = 1;
    /// Where a lamp's light ends.
    float range = 10;
    /// Only a sun casts shadows.
    bool castShadows = true;
    /// How much of the sunlight a shadow takes away, from 0 to 1.
    float shadowStrength = 1;

    static void Describe(TypeBuilder<Light>& type);
    /// The enabled ones, in no particular order.
    static const std::vector<Light*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Orvane::Engine
