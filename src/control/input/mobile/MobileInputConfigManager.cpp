/*
 * Runs the layout editor for the on-screen controls below its object. A touched control in edit
 * mode passes itself to SelectMobileInput, which ties the two sliders to its scale and opacity, so
 * that moving a slider changes the control directly. Edit mode, saving and resetting reach the
 * controls below this object, while loading reaches those of the whole world.
 */
#include "control/input/mobile/MobileInputConfigManager.h"

#include "control/input/mobile/MobileInputConfig.h"
#include "engine/widgets/controls/Slider.h"

namespace Orvane {
namespace {

void BindSlider(Engine::Slider* slider, float min, float max, float value, MobileInputConfig& config,
                void (MobileInputConfig::*set)(float)) {
    if (!slider)
        return;
    // The old listeners go first, so that the new range and value cannot reach the control
    // selected before. This also drops listeners that were added elsewhere.
    slider->onValueChanged.RemoveAllListeners();
    // The range precedes the value, so that a scale of 1.5 is not set while an earlier range
    // ending at 1 still stands.
    slider->SetRange(min, max);
    slider->SetValue(value);
    slider->onValueChanged.Add(&config, set);
}

} // namespace

void MobileInputConfigManager::Describe(TypeBuilder<MobileInputConfigManager>& type) {
    type.Field("uiRoot", &MobileInputConfigManager::uiRoot);
    type.Field("scaleSlider", &MobileInputConfigManager::scaleSlider);
    type.Field("alphaSlider", &MobileInputConfigManager::alphaSlider);
    type.Field("turnOnEditModeOnEnable", &MobileInputConfigManager::turnOnEditModeOnEnable);
    type.Operation("TurnOnEditMode", &MobileInputConfigManager::TurnOnEditMode);
    type.Operation("TurnOffEditMode", &MobileInputConfigManager::TurnOffEditMode);
    type.Operation("DeselectMobileInput", &MobileInputConfigManager::DeselectMobileInput);
    type.Operation("LoadConfig", &MobileInputConfigManager::LoadConfig);
    type.Operation("SaveConfig", &MobileInputConfigManager::SaveConfig);
    type.Operation("ResetConfig", &MobileInputConfigManager::ResetConfig);
}

void MobileInputConfigManager::OnEnable() {
    DeselectMobileInput();
    SetEditMode(turnOnEditModeOnEnable);
    _instance = this;
}

void MobileInputConfigManager::OnDisable() {
    // If another manager was enabled after this one, it stays the instance.
    if (Instance() == this)
        _instance = nullptr;
}

void MobileInputConfigManager::SetEditMode(bool isEditMode) {
    // Reaches only the controls found now; one added later keeps its own flag.
    for (MobileInputConfig* config : FindAllInChildren<MobileInputConfig>())
        config->isEditMode = isEditMode;
}

void MobileInputConfigManager::SelectMobileInput(MobileInputConfig* config) {
    if (uiRoot)
        uiRoot->SetActive(config != nullptr);
    // Null only hides the panel. The sliders keep their binding until the next selection.
    if (!config)
        return;
    BindSlider(scaleSlider, config->minScale, config->maxScale, config->CurrentScale(), *config,
               &MobileInputConfig::SetScale);
    BindSlider(alphaSlider, config->minAlpha, config->maxAlpha, config->CurrentAlpha(), *config,
               &MobileInputConfig::SetAlpha);
}

void MobileInputConfigManager::DeselectMobileInput() {
    SelectMobileInput(nullptr);
}

void MobileInputConfigManager::LoadConfig() {
    for (MobileInputConfig* config : World::FindAll<MobileInputConfig>()) {
        config->LoadPosition();
        config->LoadScale();
        config->LoadAlpha();
    }
}

void MobileInputConfigManager::SaveConfig() {
    for (MobileInputConfig* config : FindAllInChildren<MobileInputConfig>()) {
        config->SavePosition();
        config->SaveScale();
        config->SaveAlpha();
    }
    // Comes after the loop, so that every value is stored before controls sharing a save key read
    // it. Outside edit mode the saves above do nothing, and this puts the stored layout back.
    LoadConfig();
}

// Changes only controls in edit mode. Until SaveConfig runs, LoadConfig still brings back the
// stored layout.
void MobileInputConfigManager::ResetConfig() {
    for (MobileInputConfig* config : FindAllInChildren<MobileInputConfig>()) {
        config->ResetPosition();
        config->ResetScale();
        config->ResetAlpha();
    }
}

} // namespace Orvane
