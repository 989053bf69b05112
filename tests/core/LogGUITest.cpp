/*
 * Follows log lines into the on-screen console and into its files. The console takes lines only
 * between SetupLogger and its disabling, shows the latest few and writes one file for each kind of
 * line.
 */
#include "core/logging/LogGUI.h"

#include "core/CoreTest.h"
#include "engine/base/Files.h"

namespace Orvane {
namespace {

using LogConsole = CoreTest;

TEST_F(LogConsole, KeepsTheLatestLinesAndSortsThemIntoFilesOnceSetUp) {
    LogGUI& console = *World::Create()->AddComponent<LogGUI>();
    console.logFolder = DataFolder() / "log";
    // Three lines are logged while the console is active, so the limit of 2 pushes out "plain".
    console.showLogSize = 2;
    Log::Info("Test", "early");
    EXPECT_TRUE(console.PrintingLogs().empty());

    console.SetupLogger("server");
    Log::Info("Test", "plain");
    Log::Warning("Test", "odd");
    Log::Exception("Test", std::runtime_error("thrown"));
    console.SetEnabled(false);
    Log::Info("Test", "late");
    // Takes out the exception that was logged on purpose.
    TakeErrors();

    const std::vector<LogData> lines = console.PrintingLogs();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].logText, "[Test] odd");
    EXPECT_EQ(lines[1].logColor, Color::MAGENTA);
    for (const auto& [kind, text] : {std::pair{"info", "plain"}, {"warn", "odd"}, {"err", "thrown"}}) {
        // The pattern must match the whole file, so a second line, such as "early" or "late" in
        // the info file, would fail it.
        EXPECT_THAT(Engine::Files::Read(DataFolder() / fmt::format("log/server.{}.log", kind)).value(),
                    testing::MatchesRegex(fmt::format("[-0-9:. ]+\\[Test\\] {}\n", text)));
    }
}

} // namespace
} // namespace Orvane
