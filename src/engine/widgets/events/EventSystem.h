#pragma once

#include "engine/widgets/events/Listeners.h"

namespace Orvane::Engine {

/// Knows which object is selected and what the pointers are over. An InputModule on its object feeds it.
class EventSystem : public Component {
public:
    /// Whether keys and gamepads move the selection, submit and cancel.
    bool sendNavigationEvents = true;

    static void Describe(TypeBuilder<EventSystem>& type);

    /// Of the enabled ones, the one that was enabled first. May be null.
    static EventSystem* Current();
    /// The objects of the pointer targets under a screen point, front first.
    static std::vector<SceneObject*> HitTest(Vector2 screenPoint);

    SceneObject* Selected() const { return _selected; }
    /// Null selects nothing. What the pointer selects does not show it, since the player knows where that is.
    void SetSelected(SceneObject* object, bool byPointer = false);
    bool ShowsSelection() const { return _showsSelection; }

    /// Whether that pointer was over a target when this frame's input was handled.
    bool IsPointerOverInterface(int pointerId = -1) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SceneObject> _selected;
    bool _showsSelection = false;
};

} // namespace Orvane::Engine
