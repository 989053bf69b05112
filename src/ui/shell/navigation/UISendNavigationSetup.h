#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// For a screen that keys and gamepads can work: navigation events are on while any of these is enabled.
class UISendNavigationSetup : public Component {
public:
    /// The object of each enabled one, in the order of enabling.
    static const std::vector<Ref<SceneObject>>& EnabledComponents() { return _enabledComponents; }
    static bool IsBlockController() { return !_enabledComponents.empty(); }

    void UpdateSendNavigationEvents();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static inline std::vector<Ref<SceneObject>> _enabledComponents;
    /// Once it has come before the event system, it keeps the switch right in every frame.
    bool _cannotFindEventSystem = false;
};

} // namespace Orvane
