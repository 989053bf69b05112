/*
 * Lists the fields of InputBindings and of its nested Axis for the type builder, pairing each name
 * with its member.
 */
#include "engine/input/InputBindings.h"

namespace Orvane::Engine {

// The pairs are written by hand, so a member added to Axis stays undescribed until it gets a line
// here.
void InputBindings::Axis::Describe(TypeBuilder<Axis>& type) {
    type.Field("negative", &Axis::negative);
    type.Field("positive", &Axis::positive);
    type.Field("easing", &Axis::easing);
    type.Field("motion", &Axis::motion);
    type.Field("motionScale", &Axis::motionScale);
    type.Field("stick", &Axis::stick);
    type.Field("deadZone", &Axis::deadZone);
    type.Field("stickScale", &Axis::stickScale);
    type.Field("stickIsSpeed", &Axis::stickIsSpeed);
}

void InputBindings::Describe(TypeBuilder<InputBindings>& type) {
    type.Field("buttons", &InputBindings::buttons);
    type.Field("axes", &InputBindings::axes);
}

} // namespace Orvane::Engine
