#pragma once

#include <utility>

#include "engine/widgets/events/Listeners.h"

namespace Orvane {

/// A finger that an on-screen control has taken. Events come only while it moves, so they only note where it is, and
/// the control acts on that once a frame.
struct HeldPointer {
    int id = 0;
    Engine::Vector2 position;
    /// Where it was when the control last acted.
    Engine::Vector2 previousPosition;

    explicit HeldPointer(const Engine::PointerEvent& event)
        : id(event.pointerId), position(event.position), previousPosition(event.position) {}

    void Follow(const Engine::PointerEvent& event) {
        if (event.pointerId == id)
            position = event.position;
    }
    Engine::Vector2 TakeTravel() { return position - std::exchange(previousPosition, position); }
};

} // namespace Orvane
