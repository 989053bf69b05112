/*
 * Converts between a pointer's share of the track and the scrollbar's value, allowing for the
 * handle's length and the point at which it is held.
 */
#include "engine/widgets/controls/Scrollbar.h"

namespace Orvane::Engine {

void Scrollbar::Describe(TypeBuilder<Scrollbar>& type) {
    type.Base<TrackControl>();
    type.Field("handleSize", &Scrollbar::_handleSize);
}

void Scrollbar::SetHandleSize(float share) {
    _handleSize = Math::Clamp01(share);
    SetValueWithoutNotify(Value());
}

// A press on the handle keeps its grip, so nothing jumps. A press beside it centres the handle
// there.
void Scrollbar::Grab(float share) {
    _grip = share - HandleStart();
    if (_grip >= 0 && _grip <= _handleSize)
        return;
    _grip = _handleSize / 2;
    DragTo(share);
}

void Scrollbar::DragTo(float share) {
    // The handle's start has only the rest of the track to move in. With a size of 0.2 and a grip
    // of 0.1, a share of 0.5 gives 0.4 / 0.8 = 0.5. A handle that fills the track cannot move, and
    // would divide by zero.
    if (_handleSize < 1)
        SetValue((share - _grip) / (1 - _handleSize));
}

} // namespace Orvane::Engine
