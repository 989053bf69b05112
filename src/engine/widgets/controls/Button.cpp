/*
 * Turns an accepted click or a submit into onClick; a submit also calls Flash first, which a click
 * does not.
 */
#include "engine/widgets/controls/Button.h"

namespace Orvane::Engine {

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>();
    type.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event))
        onClick.Raise();
}

void Button::OnSubmit() {
    if (!IsInteractable())
        return;
    Flash();
    onClick.Raise();
}

} // namespace Orvane::Engine
