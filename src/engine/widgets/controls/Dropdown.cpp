/*
 * Builds the list of options anew at every opening and destroys it on closing. Open puts a
 * backdrop under the root canvas and copies the popup into it, then AddItems fills the copy and
 * PlaceList positions it. A row's toggle leads to Choose, which passes its index to SetValue,
 * while a click on the backdrop or a cancel on a row closes the list without a change. _screen
 * holds the backdrop and doubles as the open flag.
 */
#include "engine/widgets/controls/Dropdown.h"

#include "engine/scene/World.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/FocusScope.h"
#include "engine/widgets/controls/ScrollView.h"
#include "engine/widgets/controls/Toggle.h"
#include "engine/widgets/drawing/Canvas.h"

namespace Orvane::Engine {
namespace {

/// On an item of an open list: keeps it in view while it is selected, and closes the list on cancel.
class DropdownItem : public Component, public ISelectionListener {
public:
    Ref<Dropdown> dropdown;

    void OnSelect() override {
        if (ScrollView* view = FindInParents<ScrollView>())
            view->Reveal(UiRect::Of(Owner()));
    }
    void OnCancel() override { dropdown->Close(); }
};

void ShowOption(const Dropdown::Option& option, Label* label, Picture* image) {
    if (label)
        label->SetText(option.text);
    if (image) {
        image->SetSprite(option.image);
        image->Owner().SetActive(option.image != nullptr);
    }
}

} // namespace

void Dropdown::Option::Describe(TypeBuilder<Option>& type) {
    type.Shorthand("text");
    type.Field("text", &Option::text);
    type.Field("image", &Option::image);
}

void Dropdown::Describe(TypeBuilder<Dropdown>& type) {
    type.Base<Selectable>();
    type.Field("options", &Dropdown::_options);
    type.Field("value", &Dropdown::_value);
    type.Field("caption", &Dropdown::caption);
    type.Field("captionImage", &Dropdown::captionImage);
    type.Field("popup", &Dropdown::popup);
    type.Field("onValueChanged", &Dropdown::onValueChanged);
    type.Operation("SetValue", &Dropdown::SetValue);
    type.Operation("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify);
}

// An open list has rows for the old options, so it is closed first. The value is then clamped to
// the new count: 4 with three new options becomes 2, without an event.
void Dropdown::SetOptions(std::vector<Option> options) {
    Close();
    _options = std::move(options);
    SetValueWithoutNotify(_value);
}

void Dropdown::SetValue(int value) {
    const int before = _value;
    SetValueWithoutNotify(value);
    // Compared after clamping: with three options, SetValue(9) raises the event with 2, or not at
    // all if 2 was already the value.
    if (_value != before)
        onValueChanged.Raise(_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    // Without options the upper bound is max(-1, 0) = 0, so the value becomes 0 and an empty
    // option clears the caption.
    _value = Math::Clamp(value, 0, std::max(Count(_options) - 1, 0));
    ShowOption(_options.empty() ? Option() : _options[_value], caption, captionImage);
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    SetValueWithoutNotify(_value);
}

void Dropdown::OnDisable() {
    Close();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event))
        Open();
}

void Dropdown::OnSubmit() {
    if (IsInteractable())
        Open();
}

void Dropdown::Open() {
    Canvas* canvas = Area().RootCanvas();
    if (IsOpen() || !IsActiveAndEnabled() || !popup || !canvas || _options.empty())
        return;
    _screen = canvas->Owner().CreateChild("Dropdown List");
    _screen->AddComponent<Picture>()->SetColor(Color::CLEAR);
    Button* outside = _screen->AddComponent<Button>();
    // FocusScope passes over controls in this mode, so the backdrop is not chosen as the place
    // where the selection enters.
    outside->navigation.mode = NavigationSetting::Mode::None;
    outside->tints = {Color::WHITE, Color::WHITE, Color::WHITE};
    outside->onClick.Add(this, &Dropdown::Close);

    SceneObject* list = Instantiate(*popup, _screen.Get());
    // FocusScope::OnEnable copies takesSelection, so it is set in the initializer. The scope reads
    // first only in LateUpdate, which leaves AddItems time to fill it in.
    _screen->AddComponent<FocusScope>([](FocusScope& scope) { scope.takesSelection = true; });
    list->SetActive(true);
    AddItems(*list);
    PlaceList(UiRect::Of(*list));
}

void Dropdown::AddItems(SceneObject& list) {
    Toggle* pattern = list.FindInChildren<Toggle>();
    if (!pattern)
        return;
    for (int index = 0; index < Count(_options); ++index) {
        Toggle* item = Instantiate(*pattern, pattern->Owner().Parent());
        const SceneObject* icon = item->Owner().FindChild("Icon");
        ShowOption(_options[index], item->FindInChildren<Label>(), icon ? icon->GetComponent<Picture>() : nullptr);
        item->SetIsOnWithoutNotify(index == _value);
        item->onValueChanged.Add(this, [this, index] { Choose(index); });
        item->AddComponent<DropdownItem>()->dropdown = this;
        if (index == _value)
            _screen->GetComponent<FocusScope>()->first = item;
    }
    // Switched off after the loop, so that the rows are copied from an active pattern.
    pattern->Owner().SetActive(false);
}

void Dropdown::PlaceList(UiRect& list) {
    const std::array<Vector3, 4> corners = Area().WorldCorners();
    const Vector2 bottomLeft(_screen->PointToLocal(corners[0]));
    const Vector2 topRight(_screen->PointToLocal(corners[2]));
    list.SetAnchor(Anchor::Center);
    list.SetSizeDelta({topRight.x - bottomLeft.x, list.SizeDelta().y});

    // Opens downwards if there is room, else upwards. With the dropdown from y -100 to -70, a list
    // 150 high and the screen's bottom at -200, the list would reach -250, so its bottom edge goes
    // to -70 instead.
    const bool fitsBelow = bottomLeft.y - list.Size().y >= UiRect::Of(*_screen).LocalRect().y;
    list.SetPivot({0, fitsBelow ? 1 : 0});
    list.SetAnchoredPosition({bottomLeft.x, fitsBelow ? bottomLeft.y : topRight.y});
}

void Dropdown::Choose(int index) {
    // Closed before the value changes, so listeners of onValueChanged find the list gone.
    Close();
    SetValue(index);
}

void Dropdown::Close() {
    Destroy(std::exchange(_screen, nullptr).Get());
}

} // namespace Orvane::Engine
