#pragma once

#include "core/Vocabulary.h"
#include "engine/widgets/events/EventSystem.h"

namespace Orvane {

/// Sees to it that there is an event system after every scene load, with its navigation events off.
class EventSystemManager : public Component {
public:
    /// The one that the last scene load found or made.
    static Engine::EventSystem* CurrentEventSystem() { return _currentEventSystem; }
    static Event<>& OnEventSystemReady() { return _onEventSystemReady; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded();

    static inline Ref<Engine::EventSystem> _currentEventSystem;
    static inline Event<> _onEventSystemReady;
};

} // namespace Orvane
