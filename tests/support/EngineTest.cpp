/*
 * Gives each test a temporary data folder, a fixed random seed and a listener that sorts log
 * entries into errors and warnings, and steps the world and the living peer processes by the same
 * game time. Files given as text are mounted through an in-memory source, which Spawn also uses
 * for its templates. The destructor resets the engine before it deletes the folder and checks the
 * errors last, so an error logged during the reset fails the test too.
 */
#include "support/EngineTest.h"

#include "engine/EngineTypes.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "support/Peer.h"

namespace Orvane::Testing {

using namespace Engine;

namespace {

class MemorySource : public AssetSource {
public:
    explicit MemorySource(std::map<std::string, std::string> files) : _files(std::move(files)) {}

    std::vector<std::string> Files() const override {
        std::vector<std::string> names;
        for (const auto& [name, text] : _files)
            names.push_back(name);
        return names;
    }

    // Throws std::out_of_range for a name that it does not hold, instead of returning an empty
    // optional.
    std::optional<std::string> Read(const std::string& file) const override { return _files.at(file); }

private:
    std::map<std::string, std::string> _files;
};

std::filesystem::path MakeTemporaryFolder() {
    // mkdtemp writes the chosen name over the X's, so the string must be writable and holds the
    // real path afterwards.
    std::string pattern = std::filesystem::temp_directory_path() / "orvane-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    return pattern;
}

} // namespace

EngineTest::EngineTest()
    : _dataFolder(MakeTemporaryFolder()), _logListener([this](const Log::Entry& entry) {
          if (entry.level != Log::Level::Info)
              (entry.level == Log::Level::Warning ? _warnings : _errors).push_back(entry.message);
      }) {
    Log::SetTerminalLevel(Log::Level::Warning);
    Files::SetDataFolder(_dataFolder);
    Random::Seed(1);
    RegisterEngineTypes();
}

EngineTest::~EngineTest() {
    ResetEngine();
    std::filesystem::remove_all(_dataFolder);
    EXPECT_THAT(_errors, ::testing::IsEmpty()) << "Errors were logged";
}

void EngineTest::Step(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        World::Step(frameSeconds);
        for (PeerProcess* peer : PeerProcess::All())
            peer->Step(frameSeconds);
    }
}

void EngineTest::StepSeconds(double seconds) {
    // Rounds to the nearest frame: 0.5 seconds are 25 frames, even if the division comes out just
    // below 25.
    Step(static_cast<int>(std::lround(seconds / FRAME)));
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
    // The condition is tested before the first step, so one that already holds costs no game time.
    for (double waited = 0; !condition(); waited += FRAME) {
        if (waited >= maxSeconds)
            return false;
        Step();
    }
    return true;
}

void EngineTest::AddFiles(std::map<std::string, std::string> files) {
    Assets::Mount(std::make_unique<MemorySource>(std::move(files)));
}

void EngineTest::MountShippedContent() {
    // Each test program lies in <build>/bin, beside the generated content and a link to the written content.
    const std::filesystem::path build = Files::ProgramFolder().parent_path();
    Assets::MountFolder(build / "content");
    Assets::MountFolder(build / "written-content");
}

SceneObject* EngineTest::Spawn(std::string_view json) {
    // The counter gives each template a name of its own, spawned1, then spawned2, so none hides an
    // earlier one.
    const std::string name = fmt::format("spawned{}", ++_spawnCount);
    AddFiles({{name + ".json", std::string(json)}});
    return Instantiate(*Assets::Load<SceneObject>(name));
}

std::vector<std::string> EngineTest::TakeErrors() {
    return std::exchange(_errors, {});
}

std::vector<std::string> EngineTest::TakeWarnings() {
    return std::exchange(_warnings, {});
}

} // namespace Orvane::Testing
