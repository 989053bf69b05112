/*
 * Fits the slider's value to its range and to whole numbers, and places the fill and the handle by
 * the value's share of that range.
 */
#include "engine/widgets/controls/Slider.h"

namespace Orvane::Engine {

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<TrackControl>();
    type.Field("fill", &Slider::fill);
    type.Field("minValue", &Slider::_minValue);
    type.Field("maxValue", &Slider::_maxValue);
    type.Field("wholeNumbers", &Slider::_wholeNumbers);
}

void Slider::SetRange(float min, float max) {
    _minValue = min;
    _maxValue = max;
    // Setting the value it already has puts it through the new limits.
    SetValue(Value());
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    SetValue(Value());
}

float Slider::Admit(float value) const {
    // Rounding comes first, so a limit that is not whole can itself become the value: 3 in a range
    // of 0 to 2.5 gives 2.5.
    return Math::Clamp(_wholeNumbers ? Math::Round(value) : value, _minValue, _maxValue);
}

float Slider::KeyStep() const {
    return _wholeNumbers ? 1 : (_maxValue - _minValue) / 10;
}

void Slider::ShowValue() {
    Span(fill, 0, NormalizedValue());
    // Start and end coincide, so the handle marks a point on the track.
    Span(handle, NormalizedValue(), NormalizedValue());
}

} // namespace Orvane::Engine
