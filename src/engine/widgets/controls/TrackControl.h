#pragma once

#include "engine/widgets/controls/Selectable.h"

namespace Orvane::Engine {

/// What a slider and a scrollbar share: a handle that the pointer or the keys move along a track.
class TrackControl : public Selectable, public IDragListener {
public:
    /// The way in which the value grows.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction;
    /// It moves within its parent, which is the track.
    Ref<SceneObject> handle;
    Event<float> onValueChanged;

    static void Describe(TypeBuilder<TrackControl>& type);

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    Selectable* FindNeighbour(NavigationDirection toward) override;
    void OnMove(NavigationDirection toward) override;
    void OnPointerDown(const PointerEvent& event) override;
    bool WaitsForDragThreshold() const override { return false; }
    void OnDrag(const PointerEvent& event) override;

protected:
    explicit TrackControl(Direction direction) : direction(direction) {}

    void OnEnable() override;

    /// The nearest value that it can have.
    virtual float Admit(float value) const = 0;
    /// How much one key press changes the value.
    virtual float KeyStep() const = 0;
    /// These two take a share of the track, 0 being its start.
    virtual void Grab(float share) { DragTo(share); }
    virtual void DragTo(float share) = 0;
    virtual void ShowValue() = 0;

    /// Anchors a part between two shares of its parent.
    void Span(SceneObject* part, float from, float to) const;

private:
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool IsReversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    bool IsAlongTrack(NavigationDirection toward) const;
    float ShareAt(Vector2 screenPoint) const;

    float _value = 0;
};

} // namespace Orvane::Engine
