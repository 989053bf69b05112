#pragma once

#include <filesystem>
#include <map>

#include <gmock/gmock.h>

#include "engine/base/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"

namespace Orvane::Testing {

/// A fresh world on a stepped clock, with a data folder of its own. An error in the log fails the test, unless
/// the test takes it with TakeErrors.
class EngineTest : public ::testing::Test {
public:
    static constexpr double FRAME = 0.02;

    EngineTest();
    ~EngineTest() override;

    static void Step(int frames = 1, double frameSeconds = FRAME);
    static void StepSeconds(double seconds);
    /// Steps until the condition holds. False when it still does not after that much game time.
    [[nodiscard]] static bool StepUntil(const std::function<bool()>& condition, double maxSeconds = 10);

    /// Mounts files given as name and text: {"items/sword.json", R"({"type": "Item"})"}.
    static void AddFiles(std::map<std::string, std::string> files);
    /// Mounts the content that the game ships.
    static void MountShippedContent();
    /// Instantiates a template written in place; its "type" may be left out.
    Engine::SceneObject* Spawn(std::string_view json);

    /// The errors and exceptions that were logged since the last call.
    std::vector<std::string> TakeErrors();
    std::vector<std::string> TakeWarnings();

    const std::filesystem::path& DataFolder() const { return _dataFolder; }

private:
    std::filesystem::path _dataFolder;
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
    Engine::Log::Listener _logListener;
    int _spawnCount = 0;
};

} // namespace Orvane::Testing
