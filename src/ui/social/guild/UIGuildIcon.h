#pragma once

#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

class GuildIcon;

/// Shows a guild's emblem. Without one it shows the first that is registered.
class UIGuildIcon : public UISelectionEntry<GuildIcon*> {
public:
    Ref<Picture> imageIcon;

    static void Describe(TypeBuilder<UIGuildIcon>& type);

    void SetDataByDataId(int32_t dataId);

protected:
    void OnEnable() override;
    void UpdateData() override;
};

using GuildIconEvent = Event<GuildIcon* const&>;
using UIGuildIconEvent = Event<UIGuildIcon*>;

/// Keeps the selection of a list of emblems.
class UIGuildIconSelectionManager : public UISelectionManagerOf<GuildIcon*, UIGuildIcon> {};

} // namespace Orvane
