#pragma once

#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

/// A list of TView entries with one selection, and an optional detail view of the entry that is selected. Selecting
/// shows the detail view, deselecting hides it, and closing it deselects.
///
///     class UIQuests : public UIListPanel<UIQuest, UIQuestSelectionManager> {
///         void UpdateData() {
///             Rebuild(quests, [](int index, const Quest& quest, UIQuest& ui) { ui.SetData(quest); },
///                     [](const Quest& quest) { return quest.id; });
///         }
///     };
///
/// A panel's own Describe begins with `type.Base<UIListPanel>()`, and its OnEnable and OnDisable call these.
template <class TView, class TManager, class TDialog = TView>
class UIListPanel : public UIBase {
public:
    /// Active while there is no entry.
    Ref<SceneObject> listEmptyObject;
    Ref<TDialog> uiDialog;
    Ref<TView> uiPrefab;
    Ref<SceneObject> uiContainer;
    /// When a rebuild leaves nothing selected.
    bool selectFirstEntryByDefault = false;

    static void Describe(TypeBuilder<UIListPanel>& type) {
        type.template Base<UIBase>();
        type.Field("listEmptyObject", &UIListPanel::listEmptyObject);
        type.Field("uiDialog", &UIListPanel::uiDialog);
        type.Field("uiPrefab", &UIListPanel::uiPrefab);
        type.Field("uiContainer", &UIListPanel::uiContainer);
        type.Field("selectFirstEntryByDefault", &UIListPanel::selectFirstEntryByDefault);
    }

    UIList& CacheList() {
        if (!_list) {
            _list = AddComponent<UIList>();
            _list->uiPrefab = uiPrefab ? &uiPrefab->Owner() : nullptr;
            _list->uiContainer = uiContainer;
        }
        return *_list;
    }

    /// The one on the panel's object, which is added if the layout has none.
    TManager& CacheSelectionManager() {
        if (!_manager)
            _manager = GetOrAddComponent<TManager>();
        return *_manager;
    }

    TView* SelectedUI() { return CacheSelectionManager().SelectedUI(); }

protected:
    /// Starts in single selection: a panel that wants another mode sets it afterwards.
    void OnEnable() override {
        TManager& manager = CacheSelectionManager();
        manager.selectionMode = UISelectionMode::SelectSingle;
        manager.eventOnSelected.Add(this, &UIListPanel::OnSelect);
        manager.eventOnDeselected.Add(this, &UIListPanel::OnDeselect);
        if (uiDialog)
            uiDialog->onHide.Add(this, &UIListPanel::OnDialogClosed);
    }

    void OnDisable() override {
        if (uiDialog)
            uiDialog->onHide.Remove(this, &UIListPanel::OnDialogClosed);
        CacheSelectionManager().DeselectSelectedUI();
    }

    /// Shows one entry for each record. `setup(index, record, view)` gives a view its data, and `keyOf(data)` names
    /// what a view shows, so that the selection follows it. The detail view stays open meanwhile, or a list that
    /// changes every second would keep interrupting whatever the player presses or types there.
    void Rebuild(const std::ranges::range auto& records, auto setup, auto keyOf) {
        TManager& manager = CacheSelectionManager();
        {
            const ScopeExit done([this, was = std::exchange(_isRebuilding, true)] { _isRebuilding = was; });
            manager.Rebuild(CacheList(), records, setup, keyOf);
            if (selectFirstEntryByDefault && !manager.SelectedUI())
                manager.Select(0);
        }
        if (!manager.SelectedUI())
            HideDialog();
        SetActive(listEmptyObject, std::ranges::empty(records));
    }

    /// Whether a selection is only being restored, and is not the player's doing.
    bool IsRebuilding() const { return _isRebuilding; }

    virtual void OnSelect(TView* ui) {
        TManager& manager = CacheSelectionManager();
        if (!uiDialog || manager.selectionMode == UISelectionMode::SelectMultiple)
            return;
        if constexpr (std::derived_from<TDialog, BaseUISelectionEntry>)
            uiDialog->selectionManager = &manager;
        FillDialog(*uiDialog, *ui);
        uiDialog->Show();
    }

    virtual void OnDeselect(TView*) {
        if (!_isRebuilding)
            HideDialog();
    }

    /// The player has closed the detail view.
    virtual void OnDialogHide() { CacheSelectionManager().DeselectSelectedUI(); }

    /// Gives the detail view the entry's record, with its character and index if it has them. A detail view of
    /// another kind of record needs an override.
    virtual void FillDialog([[maybe_unused]] TDialog& dialog, [[maybe_unused]] TView& ui) {
        if constexpr (requires { dialog.Setup(ui.Data(), ui.Character(), ui.IndexOfData()); })
            dialog.Setup(ui.Data(), ui.Character(), ui.IndexOfData());
        else if constexpr (std::same_as<TDialog, TView>)
            dialog.SetData(ui.Data());
    }

    /// Without running OnDialogHide.
    void HideDialog() {
        if (!uiDialog)
            return;
        const ScopeExit done([this, was = std::exchange(_isHidingDialog, true)] { _isHidingDialog = was; });
        uiDialog->Hide();
    }

private:
    void OnDialogClosed() {
        if (!_isHidingDialog)
            OnDialogHide();
    }

    Ref<UIList> _list;
    Ref<TManager> _manager;
    bool _isRebuilding = false;
    bool _isHidingDialog = false;
};

} // namespace Orvane
