#pragma once

#include "ui/shell/settings/graphics/IGraphicSetting.h"

namespace Orvane::GraphicSettings {

/// Applies every graphics widget below it, for a screen that has a confirming button.
class GraphicSettingManager : public Component {
public:
    static void Describe(TypeBuilder<GraphicSettingManager>& type);

    void Apply();

protected:
    void OnStart() override;

private:
    std::vector<Ref<IGraphicSetting>> _graphicSettings;
};

} // namespace Orvane::GraphicSettings
