#pragma once

#include "engine/widgets/controls/Scrollbar.h"

namespace Orvane::Engine {

/// Moves its content, by wheel, drag or scrollbar, behind the content's parent, which should have a ClipArea.
class ScrollView : public Widget, public IDragListener, public IScrollListener, public IPressObserver {
public:
    Ref<SceneObject> content;
    bool horizontal = false;
    bool vertical = true;
    /// Each is hidden while the content fits.
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    /// Units to a notch of the wheel.
    float wheelStep = 56;
    /// The share of its speed that thrown content still has after a second; 0 for no inertia.
    float glide = 0.05f;
    /// With the normalized position.
    Event<Vector2> onValueChanged;

    static void Describe(TypeBuilder<ScrollView>& type);

    /// (0, 0) shows the content's bottom left and (1, 1) its top right. An axis on which it fits gives 0.
    Vector2 NormalizedPosition() const;
    void SetHorizontalPosition(float position) { SetPosition(0, position); }
    void SetVerticalPosition(float position) { SetPosition(1, position); }
    /// Scrolls as little as will show a rectangle inside the content.
    void Reveal(UiRect& rect);
    void StopMovement() { _velocity = {}; }
    /// Lets go of a drag whose end will never come.
    void CancelDrag() { _draggingPointer.reset(); }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;
    void OnPressInside(const PointerEvent& event) override { StopMovement(); }

protected:
    void OnCreate() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// How far the content reaches beyond the view, in all and at the bottom left.
    struct Overhang {
        Vector2 total;
        Vector2 low;
    };

    bool IsReady() const { return content && content->Parent() && content->IsActive(); }
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    UiRect& View() const { return UiRect::Of(*content->Parent()); }
    Overhang MeasureOverhang() const;
    void SetPosition(int axis, float position);
    /// Moves the content as far as it can go, and returns how far that was.
    Vector2 MoveContent(Vector2 distance);
    void Glide(float seconds);
    void UpdateScrollbar(Scrollbar* scrollbar, int axis);

    std::optional<int> _draggingPointer;
    Vector2 _draggedThisFrame;
    Vector2 _velocity;
    std::optional<Vector2> _reportedPosition;
};

} // namespace Orvane::Engine
