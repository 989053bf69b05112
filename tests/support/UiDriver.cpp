/*
 * Drives the user interface as a player would, by feeding input events to the engine and stepping
 * the world after each one. Element paths are looked up in the live scene, and a Spot turns an
 * element into a point only after checking that the pointer can reach it. The mouse, touch and key
 * gestures are built from a few single-event helpers, so a click or a drag spans several steps.
 * Lookups and Spots throw when they fail, which ends the test at the cause.
 */
#include "support/UiDriver.h"

#include "engine/base/Text.h"
#include "engine/widgets/events/InputModule.h"
#include "engine/widgets/graphics/Label.h"
#include "support/EngineTest.h"

namespace Orvane::Testing {

using namespace Engine;

namespace {

// Searches depth first, and a path may skip levels: "Shop/Buy" finds a Buy at any depth below a
// Shop. An object that does not match passes the same steps on to its children. The steps must not
// be empty. In the active pass, an inactive object rules out everything below it too.
SceneObject* FindElement(const std::vector<SceneObject*>& objects, std::span<const std::string> steps,
                         bool mustBeActive) {
    for (SceneObject* object : objects) {
        if (object->IsDestroyed() || (mustBeActive && !object->IsActive()))
            continue;
        const auto rest = steps.subspan(object->Name() == steps.front() ? 1 : 0);
        if (SceneObject* found = rest.empty() ? object : FindElement(object->Children(), rest, mustBeActive))
            return found;
    }
    return nullptr;
}

void FeedAndStep(InputEvent event) {
    Input::Feed(std::move(event));
    EngineTest::Step();
}

} // namespace

UiDriver::Spot::Spot(SceneObject* element) {
    if (!element->IsActive())
        throw std::runtime_error(fmt::format("{} is hidden", element->Path()));
    // Lets whatever has just appeared start and settle.
    EngineTest::Step();
    point = UiRect::Of(*element).WorldRect().Center();
    // The first hit may be a part of the element, such as its label, or something that contains
    // it; anything else is in the way.
    const std::vector<SceneObject*> hits = EventSystem::HitTest(point);
    if (hits.empty() || !(hits.front()->IsInside(*element) || element->IsInside(*hits.front())))
        throw std::runtime_error(fmt::format("The pointer cannot reach {}{}{}", element->Path(),
                                             hits.empty() ? "" : ", which is under ",
                                             hits.empty() ? "" : hits.front()->Path()));
}

SceneObject* UiDriver::Element(std::string_view path) {
    // Active elements win over hidden ones of the same path; a hidden one is still found, so that
    // its text or rectangle can be read.
    for (const bool mustBeActive : {true, false}) {
        if (SceneObject* found = FindElement(World::Roots(), Text::Split(path, '/'), mustBeActive))
            return found;
    }
    throw std::runtime_error(fmt::format("There is no element {}", path));
}

Rect UiDriver::RectOf(std::string_view path) {
    return UiRect::Of(*Element(path)).WorldRect();
}

std::string UiDriver::TextOf(std::string_view path) {
    return Part<Label>(path).GetText();
}

bool UiDriver::ShowsText(std::string_view text) {
    return std::ranges::any_of(World::FindAll<Label>(), [&](const Label* label) {
        return label->IsActiveAndEnabled() && label->GetText().find(text) != std::string::npos;
    });
}

std::string UiDriver::SelectedName() {
    const EventSystem* system = EventSystem::Current();
    return system && system->Selected() ? system->Selected()->Name() : "";
}

void UiDriver::MoveMouse(Spot spot) {
    FeedAndStep(MouseMoveEvent{spot.point, spot.point - Input::MousePosition()});
}

void UiDriver::Click(Spot spot, KeyCode button) {
    MoveMouse(spot);
    Press(button);
}

// Leaves the button held, so the caller must release it. The pointer moves a fifth of the way each
// time and ends exactly on the target.
void UiDriver::BeginDrag(Spot from, Spot to) {
    constexpr int FRAMES = 5;
    MoveMouse(from);
    Hold(KeyCode::MouseLeft);
    for (int frame = 1; frame <= FRAMES; ++frame)
        MoveMouse(Math::Lerp(from.point, to.point, static_cast<float>(frame) / FRAMES));
}

void UiDriver::Drag(Spot from, Spot to) {
    BeginDrag(from, to);
    Release(KeyCode::MouseLeft);
}

void UiDriver::TurnWheel(Spot spot, float notches) {
    MoveMouse(spot);
    FeedAndStep(WheelEvent{{0, notches}});
}

void UiDriver::Finger(int finger, TouchPhase phase, Spot spot) {
    FeedAndStep(TouchEvent{finger, phase, spot.point});
}

void UiDriver::Tap(Spot spot) {
    Finger(0, TouchPhase::Began, spot);
    Finger(0, TouchPhase::Ended, spot);
}

void UiDriver::Hold(KeyCode key) {
    FeedAndStep(KeyEvent{key, true});
}

void UiDriver::Release(KeyCode key) {
    FeedAndStep(KeyEvent{key, false});
}

void UiDriver::Press(KeyCode key) {
    Hold(key);
    Release(key);
}

void UiDriver::Press(KeyCode modifier, KeyCode key) {
    Hold(modifier);
    Press(key);
    Release(modifier);
}

void UiDriver::Type(std::string text) {
    FeedAndStep(TextEvent{std::move(text)});
}

void UiDriver::CreateEventSystem() {
    SceneObject* object = World::Create("EventSystem");
    object->AddComponent<EventSystem>();
    object->AddComponent<InputModule>();
    World::KeepAcrossScenes(*object);
}

} // namespace Orvane::Testing
