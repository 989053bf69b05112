#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {
class Slider;
}

namespace Orvane {

class MobileInputConfig;

/// Lets the player arrange the on-screen controls below its object.
class MobileInputConfigManager : public Component {
public:
    /// The panel with the sliders, shown while a control is selected.
    Ref<SceneObject> uiRoot;
    Ref<Engine::Slider> scaleSlider;
    Ref<Engine::Slider> alphaSlider;
    bool turnOnEditModeOnEnable = false;

    static void Describe(TypeBuilder<MobileInputConfigManager>& type);
    /// The one that was enabled last, for as long as it is.
    static MobileInputConfigManager* Instance() { return _instance; }

    void TurnOnEditMode() { SetEditMode(true); }
    void TurnOffEditMode() { SetEditMode(false); }
    void SelectMobileInput(MobileInputConfig* config);
    void DeselectMobileInput();

    /// Loads the layout of every control in the world, so that the real ones follow the editor's copies.
    void LoadConfig();
    void SaveConfig();
    /// Nothing is kept until SaveConfig.
    void ResetConfig();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetEditMode(bool isEditMode);

    static inline Ref<MobileInputConfigManager> _instance;
};

} // namespace Orvane
