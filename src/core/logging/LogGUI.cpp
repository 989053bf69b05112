/*
 * Listens to the log while enabled, and sends each entry as one line to a short queue for the
 * screen and to one of three files. Until SetupLogger has opened the files and set
 * `_loggingEnabled`, entries are dropped. `_mutex` guards the queue, the file handles and both
 * flags, since entries may come from any thread.
 */
#include "core/logging/LogGUI.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>

namespace Orvane {
namespace {

Color ColorOfLogLevel(Log::Level level) {
    switch (level) {
    case Log::Level::Warning:
        return {1, 235 / 255.0f, 4 / 255.0f};
    case Log::Level::Error:
        return Color::RED;
    case Log::Level::Exception:
        return Color::MAGENTA;
    default:
        return Color::WHITE;
    }
}

} // namespace

void LogGUI::Describe(TypeBuilder<LogGUI>& type) {
    type.Field("logFolder", &LogGUI::logFolder);
    type.Field("logExtension", &LogGUI::logExtension);
    type.Field("logAreaHeight", &LogGUI::logAreaHeight);
    type.Field("showLogSize", &LogGUI::showLogSize);
    type.Operation("SetupLogger", &LogGUI::SetupLogger);
}

void LogGUI::SetupLogger(const std::string& fileName) {
    // All three files are opened before the lock is taken, so logging threads do not wait for the
    // disk. If one cannot be opened, spdlog throws before any member has changed.
    const FileLogger info = CreateLoggerManager(fileName + ".info");
    const FileLogger error = CreateLoggerManager(fileName + ".err");
    const FileLogger warning = CreateLoggerManager(fileName + ".warn");
    const std::lock_guard lock(_mutex);
    _infoFile = info;
    _errorFile = error;
    _warningFile = warning;
    _loggingEnabled = true;
}

void LogGUI::HandleLog(Log::Level type, std::string logString) {
    const std::lock_guard lock(_mutex);
    if (!_loggingEnabled)
        return;
    _printingLogs.push_back({std::move(logString), ColorOfLogLevel(type)});
    // With a `showLogSize` of 20, the 21st line pushes out the first.
    if (Count(_printingLogs) > showLogSize)
        _printingLogs.pop_front();
    _logScrollingToBottom = true;
}

std::vector<LogData> LogGUI::PrintingLogs() const {
    const std::lock_guard lock(_mutex);
    // A copy, so the caller can draw the lines without holding the lock.
    return {_printingLogs.begin(), _printingLogs.end()};
}

bool LogGUI::TakeScrollingToBottom() {
    const std::lock_guard lock(_mutex);
    // Reads and clears the flag under one lock, so a line that arrives just afterwards sets it
    // again for the next call.
    return std::exchange(_logScrollingToBottom, false);
}

void LogGUI::OnEnable() {
    _listener.emplace([this](const Log::Entry& entry) { Hear(entry); });
}

void LogGUI::OnDisable() {
    _listener.reset();
}

LogGUI::FileLogger LogGUI::CreateLoggerManager(const std::string& name) const {
    // With the default fields, the name "game.info" gives "log/game.info.log".
    const std::string path = fmt::format("{}/{}.{}", logFolder, name, logExtension);
    // The `_st` sink does no locking of its own, so it relies on Hear writing under `_mutex`. The
    // logger is not registered with spdlog, so a name may be used again.
    auto logger = std::make_shared<spdlog::logger>(name, std::make_shared<spdlog::sinks::basic_file_sink_st>(path));
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %v");
    // The last lines before a crash are the ones that matter.
    logger->flush_on(spdlog::level::trace);
    return logger;
}

void LogGUI::Hear(const Log::Entry& entry) {
    const std::string line = fmt::format("[{}] {}", entry.tag, entry.message);
    // HandleLog locks `_mutex` itself and a std::mutex is not recursive, so this call must come
    // before the lock below.
    HandleLog(entry.level, line);

    const std::lock_guard lock(_mutex);
    // Exception has no file of its own and goes to the error file.
    const FileLogger& file = entry.level == Log::Level::Info      ? _infoFile
                             : entry.level == Log::Level::Warning ? _warningFile
                                                                  : _errorFile;
    if (file)
        file->log(spdlog::level::info, std::string_view(line));
}

} // namespace Orvane
