#pragma once

#include "engine/widgets/controls/Selectable.h"
#include "engine/widgets/graphics/Label.h"
#include "engine/widgets/graphics/Picture.h"

namespace Orvane::Engine {

/// Shows one of several options, and on a click a list of them all.
class Dropdown : public Selectable, public IClickListener {
public:
    /// One choice.
    struct Option {
        std::string text;
        Sprite* image = nullptr;

        static void Describe(TypeBuilder<Option>& type);
    };

    Ref<Label> caption;
    Ref<Picture> captionImage;
    /// An inactive child that is copied to show the list. The Toggle inside it is copied for each option, whose text
    /// goes to the toggle's first Label and whose image to its child "Icon".
    Ref<SceneObject> popup;
    Event<int> onValueChanged;

    static void Describe(TypeBuilder<Dropdown>& type);

    const std::vector<Option>& Options() const { return _options; }
    /// The value is silently held within the new list.
    void SetOptions(std::vector<Option> options);
    int Value() const { return _value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    bool IsOpen() const { return _screen; }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddItems(SceneObject& list);
    void PlaceList(UiRect& list);
    void Choose(int index);

    std::vector<Option> _options;
    int _value = 0;
    /// Covers the canvas while the list is open, and holds the list.
    Ref<SceneObject> _screen;
};

} // namespace Orvane::Engine
