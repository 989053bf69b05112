/*
 * Holds the opacity and the input switches of a tree and makes changes to them take effect:
 * opacity and pointer blocking mark the drawing as out of date, while interactability is passed on
 * to the controls below.
 */
#include "engine/widgets/graphics/OpacityGroup.h"

#include "engine/widgets/controls/Selectable.h"

namespace Orvane::Engine {

void OpacityGroup::Describe(TypeBuilder<OpacityGroup>& type) {
    type.Base<Widget>();
    type.Shorthand("opacity");
    type.Field("opacity", &OpacityGroup::_opacity);
    type.Field("interactable", &OpacityGroup::_interactable);
    type.Field("blocksPointer", &OpacityGroup::_blocksPointer);
    type.Operation("SetOpacity", &OpacityGroup::SetOpacity);
    type.Operation("SetInteractable", &OpacityGroup::SetInteractable);
}

void OpacityGroup::SetOpacity(float opacity) {
    opacity = Math::Clamp01(opacity);
    if (std::exchange(_opacity, opacity) != opacity)
        InvalidateDrawing();
}

void OpacityGroup::SetInteractable(bool interactable) {
    if (std::exchange(_interactable, interactable) == interactable)
        return;
    // The switch is set before this loop, so a control that looks it up while refreshing finds the
    // new value.
    for (Selectable* control : FindAllInChildren<Selectable>())
        control->RefreshState();
}

void OpacityGroup::SetBlocksPointer(bool blocksPointer) {
    if (std::exchange(_blocksPointer, blocksPointer) != blocksPointer)
        InvalidateDrawing();
}

} // namespace Orvane::Engine
