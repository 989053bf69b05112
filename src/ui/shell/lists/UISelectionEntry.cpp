/*
 * Holds an entry's selection mark and its two ways of refreshing: a periodic redraw, and a forced
 * one that first works the record out again. Clicks are passed to the manager, which calls back to
 * change the mark.
 */
#include "ui/shell/lists/UISelectionEntry.h"

#include "core/DevExtUtils.h"
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

void BaseUISelectionEntry::Describe(TypeBuilder<BaseUISelectionEntry>& type) {
    type.Base<UIBase>();
    type.Field("objectSelected", &BaseUISelectionEntry::objectSelected);
    type.Field("updateUIRepeatRate", &BaseUISelectionEntry::updateUIRepeatRate);
    type.Operation("OnClickSelect", &BaseUISelectionEntry::OnClickSelect);
    type.Operation("ForceUpdate", &BaseUISelectionEntry::ForceUpdate);
}

void BaseUISelectionEntry::OnCreate() {
    UIBase::OnCreate();
    // A list that was filled while it was hidden may already have selected this entry, and its manager says so.
    SetIsSelected(_isSelected && selectionManager);
}

void BaseUISelectionEntry::Update() {
    _updateCountDown -= Time::DeltaTime();
    if (_updateCountDown > 0)
        return;
    // The count starts afresh and carries nothing over, so a frame of 2 seconds at a rate of 0.5
    // still gives one redraw.
    _updateCountDown = updateUIRepeatRate;
    UpdateUI();
    onUpdateUI.Raise();
    DevExtUtils::InvokeInstanceDevExtMethods(this, "UpdateUI");
}

void BaseUISelectionEntry::ForceUpdate() {
    // This comes before UpdateUI, which draws what it has worked out. Listeners are told last and
    // find the entry already redrawn.
    UpdateData();
    UpdateUI();
    RaiseUpdateData();
    DevExtUtils::InvokeInstanceDevExtMethods(this, "UpdateData");
}

void BaseUISelectionEntry::SetIsSelected(bool isSelected) {
    _isSelected = isSelected;
    SetActive(objectSelected, isSelected);
}

void BaseUISelectionEntry::OnClickSelect() {
    if (!selectionManager)
        return;
    if (!_isSelected)
        selectionManager->Select(this);
    else if (selectionManager->selectionMode != UISelectionMode::Toggle)
        selectionManager->Deselect(this);
}

} // namespace Orvane
