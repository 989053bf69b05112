/*
 * Tests what is kept on disk and what is measured in time: file replacement, folder claims,
 * preferences, the clocks and log listeners. The fixture supplies a data folder and steps frames.
 * Replace returns an error that is false on success, which is why the tests assert false on it.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/base/Files.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "support/EngineTest.h"

namespace Orvane::Engine {
namespace {

using FilesTest = Testing::EngineTest;

TEST_F(FilesTest, ReplaceMakesFoldersAndLeavesNothingElseBehind) {
    const std::filesystem::path file = DataFolder() / "a/b/save";
    // The explicit length keeps the zero byte inside the string.
    const std::string bytes("one\0two", 7);
    ASSERT_FALSE(Files::Replace(file, "old"));
    ASSERT_FALSE(Files::Replace(file, bytes));
    EXPECT_EQ(Files::Read(file), bytes);

    EXPECT_TRUE(Files::Replace(DataFolder() / "a/b", "over a folder"));
    // The failed replace must not leave a temporary file beside the folder b.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataFolder() / "a"), {}), 1);
    EXPECT_FALSE(Files::Read(DataFolder() / "a"));
}

TEST_F(FilesTest, SettingAsideNeverOverwritesAnEarlierCopy) {
    const std::filesystem::path file = DataFolder() / "save";
    ASSERT_FALSE(Files::Replace(file, "first"));
    const auto first = Files::SetAside(file);
    ASSERT_FALSE(Files::Replace(file, "second"));
    const auto second = Files::SetAside(file);
    EXPECT_EQ(Files::Read(first.value()), "first");
    EXPECT_EQ(Files::Read(second.value()), "second");
    // The file was moved away, not copied, so nothing is left to set aside.
    EXPECT_FALSE(Files::SetAside(file));
}

TEST_F(FilesTest, PathsThatLeaveTheirFolderAreRecognised) {
    // Two dots count as a step up only when they are a whole path component.
    EXPECT_TRUE(Files::IsContainedPath("a/b..c/d"));
    for (const std::string& path : {std::string(), {"/etc"}, {".."}, {"a/../../b"}, {"a\0b", 3}})
        EXPECT_FALSE(Files::IsContainedPath(path)) << path;
}

TEST_F(FilesTest, AFolderThatAnotherGameHoldsOrThatCannotBeWrittenIsNotClaimed) {
    using enum Files::FolderClaim::Result;
    const std::filesystem::path folder = DataFolder() / "shared";
    Files::SetDataFolder(folder);
    // Another game on the same folder: its own open lock on the file that this one takes.
    ASSERT_EQ(Files::ClaimDataFolder().result, Claimed);
    Files::ReleaseDataFolder();
    // There is no O_CREAT here: the claim above made the file, and releasing it leaves the file in
    // place. An flock belongs to the open file description, so this second one conflicts even
    // within one process.
    const int other = open((folder / "in-use.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(Files::ClaimDataFolder().result, InUse);
    // Closing the last descriptor also drops its lock, which lets the next claim succeed.
    close(other);
    EXPECT_EQ(Files::ClaimDataFolder().result, Claimed);
    Files::ReleaseDataFolder();

    // A folder that would have to be made below a file.
    ASSERT_FALSE(Files::Replace(folder / "file", "x"));
    Files::SetDataFolder(folder / "file/saves");
    const Files::FolderClaim blocked = Files::ClaimDataFolder();
    EXPECT_EQ(blocked.result, Unwritable);
    EXPECT_EQ(blocked.error, std::errc::not_a_directory);
}

class PreferencesTest : public Testing::EngineTest {
protected:
    std::filesystem::path File() const { return DataFolder() / "preferences.json"; }
};

TEST_F(PreferencesTest, ValuesKeepTheirKindAcrossARestart) {
    Preferences::SetInt("count", 3);
    Preferences::SetFloat("volume", 1);
    Preferences::SetString("language", "ÉNG");
    Preferences::SetInt("gone", 1);
    Preferences::Remove("gone");
    // Drops the values held in memory after writing them, so the reads below come from the file.
    Preferences::Close();

    EXPECT_EQ(Preferences::GetInt("count"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1);
    EXPECT_EQ(Preferences::GetString("language"), "ÉNG");
    // A whole number stored as a float must still come back as a float, so asking for an int
    // yields the default.
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
    EXPECT_FALSE(Preferences::Has("gone"));
}

TEST_F(PreferencesTest, SavingEveryFrameWritesOnceASecondAndLosesNothing) {
    std::set<std::string> versions;
    // At 0.02 s a frame this lasts 1.5 s. The first Save writes at once and one more write falls
    // due a second later, hence two versions.
    for (int frame = 1; frame <= 75; ++frame) {
        Preferences::SetInt("frame", frame);
        Preferences::Save();
        versions.insert(Files::Read(File()).value());
        Step();
    }
    EXPECT_EQ(versions.size(), 2);
    // No further Save is called; the change still pending is written by the passing time.
    StepSeconds(1);
    EXPECT_THAT(Files::Read(File()).value(), testing::HasSubstr("75"));
}

TEST_F(PreferencesTest, ADamagedFileIsSetAside) {
    // The closing brace is missing, so parsing fails and the defaults apply.
    ASSERT_FALSE(Files::Replace(File(), R"({"count": 3)"));
    EXPECT_EQ(Preferences::GetInt("count", 9), 9);
    EXPECT_EQ(TakeWarnings().size(), 1);
    EXPECT_EQ(Files::Read(File().string() + ".damaged"), R"({"count": 3)");
}

using TimeTest = Testing::EngineTest;

TEST_F(TimeTest, TheScaleSlowsGameTimeButNotASetUnixClock) {
    Step(5);
    const double start = Time::Now();
    Time::SetUnixMilliseconds(951'782'400'000);
    Time::SetScale(0.5f);
    // 100 frames are 2 s of real time: game time at half scale moves 1 s, the Unix clock the full
    // 2 s.
    Step(100);
    EXPECT_NEAR(Time::Now() - start, 1, 1e-9);
    EXPECT_EQ(Time::UnixSeconds(), 951'782'402);

    // The set time is midnight UTC on 29 February 2000, a Tuesday, with weekdays counted from
    // Sunday as 0.
    const Time::Calendar leapDay = Time::ToUniversal(Time::UnixSeconds());
    EXPECT_EQ(std::tuple(leapDay.year, leapDay.month, leapDay.day, leapDay.second, leapDay.weekday),
              std::tuple(2000, 2, 29, 2, 2));
}

TEST(LogTest, AListenerHearsWhileItLivesAndNotItself) {
    std::vector<std::string> heard;
    {
        const Log::Listener listener([&](const Log::Entry& entry) {
            heard.push_back(entry.tag + ": " + entry.message);
            // If the listener heard its own messages, this call would recurse without end.
            Log::Info("Echo", "again");
        });
        Log::Info("Bank", "{} gold", 5);
    }
    Log::Info("Bank", "unheard");
    EXPECT_THAT(heard, testing::ElementsAre("Bank: 5 gold"));
}

} // namespace
} // namespace Orvane::Engine
