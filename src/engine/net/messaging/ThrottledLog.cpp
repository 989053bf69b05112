#include "engine/net/messaging/ThrottledLog.h"

#include "engine/base/Time.h"

namespace Orvane::Engine {

bool ThrottledLog::TakeLine() {
    if (Time::UnscaledNow() >= _windowEnd) {
        _windowEnd = Time::UnscaledNow() + 1;
        _linesLeft = LINES_PER_SECOND;
    }
    if (_linesLeft == 0) {
        return false;
    }
    --_linesLeft;
    return true;
}

} // namespace Orvane::Engine
