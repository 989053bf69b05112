#pragma once

#include "control/input/mobile/MobileSwipeArea.h"

namespace Orvane {

/// Feeds how fast two fingers close to an axis. A swipe area on its object is quiet meanwhile. On a desktop, a drag
/// with the right mouse button stands for a pinch about the screen's bottom left corner.
class MobilePinchArea : public BaseMobileGestureArea {
public:
    std::string axisName = "Mouse ScrollWheel";
    float sensitivity = 1;

    static void Describe(TypeBuilder<MobilePinchArea>& type);

    bool IsPinching() const { return _previousSpread && interactable; }

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;

protected:
    void Update() override { Pinch(Spread()); }
    void OnDisable() override;

private:
    /// How far apart the fingers are; nothing without two.
    std::optional<float> Spread() const;
    void Pinch(std::optional<float> spread);

    std::vector<HeldPointer> _pointers;
    std::optional<float> _previousSpread;
};

} // namespace Orvane
