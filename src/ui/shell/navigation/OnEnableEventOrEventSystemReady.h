#pragma once

#include "core/helpers/EventHelpers.h"
#include "ui/shell/navigation/EventSystemManager.h"

namespace Orvane {

/// Raises its event when it is enabled, and again, without the delay, after every scene load while it stays so.
class OnEnableEventOrEventSystemReady : public OnEnableEvent {
protected:
    void OnEnable() override {
        OnEnableEvent::OnEnable();
        EventSystemManager::OnEventSystemReady().Add(this, &OnEnableEvent::Trigger);
    }
    void OnDisable() override {
        OnEnableEvent::OnDisable();
        EventSystemManager::OnEventSystemReady().RemoveAll(this);
    }
};

} // namespace Orvane
