#pragma once

#include "engine/widgets/controls/Dropdown.h"
#include "ui/shell/wrappers/WidgetWrapper.h"

namespace Orvane {

using Engine::Dropdown;

/// How screens fill and read a list of choices.
class DropdownWrapper : public WidgetWrapper<Dropdown> {
public:
    using OptionData = Dropdown::Option;

    bool Interactable() const { return Forward(&Dropdown::Interactable); }
    int Value() const { return Forward(&Dropdown::Value); }
    void SetValue(int value) { Forward(&Dropdown::SetValue, value); }
    void SetValueWithoutNotify(int value) { Forward(&Dropdown::SetValueWithoutNotify, value); }
    /// A copy: editing it changes nothing until it is set.
    virtual std::vector<OptionData> Options() const { return Forward(&Dropdown::Options); }
    virtual void SetOptions(std::vector<OptionData> options) { Forward(&Dropdown::SetOptions, std::move(options)); }
    /// The dropdown's own event; without a dropdown, one that is never raised.
    Event<int>& OnValueChanged() { return Widget() ? Widget()->onValueChanged : _unheard; }

private:
    Event<int> _unheard;
};

} // namespace Orvane
