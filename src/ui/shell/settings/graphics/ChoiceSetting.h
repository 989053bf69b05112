#pragma once

#include "engine/base/Preferences.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/Toggle.h"
#include "ui/shell/settings/graphics/IGraphicSetting.h"
#include "ui/shell/settings/graphics/StoredValue.h"

namespace Orvane::GraphicSettings {

/// A toggle or a button that stands for one of the values that a graphics option can have.
class ChoiceSetting : public BaseGraphicSetting {
public:
    Ref<Engine::Toggle> toggle;
    Ref<Engine::Button> button;

    static void Describe(TypeBuilder<ChoiceSetting>& type);

    void OnToggle(bool isOn);
    /// Selects this value in place of any other of its option.
    void OnClick();
    /// Does nothing unless the player has selected it.
    void Apply() override;

protected:
    void OnStart() override;
    /// A quality level may have changed the option while this was hidden.
    void OnEnable() override;

    virtual bool IsCurrent() const = 0;
    virtual void Choose() const = 0;

private:
    bool _isOn = false;
};

/// A choice of a Value. Self supplies `SAVE_KEY`, `ROLE` and the static `Current()` and `Set(Value)`.
template <class Self, class Value, Value DEFAULT = Value()>
class ChoiceSettingOf : public ChoiceSetting {
public:
    Value setting = DEFAULT;

    static void Describe(TypeBuilder<Self>& type) {
        type.template Base<ChoiceSetting>();
        type.Field("setting", &ChoiceSettingOf::setting);
    }

    /// Restores the stored value.
    static void Load() {
        if (!Stored().ShouldRestore())
            return;
        const int32_t number = Engine::Preferences::GetInt(Self::SAVE_KEY);
        Self::Set(static_cast<Value>(std::same_as<Value, bool> ? number > 0 : number));
    }

    static void SetAndStore(Value value) {
        Self::Set(value);
        Stored().Store(static_cast<int32_t>(value));
    }

protected:
    bool IsCurrent() const override { return Self::Current() == setting; }
    void Choose() const override { SetAndStore(setting); }

private:
    static StoredValue Stored() { return {Self::SAVE_KEY, Self::ROLE}; }
};

} // namespace Orvane::GraphicSettings
