#pragma once

#include <deque>
#include <mutex>

#include "core/Vocabulary.h"

namespace spdlog {
class logger;
}

namespace Orvane {

/// One line of the on-screen console.
struct LogData {
    std::string logText;
    Color logColor;
};

/// Sends the log to three files and keeps its latest lines for the screen, from the moment that SetupLogger is called
/// and while it is enabled. A LogGUIView beside it shows the lines.
class LogGUI : public Component {
public:
    /// Relative to the working directory.
    std::string logFolder = "log";
    std::string logExtension = "log";
    int32_t logAreaHeight = 100;
    /// How many lines are kept.
    int32_t showLogSize = 20;

    static void Describe(TypeBuilder<LogGUI>& type);

    /// Opens "<fileName>.info", ".warn" and ".err" in the folder, each with the extension, and appends to them.
    void SetupLogger(const std::string& fileName);

    /// Adds a line to the console alone. Any thread may call it.
    void HandleLog(Log::Level type, std::string logString);
    /// Oldest first.
    std::vector<LogData> PrintingLogs() const;
    /// Whether a line has come since the last call.
    bool TakeScrollingToBottom();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using FileLogger = std::shared_ptr<spdlog::logger>;

    FileLogger CreateLoggerManager(const std::string& name) const;
    void Hear(const Log::Entry& entry);

    mutable std::mutex _mutex;
    std::deque<LogData> _printingLogs;
    FileLogger _infoFile;
    FileLogger _warningFile;
    FileLogger _errorFile;
    bool _logScrollingToBottom = false;
    bool _loggingEnabled = false;
    /// Last, so that it falls silent before the rest goes.
    std::optional<Log::Listener> _listener;
};

} // namespace Orvane
