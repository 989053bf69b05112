#pragma once

#include "ui/shell/lists/UISelectionEntry.h"

namespace Orvane {

/// Swaps two objects.
struct ActiveObjectLook {
    Ref<SceneObject> defaultObject;
    Ref<SceneObject> selectedObject;

    static void Describe(TypeBuilder<ActiveObjectLook>& type);
    void Apply(bool isSelected) const;
};

/// Recolours a graphic.
struct GraphicColorLook {
    Ref<Graphic> graphic;
    Color defaultColor;
    Color selectedColor;

    static void Describe(TypeBuilder<GraphicColorLook>& type);
    void Apply(bool isSelected) const;
};

/// Swaps a picture's sprite.
struct ImageSpriteLook {
    Ref<Picture> image;
    Sprite* defaultSprite = nullptr;
    Sprite* selectedSprite = nullptr;

    static void Describe(TypeBuilder<ImageSpriteLook>& type);
    void Apply(bool isSelected) const;
};

/// Changes the look of the entry on its object while that is selected.
template <class Look>
class UISelectionEntryDecorator : public Component {
public:
    using Setting = Look;

    std::vector<Setting> settings;

    static void Describe(TypeBuilder<UISelectionEntryDecorator>& type) {
        type.Field("settings", &UISelectionEntryDecorator::settings);
    }

protected:
    void OnCreate() override { _entry = GetComponent<IUISelectionEntry>(); }
    void OnEnable() override { Apply(false); }
    void Update() override {
        if (_entry && _entry->IsSelected() != _dirtySelected)
            Apply(!_dirtySelected);
    }

private:
    void Apply(bool isSelected) {
        _dirtySelected = isSelected;
        for (const Setting& setting : settings)
            setting.Apply(isSelected);
    }

    Ref<IUISelectionEntry> _entry;
    bool _dirtySelected = false;
};

/// Swaps objects while its entry is selected.
class UISelectionEntryActiveObject : public UISelectionEntryDecorator<ActiveObjectLook> {};
/// Recolours graphics while its entry is selected.
class UISelectionEntryGraphicColors : public UISelectionEntryDecorator<GraphicColorLook> {};
/// Swaps sprites while its entry is selected.
class UISelectionEntryImageSprite : public UISelectionEntryDecorator<ImageSpriteLook> {};

} // namespace Orvane
