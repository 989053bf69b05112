#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/TypeBuilder.h"

namespace Orvane::Engine {

/// The named buttons and axes of a game.
class InputBindings : public Asset {
public:
    enum class Motion { None, MouseX, MouseY, Wheel };

    /// An axis reads whichever of its sources is farthest from 0.
    struct Axis {
        std::vector<KeyCode> negative;
        std::vector<KeyCode> positive;
        /// How fast keys move the smoothed value, in units a second.
        float easing = 8;

        /// Pixels or notches in this frame, times the scale.
        Motion motion = Motion::None;
        float motionScale = 1;

        std::optional<GamepadAxis> stick;
        float deadZone = 0.2f;
        float stickScale = 1;
        /// Multiplies the stick by the frame's length, for an axis whose other source is a motion.
        bool stickIsSpeed = false;

        static void Describe(TypeBuilder<Axis>& type);
    };

    /// A button is held while any of its keys is.
    OrderedMap<std::string, std::vector<KeyCode>> buttons;
    OrderedMap<std::string, Axis> axes;

    static void Describe(TypeBuilder<InputBindings>& type);
};

} // namespace Orvane::Engine
