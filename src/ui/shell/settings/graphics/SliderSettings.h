#pragma once

#include "engine/widgets/controls/Slider.h"
#include "ui/shell/settings/graphics/IGraphicSetting.h"

namespace Orvane::GraphicSettings {

/// A slider for a graphics value that is part of the quality level.
class SliderSetting : public BaseGraphicSetting {
public:
    Ref<Engine::Slider> slider;

    static void Describe(TypeBuilder<SliderSetting>& type);

    void OnValueChanged(float value);
    /// Does nothing before the slider shows the engine's value.
    void Apply() override;

protected:
    /// The value that the slider stands for.
    struct Target {
        std::string_view key;
        float min = 0;
        float max = 1;
        float (*get)();
        void (*set)(float);

        void Load() const;
    };

    explicit SliderSetting(const Target& target) : _target(target) {}

    void OnStart() override;
    /// A quality level may have changed the value while this was hidden.
    void OnEnable() override;

private:
    const Target& _target;
    bool _isShown = false;
};

/// How far from the camera shadows are drawn, in world units.
class ShadowDistanceSetting : public SliderSetting {
public:
    static constexpr std::string_view SAVE_KEY = "GRAPHIC_SETTING_SHADOW_DISTANCE";

    ShadowDistanceSetting() : SliderSetting(TARGET) {}

    static void Load() { TARGET.Load(); }

private:
    static const Target TARGET;
};

/// The share of the screen's resolution at which the world is drawn.
class ResolutionScalingSetting : public SliderSetting {
public:
    static constexpr std::string_view SAVE_KEY = "GRAPHIC_SETTING_RESOLUTION_SCALING";

    ResolutionScalingSetting() : SliderSetting(TARGET) {}

    static void Load() { TARGET.Load(); }

private:
    static const Target TARGET;
};

} // namespace Orvane::GraphicSettings
