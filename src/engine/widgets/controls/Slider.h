#pragma once

#include "engine/widgets/controls/TrackControl.h"

namespace Orvane::Engine {

/// Picks, or merely shows, a number within a range.
class Slider : public TrackControl {
public:
    /// It stretches from the start of its parent to the value.
    Ref<SceneObject> fill;

    Slider() : TrackControl(Direction::LeftToRight) {}

    static void Describe(TypeBuilder<Slider>& type);

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    /// A value that falls outside follows, and says so.
    void SetRange(float min, float max);
    void SetWholeNumbers(bool wholeNumbers);
    /// The value as a share of the range.
    float NormalizedValue() const { return Math::InverseLerp(_minValue, _maxValue, Value()); }

protected:
    float Admit(float value) const override;
    float KeyStep() const override;
    void DragTo(float share) override { SetValue(Math::Lerp(_minValue, _maxValue, share)); }
    void ShowValue() override;

private:
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
};

} // namespace Orvane::Engine
