#pragma once

#include "core/Vocabulary.h"
#include "engine/widgets/controls/Toggle.h"
#include "engine/widgets/graphics/Picture.h"

// Components that change a look with the toggle on their object.
namespace Orvane {

/// Shows the default look when it is enabled, and then follows the toggle, also when that is switched silently.
class ToggleFollower : public Component {
protected:
    virtual void Apply(bool isOn) = 0;

    void OnCreate() override { _toggle = GetComponent<Engine::Toggle>(); }
    void OnEnable() override { Apply(_dirtyIsOn = false); }
    void Update() override {
        if (_toggle && _toggle->IsOn() != _dirtyIsOn)
            Apply(_dirtyIsOn = _toggle->IsOn());
    }

private:
    Ref<Engine::Toggle> _toggle;
    bool _dirtyIsOn = false;
};

/// Swaps objects.
class ToggleActiveObject : public ToggleFollower {
public:
    struct Setting {
        Ref<SceneObject> defaultObject;
        Ref<SceneObject> selectedObject;

        static void Describe(TypeBuilder<Setting>& type);
    };

    std::vector<Setting> settings;

    static void Describe(TypeBuilder<ToggleActiveObject>& type);

protected:
    void Apply(bool isOn) override;
};

/// Swaps colours.
class ToggleGraphicColor : public ToggleFollower {
public:
    struct Setting {
        Ref<Engine::Graphic> graphic;
        Color defaultColor;
        Color selectedColor;

        static void Describe(TypeBuilder<Setting>& type);
    };

    std::vector<Setting> settings;

    static void Describe(TypeBuilder<ToggleGraphicColor>& type);

protected:
    void Apply(bool isOn) override;
};

/// Swaps sprites.
class ToggleImageSprite : public ToggleFollower {
public:
    struct Setting {
        Ref<Engine::Picture> image;
        Engine::Sprite* defaultSprite = nullptr;
        Engine::Sprite* selectedSprite = nullptr;

        static void Describe(TypeBuilder<Setting>& type);
    };

    std::vector<Setting> settings;

    static void Describe(TypeBuilder<ToggleImageSprite>& type);

protected:
    void Apply(bool isOn) override;
};

} // namespace Orvane
