#pragma once

#include "engine/graphics/Quality.h"
#include "engine/widgets/WidgetTypes.h"
#include "platform/Devices.h"
#include "support/EngineTest.h"

namespace Orvane::Testing {

/// A world with a small offscreen window, at the middle quality level whatever draws it.
class WindowTest : public EngineTest {
protected:
    static constexpr int SIDE = 200;

    WindowTest() {
        Engine::RegisterWidgetTypes();
        Engine::Quality::Current().SetLevel(1);
    }

    Engine::Platform::Devices devices{{.size = {SIDE, SIDE}, .offscreen = true}};
};

} // namespace Orvane::Testing
