/*
 * Moves the selection between the entries of a list, changing marks and raising events in a fixed
 * order. Listeners run in the middle of a change, so what they see depends on the moment.
 */
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

void UISelectionManager::Describe(TypeBuilder<UISelectionManager>& type) {
    type.Field("selectionMode", &UISelectionManager::selectionMode);
    type.Operation("Select", static_cast<void (UISelectionManager::*)(int)>(&UISelectionManager::Select));
    type.Operation("DeselectAll", &UISelectionManager::DeselectAll);
    type.Operation("DeselectSelectedUI", &UISelectionManager::DeselectSelectedUI);
}

// Null is answered without a search, or it could match a slot that holds null.
int UISelectionManager::IndexOf(const BaseUISelectionEntry* ui) const {
    return ui ? Engine::IndexOf(_uis, ui) : -1;
}

void UISelectionManager::AddEntry(BaseUISelectionEntry* ui) {
    if (!ui)
        return;
    ui->selectionManager = this;
    // The entry is stored only afterwards, so this test holds just for the first one. Listeners
    // called from this Select get -1 from IndexOf for it.
    if (_uis.empty() && selectionMode == UISelectionMode::Toggle)
        Select(ui);
    else
        ui->Deselect();
    _uis.emplace_back(ui);
}

bool UISelectionManager::Remove(const BaseUISelectionEntry* ui) {
    const int index = IndexOf(ui);
    if (index >= 0)
        _uis.erase(_uis.begin() + index);
    return index >= 0;
}

void UISelectionManager::Clear() {
    _uis.clear();
    _selectedUI = nullptr;
}

void UISelectionManager::Select(BaseUISelectionEntry* ui) {
    // Announce casts the entry to the list's view type without a check, so other types must be
    // turned away here.
    if (!IsOfItsType(ui))
        return;
    ui->Select();
    // Listeners of this first event still get the previous entry from GetSelectedUI.
    Announce(Moment::Select, ui);
    _selectedUI = ui;
    if (selectionMode != UISelectionMode::SelectMultiple) {
        for (BaseUISelectionEntry* other : _uis) {
            if (other && other != ui)
                other->Deselect();
        }
    }
    Announce(Moment::Selected, ui);
}

void UISelectionManager::Deselect(BaseUISelectionEntry* ui) {
    if (!IsOfItsType(ui))
        return;
    // At this point the entry is still marked and still returned by GetSelectedUI; by the last
    // event it is neither.
    Announce(Moment::Deselect, ui);
    _selectedUI = nullptr;
    ui->Deselect();
    Announce(Moment::Deselected, ui);
}

void UISelectionManager::DeselectAll() {
    _selectedUI = nullptr;
    for (BaseUISelectionEntry* ui : _uis) {
        if (ui)
            ui->Deselect();
    }
}

} // namespace Orvane
