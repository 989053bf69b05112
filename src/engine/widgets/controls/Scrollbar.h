#pragma once

#include "engine/widgets/controls/TrackControl.h"

namespace Orvane::Engine {

/// Shows and moves a view along something longer. Its value runs from 0 to 1.
class Scrollbar : public TrackControl {
public:
    Scrollbar() : TrackControl(Direction::BottomToTop) {}

    static void Describe(TypeBuilder<Scrollbar>& type);

    /// The share of the track that the handle covers.
    float HandleSize() const { return _handleSize; }
    void SetHandleSize(float share);

protected:
    float Admit(float value) const override { return Math::Clamp01(value); }
    float KeyStep() const override { return 0.1f; }
    void Grab(float share) override;
    void DragTo(float share) override;
    void ShowValue() override { Span(handle, HandleStart(), HandleStart() + _handleSize); }

private:
    float HandleStart() const { return Value() * (1 - _handleSize); }

    float _handleSize = 0.2f;
    /// From the handle's start to where the pointer holds it.
    float _grip = 0;
};

} // namespace Orvane::Engine
