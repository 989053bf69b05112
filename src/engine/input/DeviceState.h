#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace Orvane::Engine {

/// The state of every device, worked out from their events one frame at a time.
class DeviceState {
public:
    /// A set of keys. Codes come from preferences, so any number may be asked about.
    class Keys {
    public:
        bool Has(KeyCode key) const { return IsKnown(key) && _bits[size_t(key)]; }
        bool Any() const { return _bits.any(); }
        void Set(KeyCode key, bool present) {
            if (IsKnown(key))
                _bits[size_t(key)] = present;
        }

    private:
        static bool IsKnown(KeyCode key) { return int(key) > 0 && int(key) < KEY_CODE_COUNT; }

        std::bitset<KEY_CODE_COUNT> _bits;
    };

    Keys held;
    Keys pressed;
    Keys released;
    Keys typed;
    Vector2 mousePosition;
    Vector2 mouseDelta;
    Vector2 wheelDelta;
    std::vector<Touch> touches;
    std::array<float, size_t(GamepadAxis::RightTrigger) + 1> gamepadAxes{};
    int gamepadCount = 0;
    std::string text;
    std::vector<InputEvent> events;

    void Queue(InputEvent event) { _queue.push_back(std::move(event)); }
    /// Forgets what lasts only a frame and takes in the queue.
    void Advance();

private:
    void AgeTouches();
    bool MustWait(const InputEvent& event);
    Touch* TouchOf(int64_t finger);
    void Release(KeyCode first, KeyCode last);

    void Take(const KeyEvent& event);
    void Take(const TextEvent& event);
    void Take(const MouseMoveEvent& event);
    void Take(const WheelEvent& event);
    void Take(const TouchEvent& event);
    void Take(const GamepadAxisEvent& event);
    void Take(const GamepadCountEvent& event);
    void Take(const FocusLostEvent& event);

    std::vector<InputEvent> _queue;
    /// The device's number for each of `touches`.
    std::vector<int64_t> _fingers;
};

} // namespace Orvane::Engine
