#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

/// Raises an event for each mouse button that clicks its element.
class UIClick : public Component, public Engine::IClickListener {
public:
    Event<> onLeftClick;
    Event<> onMiddleClick;
    Event<> onRightClick;

    static void Describe(TypeBuilder<UIClick>& type);

    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace Orvane
