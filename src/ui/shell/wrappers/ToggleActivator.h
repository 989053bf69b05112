#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

/// Switches objects whenever a toggle changes. It leaves them as they are until the first change.
class ToggleActivator : public Component {
public:
    Ref<Toggle> toggle;
    std::vector<Ref<SceneObject>> turnOnObjects;
    std::vector<Ref<SceneObject>> turnOffObjects;

    static void Describe(TypeBuilder<ToggleActivator>& type);

    void OnToggle(bool isOn);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Orvane
