#pragma once

#include "engine/widgets/controls/Selectable.h"

namespace Orvane::Engine {

class Toggle;

/// Lets at most one of its toggles be on.
class ToggleGroup : public Component {
public:
    /// Whether the player may switch off the one that is on.
    bool allowSwitchOff = false;

    static void Describe(TypeBuilder<ToggleGroup>& type);

    Toggle* ActiveToggle() const;

private:
    friend class Toggle;

    std::vector<Ref<Toggle>> _toggles;
};

/// A check box, a radio button or a tab. In a group, the one that goes off says so before the one that goes on.
class Toggle : public Selectable, public IClickListener {
public:
    /// Active while it is on.
    Ref<SceneObject> onMark;
    Event<bool> onValueChanged;

    static void Describe(TypeBuilder<Toggle>& type);

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn) { Set(isOn, true); }
    /// The toggles that this switches off keep silent too.
    void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }

    /// Unless one is set, the group on its parent.
    ToggleGroup* Group() const { return _group; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;

protected:
    void OnCreate() override;

private:
    void Set(bool isOn, bool notify);
    void Flip();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

} // namespace Orvane::Engine
