#pragma once

#include "core/logging/LogGUI.h"
#include "engine/widgets/controls/ScrollView.h"
#include "ui/helpers/Overlay.h"

namespace Orvane {

/// Shows the lines of the LogGUI on its object along the top of the screen.
class LogGUIView : public Overlay {
protected:
    void OnCreate() override { _console = GetComponent<LogGUI>(); }
    void Build(SceneObject& canvas) override;
    void Update() override;

private:
    void ShowLines();

    Ref<LogGUI> _console;
    Ref<Engine::ScrollView> _scrollView;
};

} // namespace Orvane
