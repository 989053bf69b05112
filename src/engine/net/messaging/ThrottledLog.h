#pragma once

#include "engine/base/Log.h"

namespace Orvane::Engine {

/// For lines that a peer can provoke: only a few are written each second, so that it cannot flood the log.
class ThrottledLog {
public:
    static constexpr int LINES_PER_SECOND = 5;

    template <class... Arguments>
    void Write(Log::Level level, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        if (TakeLine()) {
            Log::Write(level, "Network", fmt::vformat(format, fmt::make_format_args(arguments...)));
        }
    }

private:
    bool TakeLine();

    double _windowEnd = 0;
    int _linesLeft = 0;
};

} // namespace Orvane::Engine
