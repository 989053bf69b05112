#pragma once

#include "core/audio/AudioComponent.h"
#include "engine/widgets/controls/Slider.h"
#include "engine/widgets/controls/Toggle.h"
#include "engine/widgets/graphics/Label.h"

namespace Orvane {

/// Makes the slider on its object show and set the level of a volume.
class AudioSlider : public AudioComponent {
public:
    Engine::Slider* GetSlider() const { return GetComponent<Engine::Slider>(); }
    void OnValueChanged(float level);

protected:
    void OnCreate() override;
    void OnEnable() override;
};

/// Makes the toggle on its object switch a volume on and off.
class AudioToggle : public AudioComponent {
public:
    Engine::Toggle* GetToggle() const { return GetComponent<Engine::Toggle>(); }
    void OnValueChanged(bool isOn);

protected:
    void OnCreate() override;
    void OnEnable() override;
};

/// Shows the level that the player chose, in percent, in the label on its object.
class AudioText : public AudioComponent {
public:
    std::string format = "{0}%";

    static void Describe(TypeBuilder<AudioText>& builder);

protected:
    void OnCreate() override;
    void Update() override;

private:
    Ref<Engine::Label> _text;
};

} // namespace Orvane
