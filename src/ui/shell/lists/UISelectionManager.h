#pragma once

#include "ui/shell/lists/UIList.h"
#include "ui/shell/lists/UISelectionEntry.h"

namespace Orvane {

/// With `Toggle` one entry is always selected: the first that is added, and a click cannot deselect it.
enum class UISelectionMode : int32_t { SelectSingle, Toggle, SelectMultiple };

/// Keeps the entries of one list and decides which are selected. UISelectionManagerOf knows their type.
class UISelectionManager : public Component {
public:
    UISelectionMode selectionMode = UISelectionMode::SelectSingle;

    static void Describe(TypeBuilder<UISelectionManager>& type);

    int Count() const { return Engine::Count(_uis); }
    /// The entry that was selected last; null after any deselection.
    BaseUISelectionEntry* GetSelectedUI() const { return _selectedUI; }
    virtual bool Contains(const BaseUISelectionEntry* ui) const { return IndexOf(ui) >= 0; }
    int IndexOf(const BaseUISelectionEntry* ui) const;

    /// Neither changes an entry's mark or its link to the manager, and neither raises an event.
    bool Remove(const BaseUISelectionEntry* ui);
    void Clear();

    // Null, an entry of another type and an index out of range are ignored.
    virtual void Select(int index) { Select(EntryAt(index)); }
    virtual void Deselect(int index) { Deselect(EntryAt(index)); }
    /// The entries that lose their selection to this one are only unmarked, with no events.
    void Select(BaseUISelectionEntry* ui);
    void Deselect(BaseUISelectionEntry* ui);
    /// Unmarks every entry, with no events.
    void DeselectAll();
    void DeselectSelectedUI() { Deselect(GetSelectedUI()); }

protected:
    enum class Moment { Select, Selected, Deselect, Deselected };

    void AddEntry(BaseUISelectionEntry* ui);
    BaseUISelectionEntry* EntryAt(int index) const { return HasIndex(_uis, index) ? _uis[index].Get() : nullptr; }
    void SetSelectedUI(BaseUISelectionEntry* ui) { _selectedUI = ui; }

private:
    virtual bool IsOfItsType(BaseUISelectionEntry* ui) const = 0;
    virtual void Announce(Moment moment, BaseUISelectionEntry* ui) = 0;

    std::vector<Ref<BaseUISelectionEntry>> _uis;
    Ref<BaseUISelectionEntry> _selectedUI;
};

/// The selection manager of a list of TUI views, which show TData records.
///
///     class UIQuestSelectionManager : public UISelectionManagerOf<CharacterQuestPtr, UICharacterQuest> {};
template <class TData, class TUI>
class UISelectionManagerOf : public UISelectionManager {
public:
    /// After the entry is marked, before the others are unmarked.
    Event<TUI*> eventOnSelect;
    Event<TUI*> eventOnSelected;
    /// Before the entry is unmarked.
    Event<TUI*> eventOnDeselect;
    Event<TUI*> eventOnDeselected;
    /// Each of these follows its namesake above.
    Event<const TData&> eventOnDataSelect;
    Event<const TData&> eventOnDataSelected;
    Event<const TData&> eventOnDataDeselect;
    Event<const TData&> eventOnDataDeselected;

    static void Describe(TypeBuilder<UISelectionManagerOf>& type) {
        type.template Base<UISelectionManager>();
        type.Field("eventOnSelect", &UISelectionManagerOf::eventOnSelect);
        type.Field("eventOnSelected", &UISelectionManagerOf::eventOnSelected);
        type.Field("eventOnDeselect", &UISelectionManagerOf::eventOnDeselect);
        type.Field("eventOnDeselected", &UISelectionManagerOf::eventOnDeselected);
        type.Field("eventOnDataSelect", &UISelectionManagerOf::eventOnDataSelect);
        type.Field("eventOnDataSelected", &UISelectionManagerOf::eventOnDataSelected);
        type.Field("eventOnDataDeselect", &UISelectionManagerOf::eventOnDataDeselect);
        type.Field("eventOnDataDeselected", &UISelectionManagerOf::eventOnDataDeselected);
    }

    void Add(TUI* ui) { AddEntry(ui); }
    TUI* Get(int index) const { return static_cast<TUI*>(EntryAt(index)); }
    TUI* SelectedUI() const { return static_cast<TUI*>(GetSelectedUI()); }

    std::vector<TUI*> GetSelectedUIs() const {
        std::vector<TUI*> selected;
        for (int index = 0; index < Count(); ++index) {
            if (TUI* ui = Get(index); ui && ui->IsSelected())
                selected.push_back(ui);
        }
        return selected;
    }

    /// Refills a list screen. `setup(index, record, view)` gives each view its data, and `keyOf(data)` names what
    /// a view shows, so that what was selected is selected again wherever it now stands. Among several with that key,
    /// the one at the same position is taken, or else the first.
    void Rebuild(UIList& list, const auto& records, auto setup, auto keyOf) {
        const auto selectedKey = SelectedUI() ? std::optional(keyOf(SelectedUI()->Data())) : std::nullopt;
        const int selectedIndex = IndexOf(SelectedUI());
        DeselectSelectedUI();
        Clear();
        TUI* again = nullptr;
        list.Generate(records, [&](int index, const auto& record, SceneObject* entry) {
            TUI* ui = entry ? entry->GetComponent<TUI>() : nullptr;
            if (!ui)
                return;
            setup(index, record, *ui);
            ui->Show();
            Add(ui);
            if ((!again || index == selectedIndex) && selectedKey && *selectedKey == keyOf(ui->Data()))
                again = ui;
        });
        if (again)
            again->OnClickSelect();
    }

private:
    bool IsOfItsType(BaseUISelectionEntry* ui) const override { return Cast<TUI>(ui) != nullptr; }

    void Announce(Moment moment, BaseUISelectionEntry* entry) override {
        const std::array viewEvents{&eventOnSelect, &eventOnSelected, &eventOnDeselect, &eventOnDeselected};
        const std::array dataEvents{&eventOnDataSelect, &eventOnDataSelected, &eventOnDataDeselect,
                                    &eventOnDataDeselected};
        TUI* ui = static_cast<TUI*>(entry);
        viewEvents[static_cast<size_t>(moment)]->Raise(ui);
        dataEvents[static_cast<size_t>(moment)]->Raise(TData(ui->Data()));
    }
};

} // namespace Orvane
