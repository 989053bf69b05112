/*
 * Keeps the selected object and gives input its turn in each frame. Enabled event systems register
 * with a pump, which in the interface phase lets the input module of the first one process input.
 * Changes of selection are reported to the listeners on the objects concerned.
 */
#include "engine/widgets/events/EventSystem.h"

#include "engine/scene/World.h"
#include "engine/widgets/controls/Selectable.h"
#include "engine/widgets/drawing/Canvas.h"
#include "engine/widgets/events/InputModule.h"
#include "engine/widgets/graphics/Graphic.h"

namespace Orvane::Engine {
namespace {

/// Gives the current event system its turn in each frame.
struct EventPump : System {
    // In the order of enabling. When the front one is disabled, the next becomes current.
    std::vector<Ref<EventSystem>> enabled;

    void Run(FramePhase phase) override {
        EventSystem* current = phase == FramePhase::Interface ? EventSystem::Current() : nullptr;
        InputModule* module = current ? current->GetComponent<InputModule>() : nullptr;
        if (module && module->IsActiveAndEnabled())
            module->Process(*current);
    }
};

} // namespace

void EventSystem::Describe(TypeBuilder<EventSystem>& type) {
    // Before the widgets that select themselves when they are enabled.
    type.Order(-300);
    type.Field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
}

EventSystem* EventSystem::Current() {
    const auto& enabled = World::GetSystem<EventPump>().enabled;
    return enabled.empty() ? nullptr : enabled.front().Get();
}

std::vector<SceneObject*> EventSystem::HitTest(Vector2 screenPoint) {
    std::vector<SceneObject*> objects;
    for (Graphic* graphic : Canvas::HitTest(screenPoint)) {
        // Only neighbours with the same owner are merged: graphics of A, A, B, A give the objects
        // A, B, A.
        if (objects.empty() || objects.back() != &graphic->Owner())
            objects.push_back(&graphic->Owner());
    }
    return objects;
}

void EventSystem::SetSelected(SceneObject* object, bool byPointer) {
    // Set even when the object stays the same, since a click may follow a selection by key. The
    // refresh below lets its controls take up the new flag.
    _showsSelection = !byPointer;
    if (object == _selected) {
        NotifyListeners<Selectable>(object, [](Selectable& control) { control.RefreshState(); });
        return;
    }
    // The new selection is stored before the old one hears of it, so a listener that asks finds
    // the new one and may replace it.
    SceneObject* previous = std::exchange(_selected, object);
    NotifyListeners<ISelectionListener>(previous, [](auto& listener) { listener.OnDeselect(); });
    // A listener may have selected something else in the meantime.
    if (_selected == object)
        NotifyListeners<ISelectionListener>(object, [](auto& listener) { listener.OnSelect(); });
}

bool EventSystem::IsPointerOverInterface(int pointerId) const {
    const InputModule* module = GetComponent<InputModule>();
    return module && module->IsPointerOverInterface(pointerId);
}

void EventSystem::OnEnable() {
    World::GetSystem<EventPump>().enabled.emplace_back(this);
}

void EventSystem::OnDisable() {
    // Done while still registered, so that listeners hearing OnDeselect can reach this system
    // through Current if it is the front one.
    SetSelected(nullptr);
    std::erase(World::GetSystem<EventPump>().enabled, Ref(this));
}

} // namespace Orvane::Engine
