#pragma once

#include <cmath>

#include "core/localization/UILocaleKeySetting.h"
#include "engine/base/Time.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// How long another player's request stays open: its dialog shows the seconds left and closes when it lapses, so that
/// an answer is never given to a request that is no longer there.
class RequestCountdown {
public:
    void Start(double seconds) { _lapsesAt = Engine::Time::UnscaledNow() + seconds; }

    /// Shows the whole seconds left; false once the request has lapsed.
    bool Show(TextWrapper* text, const UILocaleKeySetting& format) const {
        const double left = _lapsesAt - Engine::Time::UnscaledNow();
        if (left <= 0)
            return false;
        SetText(text, format.Format(Text::Number(std::ceil(left), "N0")));
        return true;
    }

private:
    double _lapsesAt = 0;
};

} // namespace Orvane
