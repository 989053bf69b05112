#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// On-screen controls write their axes before controllers and cameras read them.
inline constexpr int AXIS_WRITER_ORDER = -200;

/// Carried by every on-screen control, so that tools can find them all.
class IMobileInputArea {
public:
    virtual ~IMobileInputArea() = default;
};

/// Marks a part of the interface as belonging to the on-screen controls.
class MobileInputArea : public Component, public IMobileInputArea {};

/// Marks the area that is swiped and pinched.
class MobileSwipeAndPinchArea : public Component, public IMobileInputArea {};

/// Turns how far a finger moved in this frame into the value of an axis.
inline float FingerTravelToAxis(float pixels, float sensitivity) {
    return pixels * sensitivity * Time::DeltaTime() * 100;
}

} // namespace Orvane
