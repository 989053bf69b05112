#pragma once

#include "ui/shell/activators/BaseActivator.h"

namespace Orvane {

/// Shows its objects while there is something for the player to activate.
class ActivateButtonActivator : public BaseActivator {
protected:
    std::optional<bool> Condition() const override;
};

/// Shows its objects while there is something that holding the activate button would open.
class HoldActivateButtonActivator : public BaseActivator {
protected:
    std::optional<bool> Condition() const override;
};

/// Shows its objects while there is something to pick up.
class PickUpButtonActivator : public BaseActivator {
protected:
    std::optional<bool> Condition() const override;
};

/// Shows its objects while the weapon in use can zoom.
class ZoomButtonActivator : public BaseActivator {
protected:
    std::optional<bool> Condition() const override;
};

/// Colours a crosshair by whether what is selected can be damaged.
class SetCrosshairColorWhileHitDamageable : public Component {
public:
    Color notHitColor = Color::GREEN;
    Color hitColor = Color::RED;
    std::vector<Ref<Picture>> crosshairImages;

    static void Describe(TypeBuilder<SetCrosshairColorWhileHitDamageable>& type);

protected:
    void LateUpdate() override;
};

} // namespace Orvane
