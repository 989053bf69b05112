/*
 * Collects the graphics widgets among its children once at start, inactive ones included, and
 * applies each in turn on request.
 */
#include "ui/shell/settings/graphics/GraphicSettingManager.h"

namespace Orvane::GraphicSettings {

void GraphicSettingManager::Describe(TypeBuilder<GraphicSettingManager>& type) {
    type.Operation("Apply", &GraphicSettingManager::Apply);
}

void GraphicSettingManager::Apply() {
    for (IGraphicSetting* setting : _graphicSettings) {
        // A widget destroyed since the start reads as null.
        if (setting)
            setting->Apply();
    }
}

void GraphicSettingManager::OnStart() {
    const std::vector<IGraphicSetting*> found = FindAllInChildren<IGraphicSetting>(Inactive::Include);
    _graphicSettings.assign(found.begin(), found.end());
}

} // namespace Orvane::GraphicSettings
