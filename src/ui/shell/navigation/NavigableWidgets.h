#pragma once

#include "engine/widgets/controls/Dropdown.h"
#include "engine/widgets/controls/InputField.h"
#include "ui/shell/navigation/SelectableNavigationUtils.h"
#include "ui/shell/navigation/WithNeighbourLists.h"

namespace Orvane {

/// A control for keys and gamepads: it has neighbour lists, pulses while selected and scrolls itself into view.
template <class Control>
class NavigableWidget : public WithNeighbourLists<Control> {
public:
    /// Half the period of the pulse, in seconds.
    float selectedScaleDuration = 1;
    /// How much the scale grows in a second.
    float selectedScaling = 0.05f;
    /// What pulses; its own object when unset.
    Ref<SceneObject> scalingTransform;
    /// The nearest above it when unset.
    Ref<Engine::ScrollView> scrollView;

    static void Describe(TypeBuilder<NavigableWidget>& type) {
        type.template Base<WithNeighbourLists<Control>>();
        type.Field("selectedScaleDuration", &NavigableWidget::selectedScaleDuration);
        type.Field("selectedScaling", &NavigableWidget::selectedScaling);
        type.Field("scalingTransform", &NavigableWidget::scalingTransform);
        type.Field("scrollView", &NavigableWidget::scrollView);
    }

    void OnSelect() override {
        Control::OnSelect();
        SelectableNavigationUtils::ScrollSnap(this, scrollView);
    }

protected:
    void OnCreate() override {
        Control::OnCreate();
        if (!scalingTransform)
            scalingTransform = &this->Owner();
        _defaultLocalScale = scalingTransform->LocalScale();
    }

    void OnStart() override {
        if (!scrollView)
            scrollView = this->template FindInParents<Engine::ScrollView>();
    }

    void Update() override {
        if (!scalingTransform)
            return;
        Vector3 scale = _defaultLocalScale;
        if (this->CurrentState() == Selectable::State::Selected && selectedScaleDuration > 0) {
            const auto phase = static_cast<float>(std::fmod(Time::Now(), 2.0 * selectedScaleDuration));
            const float growth = selectedScaling * Math::PingPong(phase, selectedScaleDuration);
            scale = {Vector2(scale) + growth, scalingTransform->LocalScale().z};
        }
        if (scale != scalingTransform->LocalScale())
            scalingTransform->SetLocalScale(scale);
    }

private:
    Vector3 _defaultLocalScale{1};
};

/// A navigable button.
class Button001 : public NavigableWidget<Button> {};
/// A navigable toggle.
class Toggle001 : public NavigableWidget<Toggle> {};
/// A navigable dropdown.
class Dropdown001 : public NavigableWidget<Engine::Dropdown> {};
/// A navigable input field.
class InputField001 : public NavigableWidget<Engine::InputField> {};
/// A navigable scrollbar.
class Scrollbar001 : public NavigableWidget<Engine::Scrollbar> {};
/// Another name for Dropdown001.
class AdvancedDropdown001 : public Dropdown001 {};
/// Another name for InputField001.
class AdvancedInputField001 : public InputField001 {};

} // namespace Orvane
