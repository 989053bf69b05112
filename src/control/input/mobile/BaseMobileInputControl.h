#pragma once

#include "control/input/mobile/MobileInputArea.h"
#include "engine/widgets/events/Listeners.h"

namespace Orvane {

/// An on-screen control that shows its state by its opacity, times the one that the player has chosen for it.
class BaseMobileInputControl : public Component, public IMobileInputArea, public Engine::IPressListener {
protected:
    virtual float GetAlphaByCurrentState() const = 0;
    void ShowState();

    void OnStart() override;

private:
    bool IsBeingArranged() const;

    float _alphaMultiplier = 1;
};

} // namespace Orvane
