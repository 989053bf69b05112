#pragma once

#include "engine/input/InputTypes.h"
#include "engine/widgets/WidgetTypes.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace Orvane::Testing {

/// A world with the UI toolkit and an event system, on a screen of 1280 by 720.
class WidgetTest : public EngineTest, public UiDriver {
public:
    WidgetTest() {
        Engine::RegisterInputTypes();
        Engine::RegisterWidgetTypes();
        CreateEventSystem();
    }

    /// Puts objects, written as the elements of a JSON list, on a new overlay called "Screen", and steps a frame.
    Engine::SceneObject* Show(std::string_view children) {
        Engine::SceneObject* screen = Spawn(fmt::format(
            R"({{"name": "Screen", "components": {{"Canvas": {{}}, "CanvasScaler": {{}}}}, "children": [{}]}})",
            children));
        Step();
        return screen;
    }
};

} // namespace Orvane::Testing
