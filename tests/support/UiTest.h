#pragma once

#include "core/CoreTypes.h"
#include "engine/EngineTypes.h"
#include "mmo/client/ui/UIMmoScreens.h"
#include "support/WidgetTest.h"
#include "ui/UITypes.h"

namespace Orvane::Testing {

/// A WidgetTest with every screen class and the shipped layouts.
class UiTest : public WidgetTest {
public:
    UiTest() {
        RegisterCoreTypes();
        RegisterUITypes();
        MMO::RegisterMmoScreenTypes();
        MountShippedContent();
    }

    ~UiTest() override {
        Engine::ResetEngine();
        ResetUI();
        ResetCore();
    }
};

} // namespace Orvane::Testing
