/*
 * Keeps a toggle's state, its mark and its group in step. Clicks and submits go through Flip,
 * which may refuse to switch off the active toggle of a group; SetIsOn and SetIsOnWithoutNotify
 * skip that check and go straight to Set, where the state changes.
 */
#include "engine/widgets/controls/Toggle.h"

namespace Orvane::Engine {

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& type) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

Toggle* ToggleGroup::ActiveToggle() const {
    const auto found = std::ranges::find_if(_toggles, [](const Toggle* toggle) { return toggle && toggle->IsOn(); });
    return found == _toggles.end() ? nullptr : found->Get();
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>();
    type.Field("isOn", &Toggle::_isOn);
    type.Field("group", &Toggle::_group);
    type.Field("onMark", &Toggle::onMark);
    type.Field("onValueChanged", &Toggle::onValueChanged);
    type.Operation("SetIsOn", &Toggle::SetIsOn);
    type.Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::OnCreate() {
    SetGroup(_group || !Owner().Parent() ? _group.Get() : Owner().Parent()->GetComponent<ToggleGroup>());
    if (onMark)
        onMark->SetActive(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group first, so setting the same group again does not list the toggle twice.
    // Members that no longer exist are dropped along the way.
    if (_group)
        std::erase_if(_group->_toggles, [&](const Toggle* member) { return !member || member == this; });
    _group = group;
    if (!group)
        return;
    // Asked before joining, while the group cannot yet answer with this toggle. A newcomer that is
    // on gives way to the one already on.
    if (_isOn && group->ActiveToggle())
        SetIsOnWithoutNotify(false);
    group->_toggles.emplace_back(this);
}

void Toggle::Set(bool isOn, bool notify) {
    if (_isOn == isOn)
        return;
    // Looked up before the state changes, since afterwards the group could find this toggle
    // itself. Switching off looks up none, which ends the recursion below.
    Toggle* previous = isOn && _group ? _group->ActiveToggle() : nullptr;
    _isOn = isOn;
    if (onMark)
        onMark->SetActive(isOn);
    if (previous)
        previous->Set(false, notify);
    if (notify)
        onValueChanged.Raise(isOn);
}

void Toggle::Flip() {
    if (!_isOn || !_group || _group->allowSwitchOff)
        SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event))
        Flip();
}

void Toggle::OnSubmit() {
    if (IsInteractable())
        Flip();
}

} // namespace Orvane::Engine
