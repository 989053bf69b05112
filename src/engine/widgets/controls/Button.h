#pragma once

#include "engine/widgets/controls/Selectable.h"

namespace Orvane::Engine {

/// Raises an event when it is clicked or submitted.
class Button : public Selectable, public IClickListener {
public:
    Event<> onClick;

    static void Describe(TypeBuilder<Button>& type);

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;
};

} // namespace Orvane::Engine
