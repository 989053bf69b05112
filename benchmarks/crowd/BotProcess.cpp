#include <csignal>

#include <fmt/format.h>

#include "CrowdBot.h"
#include "CrowdGame.h"
#include "CrowdRuns.h"
#include "engine/scene/World.h"
#include "host/Game.h"
#include "host/LanRpgNetworkManager.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane::Crowd {
namespace {

/// Strong enough to come through a few fights with wolves.
constexpr int32_t BOT_LEVEL = 12;
/// Connections begun in one tick, so that the host is not asked to greet them all at once.
constexpr int STARTS_PER_TICK = 20;
volatile std::sig_atomic_t stopRequested = 0;
/// The host asks for peace a little before the end, so that every kill has been rewarded by the time the bots stop.
volatile std::sig_atomic_t peaceRequested = 0;

PlayerCharacterDataPtr NewBotCharacter(int index, float halfSide, std::mt19937& random) {
    const BotKind kind = BotKindOf();
    auto character = std::make_shared<PlayerCharacterData>();
    SetNewPlayerCharacterData(*character, fmt::format("Bot {}", index), kind.dataId, kind.entityId, kind.factionId);
    character->SetId(fmt::format("bot-{}", index));
    character->SetLevel(BOT_LEVEL);
    character->SetCurrentMapName("crowd");
    std::uniform_real_distribution<float> place(-halfSide * 0.95f, halfSide * 0.95f);
    character->SetCurrentPosition({place(random), 0, place(random)});
    return character;
}

} // namespace

int RunBots(const CrowdOptions& options) {
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    std::signal(SIGUSR1, [](int) { peaceRequested = 1; });
    const TemporaryFolder folder;
    LoadGame(folder.Path() / "data", folder.Path() / "content");
    const BotKnowledge knowledge = BotKnowledge::FromContent();
    // The host's manager comes from the same content, and so has the same key.
    const std::string connectKey = World::Find<LanRpgNetworkManager>()->connectKey;

    const float halfSide = options.side / 2;
    std::mt19937 random(static_cast<uint32_t>(options.firstBot) + 1);
    std::vector<std::unique_ptr<CrowdBot>> bots;
    for (int index = options.firstBot; index < options.firstBot + options.botCount; ++index) {
        bots.push_back(std::make_unique<CrowdBot>(knowledge, NewBotCharacter(index, halfSide, random), halfSide,
                                                  static_cast<uint32_t>(index) * 7919 + 1));
    }

    // The host ends the run; the deadline only keeps a bot process from outliving a host that has died.
    size_t started = 0;
    RunTicks(
        Time::Steady() + options.seconds, [] { return stopRequested != 0; },
        [&](double now, float deltaTime) {
            for (int count = 0; count < STARTS_PER_TICK && started < bots.size(); ++count)
                bots[started++]->Start(options.port, connectKey);
            const bool isFighting = !peaceRequested;
            for (const auto& bot : bots)
                bot->Tick(now, deltaTime, isFighting);
        });

    BotTally total;
    for (const auto& bot : bots) {
        total.joined += bot->Tally().joined;
        total.attacks += bot->Tally().attacks;
        total.killRewards += bot->Tally().killRewards;
        total.pickups += bot->Tally().pickups;
        bot->Stop();
    }
    fmt::print("bots_joined: {}\nattacks: {}\nkill_rewards: {}\npickups_tried: {}\n", total.joined, total.attacks,
               total.killRewards, total.pickups);
    std::fflush(stdout);
    // What is left of the world is of no further use, and taking it down costs the host's run time.
    std::quick_exit(EXIT_SUCCESS);
}

} // namespace Orvane::Crowd
