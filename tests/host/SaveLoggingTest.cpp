#include "host/saves/BaseGameSaveSystem.h"
#include "support/GameTest.h"

namespace Orvane {
namespace {

class SaveLogging : public Testing::GameTest {
protected:
    /// The lines of the character's saves that are logged from now on, each with its level.
    std::vector<std::pair<Log::Level, std::string>> saves;
    Log::Listener listener{[this](const Log::Entry& entry) {
        if (entry.message.starts_with("Character Sav")) {
            saves.emplace_back(entry.level, entry.message);
        }
    }};

    size_t CountAt(Log::Level level) const {
        return std::ranges::count(saves, level, &std::pair<Log::Level, std::string>::first);
    }
};

TEST_F(SaveLogging, EverySaveOfTheCharacterIsLoggedAtInfoTheAutosaveToo) {
    StartGame();
    saves.clear();
    StepSeconds(manager->autoSaveDuration * 3 + 1);
    // Every autosave writes the character and says where, as the log console and its files show.
    ASSERT_GE(saves.size(), 4u);
    EXPECT_EQ(CountAt(Log::Level::Info), saves.size());
    EXPECT_TRUE(saves.back().second.starts_with("Character Saved to: ")) << saves.back().second;

    // Leaving the game, or a new character, the same.
    saves.clear();
    manager->Save();
    EXPECT_THAT(saves,
                testing::ElementsAre(testing::Pair(Log::Level::Info, testing::StartsWith("Character Saving to: ")),
                                     testing::Pair(Log::Level::Info, testing::StartsWith("Character Saved to: "))));
    saves.clear();
    PlayerCharacterDataPtr newcomer = NewCharacter("Bea");
    ASSERT_TRUE(LanRpgNetworkManager::SaveSystem().SaveCharacter(*newcomer));
    EXPECT_EQ(CountAt(Log::Level::Info), 2u);
}

} // namespace
} // namespace Orvane
