/*
 * Draws guild emblems, lets one be picked from those registered in GameInstance::GuildIcons, and
 * sends the pick to the server. A pick runs from the selection manager's event to
 * UIGuildIconEditing::OnSelect, which refreshes the preview icons and, if so configured, goes on
 * through UpdateGuildOptions to UIGuildIconUpdater. The emblem is stored as an id inside the
 * guild's JSON options, so a change reads those options, replaces the id and sends the whole text
 * back. The first registered emblem stands in wherever none is known.
 */
#include "ui/social/guild/UIGuildIcon.h"

#include "gamedata/GameInstance.h"
#include "gamedata/skills/GuildIcon.h"
#include "network/actions/ClientGuildActions.h"
#include "network/handlers/IClientGuildHandlers.h"
#include "network/social/GuildData.h"
#include "network/social/GuildOptions.h"
#include "ui/social/Requests.h"
#include "ui/social/guild/UIGuildIconEditing.h"

namespace Orvane {
namespace {

GuildIcon* FirstGuildIcon() {
    return GameInstance::GuildIcons.empty() ? nullptr : GameInstance::GuildIcons.begin()->second;
}

} // namespace

void UIGuildIcon::Describe(TypeBuilder<UIGuildIcon>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("imageIcon", &UIGuildIcon::imageIcon);
}

void UIGuildIcon::SetDataByDataId(int32_t dataId) {
    GuildIcon* icon = Engine::ValueOr(GameInstance::GuildIcons, dataId);
    // An id that is not registered falls back to the first emblem, and an empty registry leaves
    // the data null.
    SetData(icon ? icon : FirstGuildIcon());
}

void UIGuildIcon::OnEnable() {
    UISelectionEntry::OnEnable();
    UpdateData();
}

void UIGuildIcon::UpdateData() {
    // The fallback is for drawing only: Data() stays null, which matters to callers that read it.
    const GuildIcon* icon = Data() ? Data() : FirstGuildIcon();
    if (!imageIcon)
        return;
    Sprite* sprite = icon ? icon->Icon() : nullptr;
    // Without a sprite the whole image object is hidden, so no blank picture is left behind.
    imageIcon->Owner().SetActive(sprite != nullptr);
    imageIcon->SetSprite(sprite);
    imageIcon->SetKeepAspect(true);
}

void UIGuildIconUpdater::Describe(TypeBuilder<UIGuildIconUpdater>& type) {
    type.Field("uiGuildIcon", &UIGuildIconUpdater::uiGuildIcon);
    // The cast picks the overload without parameters, since the bare name would be ambiguous.
    type.Operation("UpdateData", static_cast<void (UIGuildIconUpdater::*)()>(&UIGuildIconUpdater::UpdateData));
}

void UIGuildIconUpdater::UpdateData() {
    if (uiGuildIcon)
        UpdateData(uiGuildIcon->Data());
}

void UIGuildIconUpdater::UpdateData(GuildIcon* data) {
    const GuildData* guild = GameInstance::JoinedGuild.get();
    // A null emblem sends nothing. That includes a view which draws the fallback but has no data
    // of its own.
    if (!guild || !data)
        return;
    // Starting from the guild's present options keeps the other settings in them; building the
    // text from the icon id alone would reset those.
    GuildOptions options = GuildOptions::FromJson(guild->options);
    options.iconDataId = data->DataId();
    Requests::Send(&IClientGuildHandlers::RequestChangeGuildOptions, {.options = options.ToJson()},
                   &ClientGuildActions::ResponseChangeGuildOptions);
}

void UIGuildIconEditing::Describe(TypeBuilder<UIGuildIconEditing>& type) {
    type.Base<UIBase>();
    type.Field("listEmptyObject", &UIGuildIconEditing::listEmptyObject);
    type.Field("uiPrefab", &UIGuildIconEditing::uiPrefab);
    type.Field("uiContainer", &UIGuildIconEditing::uiContainer);
    type.Field("selectedIcons", &UIGuildIconEditing::selectedIcons);
    type.Field("updateGuildOptionsOnSelect", &UIGuildIconEditing::updateGuildOptionsOnSelect);
    type.Operation("UpdateGuildOptions", &UIGuildIconEditing::UpdateGuildOptions);
}

UIList& UIGuildIconEditing::CacheList() {
    if (!_cacheList) {
        // The prefab and container are read once, when the list is created, so they must be set
        // before the first call.
        _cacheList = Owner().AddComponent<UIList>();
        _cacheList->uiPrefab = uiPrefab ? &uiPrefab->Owner() : nullptr;
        _cacheList->uiContainer = uiContainer;
    }
    return *_cacheList;
}

UIGuildIconSelectionManager& UIGuildIconEditing::CacheSelectionManager() {
    if (!_cacheSelectionManager) {
        _cacheSelectionManager = GetComponent<UIGuildIconSelectionManager>();
        if (!_cacheSelectionManager)
            _cacheSelectionManager = Owner().AddComponent<UIGuildIconSelectionManager>();
    }
    // Set on every call, so a component that was already on the object cannot keep another
    // selection mode.
    _cacheSelectionManager->selectionMode = UISelectionMode::SelectSingle;
    return *_cacheSelectionManager;
}

UIGuildIconUpdater& UIGuildIconEditing::GuildIconUpdater() {
    UIGuildIconUpdater* updater = GetComponent<UIGuildIconUpdater>();
    return updater ? *updater : *Owner().AddComponent<UIGuildIconUpdater>();
}

void UIGuildIconEditing::OnEnable() {
    UIBase::OnEnable();
    // Removing the handler before adding it keeps one subscription however often the dialog is
    // enabled. A second one would run OnSelect twice for a pick.
    CacheSelectionManager().eventOnSelected.Remove(this, &UIGuildIconEditing::OnSelect);
    CacheSelectionManager().eventOnSelected.Add(this, &UIGuildIconEditing::OnSelect);
    if (const GuildData* guild = GameInstance::JoinedGuild.get())
        UpdateData(GuildOptions::FromJson(guild->options).iconDataId);
    else
        UpdateData();
}

void UIGuildIconEditing::UpdateData() {
    const UIGuildIcon* selected = CacheSelectionManager().SelectedUI();
    // The id is read before the overload below clears the selection. With nothing selected, 0 is
    // passed on.
    UpdateData(selected && selected->Data() ? selected->Data()->DataId() : 0);
}

void UIGuildIconEditing::UpdateData(int32_t selectedDataId) {
    UIGuildIconSelectionManager& manager = CacheSelectionManager();
    // The old selection goes before the entries are rebuilt, so the manager does not hold on to
    // views from the previous fill.
    manager.DeselectSelectedUI();
    manager.Clear();
    std::vector<GuildIcon*> icons;
    for (const auto& [dataId, icon] : GameInstance::GuildIcons)
        icons.push_back(icon);
    if (icons.empty()) {
        CacheList().HideAll();
        SetActive(listEmptyObject, true);
        return;
    }
    SetActive(listEmptyObject, false);
    CacheList().Generate(icons, [&](int index, GuildIcon* icon, SceneObject* entry) {
        UIGuildIcon* view = entry ? entry->GetComponent<UIGuildIcon>() : nullptr;
        if (!view)
            return;
        view->SetData(icon);
        view->Show();
        manager.Add(view);
        // The first entry is selected as a default and a later match replaces it. With ids 3, 5
        // and 8 and a wanted id of 5, entry 3 is clicked and then 5; a wanted id of 9 leaves 3
        // selected.
        if (index == 0 || icon->DataId() == selectedDataId)
            view->OnClickSelect();
    });
}

void UIGuildIconEditing::OnSelect(UIGuildIcon*) {
    UpdateSelectedIcons();
    if (updateGuildOptionsOnSelect)
        UpdateGuildOptions();
}

void UIGuildIconEditing::UpdateSelectedIcons() {
    const UIGuildIcon* selected = CacheSelectionManager().SelectedUI();
    for (UIGuildIcon* icon : selectedIcons) {
        if (icon)
            icon->SetData(selected ? selected->Data() : nullptr);
    }
}

void UIGuildIconEditing::UpdateGuildOptions() {
    // Leaving early also avoids adding an updater component when there is no guild to change.
    if (!GameInstance::JoinedGuild)
        return;
    const UIGuildIcon* selected = CacheSelectionManager().SelectedUI();
    GuildIconUpdater().UpdateData(selected ? selected->Data() : nullptr);
}

} // namespace Orvane
