#pragma once

#include "control/input/mobile/HeldPointer.h"
#include "control/input/mobile/MobileInputArea.h"

namespace Orvane {

/// An area that follows fingers from their first movement, unless another control has taken them.
class BaseMobileGestureArea : public Component,
                              public IMobileInputArea,
                              public Engine::IPressListener,
                              public Engine::IDragListener {
public:
    /// While off, it writes zeros.
    bool interactable = true;

    static void Describe(TypeBuilder<BaseMobileGestureArea>& type);

    bool WaitsForDragThreshold() const override { return false; }

protected:
    bool IsTakenElsewhere(const Engine::PointerEvent& event) const;
    void OnCreate() override;
};

/// Feeds the speed of one finger to two axes.
class MobileSwipeArea : public BaseMobileGestureArea {
public:
    bool useAxisX = true;
    bool useAxisY = true;
    std::string axisXName = "Horizontal";
    std::string axisYName = "Vertical";
    float xSensitivity = 1;
    float ySensitivity = 1;

    static void Describe(TypeBuilder<MobileSwipeArea>& type);

    bool IsSwiping() const { return _pointer && interactable; }

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;

protected:
    void Update() override;
    void OnDisable() override { Release(); }

private:
    void Release();
    void Feed(Vector2 travel) const;

    std::optional<HeldPointer> _pointer;
    bool _hasMoved = false;
};

} // namespace Orvane
