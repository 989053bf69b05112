/*
 * Turns the change in distance between two fingers into the value of one axis. The pointer
 * handlers keep up to two fingers, Update measures them with Spread, and Pinch compares the result
 * with _previousSpread. When the spread becomes empty, Pinch writes a last zero and turns the
 * object's swipe area back on.
 */
#include "control/input/mobile/MobilePinchArea.h"

#include "control/input/InputManager.h"
#include "engine/scene/Application.h"
#include "engine/widgets/events/EventSystem.h"

namespace Orvane {

void MobilePinchArea::Describe(TypeBuilder<MobilePinchArea>& type) {
    type.Base<BaseMobileGestureArea>();
    type.Field("axisName", &MobilePinchArea::axisName);
    type.Field("sensitivity", &MobilePinchArea::sensitivity);
}

void MobilePinchArea::OnPointerDown(const Engine::PointerEvent& event) {
    if (Engine::Application::IsMobile() && _pointers.size() < 2 && !IsTakenElsewhere(event))
        _pointers.emplace_back(event);
}

void MobilePinchArea::OnDrag(const Engine::PointerEvent& event) {
    for (HeldPointer& pointer : _pointers)
        pointer.Follow(event);
}

void MobilePinchArea::OnPointerUp(const Engine::PointerEvent& event) {
    // Lifting one finger ends the pinch at once, while the other stays in the list and can pair
    // with a new one.
    if (std::erase_if(_pointers, [&](const HeldPointer& pointer) { return pointer.id == event.pointerId; }) > 0)
        Pinch(std::nullopt);
}

void MobilePinchArea::OnDisable() {
    _pointers.clear();
    Pinch(std::nullopt);
}

std::optional<float> MobilePinchArea::Spread() const {
    if (_pointers.size() == 2)
        return Math::Distance(_pointers[0].position, _pointers[1].position);
    if (Engine::Application::IsMobile() || Engine::Application::IsConsole() || !InputManager::GetMouseButton(1))
        return std::nullopt;

    const Vector2 mouse = InputManager::MousePosition();
    const std::vector<SceneObject*> under = Engine::EventSystem::HitTest(mouse);
    // The second finger is the mouse mirrored through the origin, so a mouse at (300, 400) gives a
    // spread of 1000.
    return !under.empty() && under.front() == &Owner() ? std::optional(Math::Distance(mouse, -mouse)) : std::nullopt;
}

void MobilePinchArea::Pinch(std::optional<float> spread) {
    const std::optional<float> previous = std::exchange(_previousSpread, spread);
    // Without a pinch now or before, the axis and the swipe area are left alone.
    if (!previous && !spread)
        return;
    // Fingers going from 400 to 380 apart give 20, and parting fingers give a negative value. The
    // first measurement has nothing to compare with and gives 0.
    const float closing = previous && spread && interactable ? *previous - *spread : 0;
    InputManager::SetAxis(axisName, FingerTravelToAxis(closing, sensitivity));
    InputManager::UpdateMobileInputDragging();
    if (auto* swipeArea = GetComponent<MobileSwipeArea>())
        swipeArea->interactable = !spread;
}

} // namespace Orvane
