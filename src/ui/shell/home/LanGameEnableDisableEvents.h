#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Raises an event when it is enabled and when it is disabled, but only in single-player and LAN games.
class LanGameEnableDisableEvents : public Component {
public:
    Event<> onEnable;
    Event<> onDisable;

    static void Describe(TypeBuilder<LanGameEnableDisableEvents>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Orvane
