#pragma once

#include "engine/widgets/events/Listeners.h"
#include "engine/widgets/graphics/Graphic.h"

namespace Orvane::Engine {

class Selectable;

/// How a control finds its neighbours.
struct NavigationSetting {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };

    Mode mode = Mode::Automatic;
    /// In the horizontal and the vertical mode, the end of the line leads to its other end.
    bool wrapAround = false;
    Ref<Selectable> left;
    Ref<Selectable> right;
    Ref<Selectable> up;
    Ref<Selectable> down;

    static void Describe(TypeBuilder<NavigationSetting>& type);
};

/// The base of every control: it can be hovered, pressed, selected and disabled, and shows which.
class Selectable : public Widget, public IPressListener, public IHoverListener, public ISelectionListener {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    /// What the control's colours are multiplied by in each state.
    struct Tints {
        Color normal = Color::WHITE;
        Color highlighted{1.3f, 1.3f, 1.3f};
        Color pressed{0.8f, 0.8f, 0.8f};
        Color selected{1.15f, 1.15f, 1.15f};
        Color disabled{0.6f, 0.6f, 0.6f, 0.6f};

        static void Describe(TypeBuilder<Tints>& type);
    };

    NavigationSetting navigation;
    Tints tints;
    /// The object that is tinted, with everything below it; its own when unset.
    Ref<SceneObject> tinted;
    /// Active while the control shows that it is selected.
    Ref<SceneObject> focusMark;

    static void Describe(TypeBuilder<Selectable>& type);

    /// The enabled ones.
    static std::vector<Selectable*> All();

    /// Its own flag.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Its own flag, and that of every opacity group around it.
    bool IsInteractable() const;

    /// Makes it the event system's selected object.
    virtual void Select();
    bool IsSelected() const;
    State CurrentState() const { return _state; }
    /// Shows the state that it is in now.
    void RefreshState();

    /// Where the selection goes from here, by the navigation setting; may be null.
    virtual Selectable* FindNeighbour(NavigationDirection direction);
    /// Of the candidates, the nearest that lies ahead of this control's edge. With `wrapAround`, and none ahead, the
    /// one farthest behind. Those that are not interactable or have no navigation are passed over.
    Selectable* FindAmong(std::span<Selectable* const> candidates, Vector3 worldDirection, bool wrapAround);
    /// The direction as this control's own rotation turns it.
    Vector3 WorldDirection(NavigationDirection direction) const;
    /// Where a direction leaves a rectangle, scaled so that a diagonal gives a corner.
    static Vector2 PointOnEdge(const Rect& rect, Vector2 direction);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnSelect() override { RefreshState(); }
    void OnDeselect() override { RefreshState(); }
    void OnMove(NavigationDirection direction) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void ApplyState(State state);
    virtual bool ShowsSelection() const;
    /// Whether it should act on this event: the left button, while it is interactable.
    bool Accepts(const PointerEvent& event) const { return event.button == PointerButton::Left && IsInteractable(); }
    /// Looks pressed for a moment, as after a key has activated it.
    Task<> Flash();

private:
    State EvaluateState() const;

    bool _interactable = true;
    bool _isHovered = false;
    bool _isPressed = false;
    State _state = State::Normal;
};

} // namespace Orvane::Engine
