/*
 * Turns the input of a frame into pointer events and navigation. Process takes the mouse, then
 * touches, then keys, so keys already go to what a press has just selected. Each mouse button and
 * each touch id has a Pointer that keeps its press and drag from frame to frame; this code finds
 * the object under it and calls its steps in order.
 */
#include "engine/widgets/events/InputModule.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/widgets/controls/FocusScope.h"

namespace Orvane::Engine {
namespace {

constexpr double FIRST_REPEAT_SECONDS = 0.4;
constexpr double REPEAT_SECONDS = 0.1;
constexpr float STICK_THRESHOLD = 0.6f;

SceneObject* FrontObjectAt(Vector2 point) {
    const std::vector<SceneObject*> hits = EventSystem::HitTest(point);
    return hits.empty() ? nullptr : hits.front();
}

std::optional<NavigationDirection> HeldDirection() {
    const Vector2 stick(Input::GamepadValue(GamepadAxis::LeftX), Input::GamepadValue(GamepadAxis::LeftY));
    const struct {
        NavigationDirection direction;
        KeyCode key;
        KeyCode button;
        float tilt;
    } sources[] = {
        {NavigationDirection::Left, KeyCode::Left, KeyCode::GamepadLeft, -stick.x},
        {NavigationDirection::Right, KeyCode::Right, KeyCode::GamepadRight, stick.x},
        {NavigationDirection::Up, KeyCode::Up, KeyCode::GamepadUp, stick.y},
        {NavigationDirection::Down, KeyCode::Down, KeyCode::GamepadDown, -stick.y},
    };
    // WasPressed catches a key that went down and up again within one frame.
    const auto isDown = [](KeyCode key) { return Input::IsHeld(key) || Input::WasPressed(key); };
    // The first match wins, so left and right come before up and down: a stick at (0.7, 0.9) alone
    // gives Right.
    for (const auto& [direction, key, button, tilt] : sources) {
        if (isDown(key) || isDown(button) || tilt > STICK_THRESHOLD)
            return direction;
    }
    return std::nullopt;
}

} // namespace

bool InputModule::IsPointerOverInterface(int pointerId) const {
    // Any negative id asks the left button's pointer, the only one of the mouse whose hover is
    // updated. A touch id not met so far gives false.
    if (pointerId < 0)
        return _mouse[0].IsOverInterface();
    return HasIndex(_fingers, pointerId) && _fingers[pointerId].IsOverInterface();
}

void InputModule::Process(EventSystem& system) {
    ProcessMouse(system);
    ProcessTouches(system);
    ProcessKeys(system);
}

void InputModule::OnDisable() {
    // Ends presses, drags and hovering without a click or a drop, so that no control stays pressed
    // while the module is off.
    std::ranges::for_each(_mouse, &Pointer::Cancel);
    std::ranges::for_each(_fingers, &Pointer::Cancel);
}

void InputModule::ProcessMouse(EventSystem& system) {
    const Vector2 position = Input::MousePosition();
    _hasMouse |= position != Vector2();
    // A locked cursor hits nothing, which also ends any hovering.
    SceneObject* hit = _hasMouse && !Input::IsCursorLocked() ? FrontObjectAt(position) : nullptr;
    for (Pointer& pointer : _mouse)
        pointer.MoveTo(position, hit);
    // One pointer reports the hover for the whole mouse; otherwise objects would hear each enter
    // and exit three times.
    _mouse[0].UpdateHover();

    for (int button = 0; button < Count(_mouse); ++button) {
        const KeyCode key = MouseButtonKey(button);
        Pointer& pointer = _mouse[button];
        // Comes before the release, so that the last movement still reaches the dragged object
        // before the end of its drag.
        pointer.Drag();
        // Within one frame the button may have gone up and down again, or down and up.
        if (Input::WasReleased(key))
            pointer.Release();
        if (Input::WasPressed(key)) {
            pointer.Press(system);
            // Down and up within this frame: the release above came too early for this press,
            // which would otherwise stay open.
            if (!Input::IsHeld(key))
                pointer.Release();
        }
    }
    if (Input::WheelDelta() != Vector2())
        _mouse[0].Scroll(Input::WheelDelta());
}

void InputModule::ProcessTouches(EventSystem& system) {
    for (const Touch& touch : Input::Touches()) {
        // Adds pointers until the id is a valid index: id 2 with none present creates 0, 1 and 2.
        // Growing a deque at its end leaves the others in place.
        while (Count(_fingers) <= touch.id)
            _fingers.emplace_back(Count(_fingers));
        Pointer& pointer = _fingers[touch.id];
        pointer.MoveTo(touch.position, FrontObjectAt(touch.position));
        pointer.UpdateHover();
        if (touch.phase == TouchPhase::Began)
            pointer.Press(system);
        else
            pointer.Drag();
        // An ended touch is released with its hit, so it can click or drop, and is then cancelled
        // to end its hover. A canceled touch only gets the latter.
        if (touch.phase == TouchPhase::Ended)
            pointer.Release();
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            pointer.Cancel();
    }
}

std::optional<NavigationDirection> InputModule::NextMove() {
    const std::optional<NavigationDirection> direction = HeldDirection();
    // Any change counts as new, so going from Left to Up steps at once. Letting go is a change
    // too, but returns the empty direction.
    const bool isNew = std::exchange(_heldDirection, direction) != direction;
    if (!isNew && Time::UnscaledNow() < _nextMoveTime)
        return std::nullopt;
    // A direction held from second 10 steps at 10, 10.4 and 10.5, each time in the first frame
    // that gets there; the next wait counts from that frame.
    _nextMoveTime = Time::UnscaledNow() + (isNew ? FIRST_REPEAT_SECONDS : REPEAT_SECONDS);
    return direction;
}

void InputModule::ProcessKeys(EventSystem& system) {
    // Runs before the early return, so that the held direction and its timing stay current while a
    // listener takes the keys.
    const std::optional<NavigationDirection> move = NextMove();
    // Looks the selection up at each call, so a submit in the same frame as a move goes to the
    // newly selected object.
    const auto notify = [&](auto call) { NotifyListeners<ISelectionListener>(system.Selected(), call); };
    bool taken = false;
    notify([&](auto& listener) { taken |= listener.TakeKeys(); });
    if (taken || !system.sendNavigationEvents)
        return;

    // Without an active selection there is nothing to move from, so the step goes to FocusScope
    // instead.
    if (move && system.Selected() && system.Selected()->IsActive())
        notify([&](auto& listener) { listener.OnMove(*move); });
    else if (move)
        FocusScope::SelectAnything();
    // A button that was merely clicked last must not answer the Enter that was meant for the game.
    if (system.ShowsSelection() && (Input::WasPressed(KeyCode::Enter) || Input::WasPressed(KeyCode::KeypadEnter) ||
                                    Input::WasPressed(KeyCode::GamepadSouth)))
        notify([](auto& listener) { listener.OnSubmit(); });
    // Unlike submit, cancel does not depend on whether the selection is shown.
    if (Input::WasPressed(KeyCode::Escape) || Input::WasPressed(KeyCode::GamepadEast))
        notify([](auto& listener) { listener.OnCancel(); });
}

} // namespace Orvane::Engine
