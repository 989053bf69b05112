#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

/// A time that a view counts down by itself, so that it runs smoothly between the server's reports.
class ShownCountdown {
public:
    /// The server reports about once a second, so a smaller difference is only its lag.
    static constexpr float TOLERANCE = 1;

    float Remaining() const { return _remaining; }
    bool IsRunning() const { return _remaining > 0; }
    void Tick() { _remaining = std::max(_remaining - Time::DeltaTime(), 0.0f); }
    void Set(float remaining) { _remaining = remaining; }

    /// Takes the reported time if it is too far off.
    void Correct(float reported) {
        if (std::abs(reported - _remaining) > TOLERANCE)
            _remaining = reported;
    }

    /// Fills the gauge with the share of `total` that is left, and hides it when that is nothing.
    void ShowOn(Picture* gauge, float total) const {
        if (!gauge)
            return;
        gauge->SetFillAmount(total > 0 ? _remaining / total : 0);
        gauge->Owner().SetActive(gauge->FillAmount() > 0);
    }

private:
    float _remaining = 0;
};

} // namespace Orvane
