#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace Orvane::Crowd {

/// How far each player sees, in metres. The map's area grows with the crowd so that each one sees about
/// ENTITIES_IN_SIGHT others that move.
inline constexpr float VISIBLE_RANGE = 30;
inline constexpr int ENTITIES_IN_SIGHT = 50;
inline constexpr int MONSTERS_PER_DEN = 10;
inline constexpr double TICK_SECONDS = 0.05;

/// The side of the square map for a crowd of this size.
float MapSide(int players, int monsters);

/// Writes the map's scene, scenes/crowd.json, into a content folder: flat ground and dens of monsters on a grid.
void WriteCrowdScene(const std::filesystem::path& folder, int players, int monsters);

/// A folder of its own under the system's temporary folder, removed with it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// Loads the game, as the program does, from the shipped content, the benchmark's own and `extraContent`, keeping
/// saves in `dataFolder`, and waits for the home scene.
void LoadGame(const std::filesystem::path& dataFolder, const std::filesystem::path& extraContent);

/// Steps the world in frames of a tick until the condition holds, for at most this many seconds of real time.
bool StepUntil(const std::function<bool()>& condition, double maxSeconds);

/// Steps the world and calls `tick` once a tick in real time until `isOver` holds or the deadline of Time::Steady()
/// has passed. The rest of each tick is slept out, or given to `rest` with the time of the next tick.
void RunTicks(double deadline, const std::function<bool()>& isOver,
              const std::function<void(double now, float deltaTime)>& tick,
              const std::function<void(double next)>& rest = nullptr);

/// What every bot plays: a warrior of the dawn.
struct BotKind {
    int32_t dataId = 0;
    int32_t entityId = 0;
    int32_t factionId = 0;
};
/// The bots' kind, from the loaded game.
BotKind BotKindOf();

/// The CPU time of this thread, in seconds.
double ThreadCpuSeconds();

} // namespace Orvane::Crowd
