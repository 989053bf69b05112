#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class BaseGameData;

/// The settings and the drawing of a definition's title, description and icon. A view derives from it too.
struct DefinitionDisplay {
    UILocaleKeySetting formatKeyTitle = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyDescription = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<TextWrapper> uiTextTitle;
    Ref<TextWrapper> uiTextDescription;
    Ref<Picture> imageIcon;

protected:
    template <class View>
    static void DescribeDefinition(TypeBuilder<View>& type) {
        type.Field("formatKeyTitle", &DefinitionDisplay::formatKeyTitle);
        type.Field("formatKeyDescription", &DefinitionDisplay::formatKeyDescription);
        type.Field("uiTextTitle", &DefinitionDisplay::uiTextTitle);
        type.Field("uiTextDescription", &DefinitionDisplay::uiTextDescription);
        type.Field("imageIcon", &DefinitionDisplay::imageIcon);
    }

    /// Null shows the texts for a missing definition, and no icon.
    void ShowDefinition(const BaseGameData* definition) const;
};

} // namespace Orvane
