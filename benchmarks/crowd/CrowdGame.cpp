/*
 * Prepares and drives the game for a crowd run: it sizes and writes the scene, loads the content,
 * and steps the world in real time. The scene must be written before the game loads the folder
 * that holds it. Loading must finish before templates are looked up, and the tick loop then runs
 * until its deadline or until the caller ends it.
 */
#include "CrowdGame.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include <fmt/format.h>

#include "core/Vocabulary.h"
#include "engine/EngineTypes.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/characters/Faction.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "host/Game.h"
#include "mmo/guildwar/GuildWarTypes.h"

namespace Orvane::Crowd {

// Grows the area with the crowd, so that a sight circle holds the same number on average. Four
// times the entities give twice the side.
float MapSide(int players, int monsters) {
    const float densityInSight =
        static_cast<float>(ENTITIES_IN_SIGHT) / (Engine::Math::PI * VISIBLE_RANGE * VISIBLE_RANGE);
    return std::sqrt(static_cast<float>(players + monsters) / densityInSight);
}

void WriteCrowdScene(const std::filesystem::path& folder, int players, int monsters) {
    const float side = MapSide(players, monsters);
    // Rounded up, so a remainder gets a den too. The grid is as near square as whole columns
    // allow: 10 dens give 4 columns, and the last row is partly empty.
    const int dens = (monsters + MONSTERS_PER_DEN - 1) / MONSTERS_PER_DEN;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(dens))));
    const float cell = side / static_cast<float>(columns);
    std::string children =
        fmt::format(R"(        {{"name": "Ground", "template": "crowd/ground", "with": {{"side": {}}}}})", side);
    for (int den = 0; den < dens; ++den) {
        // Hands the remainder to the first dens, so that the total is exact: 11 monsters in 3 dens
        // become 4, 4 and 3.
        const int amount = monsters / dens + (den < monsters % dens ? 1 : 0);
        // The centre of the den's cell, on a map centred on the origin. With a side of 100 and 4
        // columns, den index 5 is in column 1, row 1, at (-12.5, -12.5).
        const float x = (static_cast<float>(den % columns) + 0.5f) * cell - side / 2;
        const float z = (static_cast<float>(den / columns) + 0.5f) * cell - side / 2;
        // The leading comma is valid because the ground always comes first. A radius of 0.4 cells
        // keeps neighbouring dens apart.
        children +=
            fmt::format(",\n        {{\"name\": \"Den {}\", \"template\": \"crowd/{}-den\", \"position\": [{}, 0, {}], "
                        "\"with\": {{\"amount\": {}, \"radius\": {}}}}}",
                        den + 1, den % 2 == 0 ? "slime" : "wolf", x, z, amount, cell * 0.4f);
    }
    const std::string scene =
        fmt::format("{{\n    \"type\": \"Scene\",\n    \"children\": [\n{}\n    ]\n}}\n", children);
    if (const std::error_code error = Engine::Files::Replace(folder / "scenes/crowd.json", scene))
        throw std::system_error(error, "Cannot write the crowd's scene");
}

TemporaryFolder::TemporaryFolder() {
    // mkdtemp writes the final name over the X's, so the string must be writable and is stored
    // only afterwards.
    std::string pattern = std::filesystem::temp_directory_path() / "bench-crowd-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The overload with an error code does not throw for a failed removal, as a destructor should
    // not.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

// Types are registered before any scene is loaded, since content is built from them. The call
// returns only once the home scene is current.
void LoadGame(const std::filesystem::path& dataFolder, const std::filesystem::path& extraContent) {
    Engine::Log::SetTerminalLevel(Engine::Log::Level::Error);
    Engine::Files::SetDataFolder(dataFolder);
    Engine::RegisterEngineTypes();
    RegisterGameTypes();
    MMO::RegisterGuildWarTypes();
    const std::filesystem::path build = Engine::Files::ProgramFolder().parent_path();
    for (const std::filesystem::path& folder :
         {build / "content", build / "written-content", build / "bench-content/crowd", extraContent}) {
        Assets::MountFolder(folder);
    }
    Engine::Scenes::Load("init");
    if (!StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60))
        throw std::runtime_error("The game's data did not load");
}

// Checks before stepping, so a condition already met costs no step. Steps have a fixed length and
// no sleep between them, while the limit is in real seconds.
bool StepUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double deadline = Time::Steady() + maxSeconds;
    while (!condition()) {
        if (Time::Steady() >= deadline)
            return false;
        World::Step(TICK_SECONDS);
    }
    return true;
}

// Gives each tick the real time since the last one. The next tick is timed from the start of this
// one, so a late tick is followed at once and lost ticks are not made up. A given rest function
// replaces the sleep and must do the waiting itself.
void RunTicks(double deadline, const std::function<bool()>& isOver,
              const std::function<void(double now, float deltaTime)>& tick,
              const std::function<void(double next)>& rest) {
    double lastTick = Time::Steady();
    while (!isOver() && Time::Steady() < deadline) {
        const double now = Time::Steady();
        const auto deltaTime = static_cast<float>(now - lastTick);
        lastTick = now;
        World::Step(deltaTime);
        tick(now, deltaTime);
        const double next = now + TICK_SECONDS;
        if (rest)
            rest(next);
        else
            std::this_thread::sleep_for(std::chrono::duration<double>(std::max(next - Time::Steady(), 0.0)));
    }
}

// Needs loaded content, and a warrior with at least one character database.
BotKind BotKindOf() {
    const auto* entity = Assets::Load<BasePlayerCharacterEntity>("entities/players/warrior");
    return {.dataId = entity->characterDatabases.front()->DataId(),
            .entityId = entity->EntityId(),
            .factionId = Assets::Load<Faction>("factions/dawn")->DataId()};
}

// Counts only the calling thread's processor time, not its sleep, so compare readings taken on the
// same thread.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace Orvane::Crowd
