#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

/// Tagged lines for the developer. The tag is usually the name of the class that writes. Any thread may log.
namespace Orvane::Engine::Log {

enum class Level { Info, Warning, Error, Exception };

struct Entry {
    Level level = Level::Info;
    std::string tag;
    std::string message;
};

/// Hears every entry, on the thread that wrote it, for as long as it lives.
class Listener {
public:
    explicit Listener(std::function<void(const Entry&)> callback);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void Hear(const Entry& entry) const { _callback(entry); }

private:
    std::function<void(const Entry&)> _callback;
};

void Write(Level level, std::string_view tag, std::string_view message);
/// Entries below this level reach the listeners but not the terminal.
void SetTerminalLevel(Level level);

template <class... Arguments>
void Info(std::string_view tag, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Write(Level::Info, tag, fmt::vformat(format, fmt::make_format_args(arguments...)));
}

template <class... Arguments>
void Warning(std::string_view tag, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Write(Level::Warning, tag, fmt::vformat(format, fmt::make_format_args(arguments...)));
}

template <class... Arguments>
void Error(std::string_view tag, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    Write(Level::Error, tag, fmt::vformat(format, fmt::make_format_args(arguments...)));
}

inline void Exception(std::string_view tag, const std::exception& exception) {
    Write(Level::Exception, tag, exception.what());
}

/// Runs an action whose failure must not stop its caller. Returns false after logging an exception.
template <class Action>
bool Guard(std::string_view tag, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& exception) {
        Exception(tag, exception);
        return false;
    }
}

} // namespace Orvane::Engine::Log
