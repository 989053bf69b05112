#include "engine/base/Log.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "engine/base/ScopeExit.h"

namespace Orvane::Engine::Log {
namespace {

struct Outputs {
    /// Held while listeners hear, so that none is destroyed meanwhile by another thread.
    std::recursive_mutex mutex;
    std::vector<const Listener*> listeners;
    bool isDelivering = false;
    Level terminalLevel = Level::Info;
    spdlog::logger terminal{"", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};

    Outputs() { terminal.set_pattern("%H:%M:%S.%e %^%l%$ %v"); }
};

Outputs& TheOutputs() {
    // Never destroyed, because the destructors of other statics may log.
    static Outputs& outputs = *new Outputs;
    return outputs;
}

spdlog::level::level_enum TerminalLevelOf(Level level) {
    return level == Level::Info      ? spdlog::level::info
           : level == Level::Warning ? spdlog::level::warn
                                     : spdlog::level::err;
}

} // namespace

Listener::Listener(std::function<void(const Entry&)> callback) : _callback(std::move(callback)) {
    const std::lock_guard lock(TheOutputs().mutex);
    TheOutputs().listeners.push_back(this);
}

Listener::~Listener() {
    const std::lock_guard lock(TheOutputs().mutex);
    std::erase(TheOutputs().listeners, this);
}

void Write(Level level, std::string_view tag, std::string_view message) {
    Outputs& outputs = TheOutputs();
    const std::lock_guard lock(outputs.mutex);
    if (level >= outputs.terminalLevel)
        outputs.terminal.log(TerminalLevelOf(level), "[{}] {}", tag, message);

    // What a listener logs goes only to the terminal, or it would hear itself for ever.
    if (outputs.isDelivering || outputs.listeners.empty())
        return;
    outputs.isDelivering = true;
    const ScopeExit delivered = [&] { outputs.isDelivering = false; };
    const Entry entry{level, std::string(tag), std::string(message)};
    for (const Listener* listener : std::vector(outputs.listeners)) {
        if (std::ranges::count(outputs.listeners, listener) > 0)
            Guard("Log", [&] { listener->Hear(entry); });
    }
}

void SetTerminalLevel(Level level) {
    const std::lock_guard lock(TheOutputs().mutex);
    TheOutputs().terminalLevel = level;
}

} // namespace Orvane::Engine::Log
