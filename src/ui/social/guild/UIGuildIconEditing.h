#pragma once

#include "ui/social/guild/UIGuildIcon.h"

namespace Orvane {

/// Sends a guild's new emblem, as its options text.
class UIGuildIconUpdater : public Component {
public:
    Ref<UIGuildIcon> uiGuildIcon;

    static void Describe(TypeBuilder<UIGuildIconUpdater>& type);

    /// The emblem that the view shows.
    void UpdateData();
    void UpdateData(GuildIcon* data);
};

/// Lets the leader pick the guild's emblem among those registered.
class UIGuildIconEditing : public UIBase {
public:
    Ref<SceneObject> listEmptyObject;
    Ref<UIGuildIcon> uiPrefab;
    Ref<SceneObject> uiContainer;
    /// Each shows the emblem that is picked.
    std::vector<Ref<UIGuildIcon>> selectedIcons;
    /// Sends each pick at once.
    bool updateGuildOptionsOnSelect = false;

    static void Describe(TypeBuilder<UIGuildIconEditing>& type);

    UIList& CacheList();
    UIGuildIconSelectionManager& CacheSelectionManager();
    UIGuildIconUpdater& GuildIconUpdater();

    /// Picks the emblem that is selected, or else the first.
    void UpdateData();
    virtual void UpdateData(int32_t selectedDataId);
    virtual void UpdateSelectedIcons();
    virtual void UpdateGuildOptions();

protected:
    void OnEnable() override;
    virtual void OnSelect(UIGuildIcon* ui);

private:
    Ref<UIList> _cacheList;
    Ref<UIGuildIconSelectionManager> _cacheSelectionManager;
};

} // namespace Orvane
