#include "control/input/mobile/BaseMobileInputControl.h"

#include "control/input/mobile/MobileInputConfig.h"
#include "engine/widgets/graphics/OpacityGroup.h"

namespace Orvane {

void BaseMobileInputControl::OnStart() {
    auto* config = GetComponent<MobileInputConfig>();
    if (config) {
        // It has loaded once already, when it was enabled.
        _alphaMultiplier = config->SavedAlpha();
        config->onLoadAlpha.Add(this, [this](float alpha) { _alphaMultiplier = alpha; });
    } else if (GetComponent<Engine::OpacityGroup>()) {
        return;
    }
    GetOrAddComponent<Engine::OpacityGroup>();
    ShowState();
}

bool BaseMobileInputControl::IsBeingArranged() const {
    const auto* config = GetComponent<MobileInputConfig>();
    return config && config->isEditMode;
}

void BaseMobileInputControl::ShowState() {
    // The editor's slider shows and saves this very opacity.
    if (auto* group = GetComponent<Engine::OpacityGroup>(); group && !IsBeingArranged())
        group->SetOpacity(_alphaMultiplier * GetAlphaByCurrentState());
}

} // namespace Orvane
