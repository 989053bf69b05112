#include "ClusterBench.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "../crowd/CrowdBot.h"
#include "../crowd/CrowdGame.h"
#include "engine/base/Files.h"
#include "engine/net/transport/UdpTransport.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "gamedata/maps/WarpPortalDatabase.h"
#include "mmo/servers/ServerTypes.h"
#include "mmo/servers/central/CentralNetworkManager.h"
#include "mmo/servers/map/MapServerMessages.h"
#include "network/requests/GameRequests.h"
#include "records/PlayerCharacterData.h"

namespace Orvane::ClusterBench {
namespace {

using Engine::AckResponseCode;

constexpr std::string_view PORTAL_TEMPLATE = "entities/world/portal";
/// What the bots strike on the game's maps.
constexpr std::string_view MONSTER_TEMPLATES[] = {"entities/monsters/slime",      "entities/monsters/wolf",
                                                  "entities/monsters/boar",       "entities/monsters/deer",
                                                  "entities/monsters/goblin",     "entities/monsters/goblin-archer",
                                                  "entities/monsters/ember-slime"};
/// Connections to the central server begun in one tick, so that it is not asked to greet them all at once.
constexpr int STARTS_PER_TICK = 10;
/// How long a bot waits for the central server to take its connection before it gives that try up...
constexpr double CONNECT_SECONDS = 10;
/// Bots come from loopback addresses of their own, this many to each, as players from many homes would: the servers
/// take only so many newcomers from one address.
constexpr int BOTS_PER_ADDRESS = 16;
/// ... and how long a bot that was turned away waits before it tries again, from a choice between these two.
constexpr double RETRY_SECONDS_MIN = 1;
constexpr double RETRY_SECONDS_MAX = 3;
/// How long a bot stays on a map before it walks to the portal, at the least (from a choice between these two)...
constexpr double PLAY_SECONDS_MIN = 2;
constexpr double PLAY_SECONDS_MAX = 5;
/// ... and until it has struck this many times there, or hunted for this long.
constexpr int STRIKES_PER_MAP = 2;
constexpr double HUNT_SECONDS_MAX = 8;
/// How far a bot looks for monsters from where it came in: the dens near the maps' ways in lie a little farther than a
/// crowd bot looks, and a map server shows what lies within 80 m.
constexpr float HUNT_REACH = 40;
/// How far from where it came in a bot wanders when it sees no monster: on the vale's scene, short of the gates.
constexpr float WANDER_REACH = 10;
/// How far in front of its gate a bot lines up before it walks in, so that its last steps cross no other gate.
constexpr float GATE_FRONT = 3.5f;
/// Near enough to that place to walk on into the gate.
constexpr float LINED_UP = 0.5f;
/// A bot mails a coin to the next bot's character at a player's pace: the first within this long of coming into the
/// game, so that the bots' mails are spread over the seconds as their arrivals are...
constexpr double FIRST_MAIL_SECONDS_MAX = 30;
/// ... and then once in a while between these two.
constexpr double MAIL_SECONDS_MIN = 30;
constexpr double MAIL_SECONDS_MAX = 60;
/// How long after a coin was mailed to it a bot looks at its mail, as a player who sees that a mail has come.
constexpr double MAIL_SEEN_SECONDS = 2;
/// A little inside the reach that the portal asks for.
constexpr float PORTAL_REACH = 1.5f;
/// The shortest time between two servings of the process's connections, as a map server's frame cap has it: what
/// comes within it is read together, where reading each datagram apart woke the process thousands of times a second.
constexpr double SERVE_SECONDS_MIN = 0.001;
volatile std::sig_atomic_t stopRequested = 0;

/// The order matters: from `Entering` on, a bot has left the central server for a map server.
enum class Stage {
    Idle,
    Connecting,
    TurnedAway,
    Registering,
    LoggingIn,
    Creating,
    Listing,
    Selecting,
    Entering,
    Playing,
    Warping,
    Failed
};

struct Bot {
    int index = 0;
    std::string name;
    MMO::CentralNetworkManager* central = nullptr;
    std::unique_ptr<Crowd::CrowdBot> player;
    Stage stage = Stage::Idle;
    MMO::MapEnterGameData login;
    const BaseMapInfo* map = nullptr;
    double loginAskedAt = 0;
    double connectAskedAt = 0;
    /// How often the central server turned it away or cut it off before it was in the game.
    int turnedAway = 0;
    bool isRegistered = false;
    bool hasCharacter = false;
    double retryAt = 0;
    double warpAt = 0;
    /// When it came into its map, and how often it had struck then.
    double arrivedAt = 0;
    int strikesBefore = 0;
    double warpedAt = 0;
    /// When its connection to the next map server was up, and when that server answered its entering.
    double connectedAt = 0;
    double enteredAt = 0;
    /// When it first asked the portal of its map to take it on, if it has since it came in.
    std::optional<double> portalAt;
    /// When it next mails a coin, from its first coming into the game.
    std::optional<double> mailAt;
    /// When it looks at its mail, since a coin was mailed to it; none while none is expected.
    std::optional<double> mailListAt;
    /// Whom it mails its coins to.
    Bot* partner = nullptr;
    /// It has come to the front of its gate on this map.
    bool isLinedUp = false;
};

/// How far apart two places are over the ground: a bot keeps the height at which it came in.
float FlatDistance(Vector3 from, Vector3 to) {
    return Math::Distance(Vector3{from.x, 0, from.z}, Vector3{to.x, 0, to.z});
}

/// The portals of a map, by its id.
const std::vector<WarpPortal>* PortalsOf(const BaseMapInfo* map) {
    const auto* database = Assets::Load<WarpPortalDatabase>("maps/portals");
    for (const WarpPortals& portals : database->maps) {
        if (map && portals.mapInfo && portals.mapInfo->Id() == map->Id())
            return &portals.warpPortals;
    }
    return nullptr;
}

/// The way round from a map: the first of its portals that leads to one of the first `maps` maps of the run, or null.
const WarpPortal* WayOn(const BaseMapInfo* map, int maps) {
    if (const std::vector<WarpPortal>* portals = PortalsOf(map)) {
        const auto served = std::span(MAPS).first(static_cast<size_t>(maps));
        for (const WarpPortal& portal : *portals) {
            if (portal.warpToMapInfo && std::ranges::find(served, portal.warpToMapInfo->Id()) != served.end())
                return &portal;
        }
    }
    return nullptr;
}

/// A map of the run by its id. Two maps share each scene, so a player learns its map from the map server.
const BaseMapInfo* MapOfId(const std::string& mapId) {
    const auto* database = Assets::Load<WarpPortalDatabase>("maps/portals");
    for (const WarpPortals& portals : database->maps) {
        if (portals.mapInfo && portals.mapInfo->Id() == mapId)
            return portals.mapInfo;
    }
    return nullptr;
}

PlayerCharacterDataPtr NewCharacter(const std::string& name) {
    const Crowd::BotKind kind = Crowd::BotKindOf();
    auto character = std::make_shared<PlayerCharacterData>();
    character->SetCharacterName(name);
    character->SetEntityId(kind.entityId);
    character->SetDataId(kind.dataId);
    character->SetFactionId(kind.factionId);
    return character;
}

/// What a bot that is not in the game is doing, for the report.
std::string_view StageName(Stage stage) {
    switch (stage) {
    case Stage::Idle:
        return "unstarted";
    case Stage::Connecting:
        return "connecting";
    case Stage::TurnedAway:
        return "turned_away";
    case Stage::Registering:
        return "registering";
    case Stage::LoggingIn:
        return "logging_in";
    case Stage::Creating:
        return "creating";
    case Stage::Listing:
    case Stage::Selecting:
        return "selecting";
    case Stage::Entering:
        return "entering";
    case Stage::Playing:
    case Stage::Warping:
        return "in_game";
    case Stage::Failed:
        return "failed";
    }
    return "unknown";
}

double PeakMemoryMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace

int RunBots(const Options& options) {
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    const Crowd::TemporaryFolder folder;
    std::filesystem::create_directories(folder.Path() / "content");
    // The servers' content past the game's maps: the players must know its portals as the servers do.
    Crowd::LoadGame(folder.Path() / "data", options.maps > GAME_MAPS ? Engine::Files::ProgramFolder().parent_path() /
                                                                           "bench-content" / "cluster"
                                                                     : folder.Path() / "content");
    MMO::RegisterServerTypes();
    const Crowd::BotKnowledge knowledge = Crowd::BotKnowledge::FromContent(MONSTER_TEMPLATES);
    const uint32_t portalSource = Crowd::BotKnowledge::SourceOf(PORTAL_TEMPLATE);

    std::mt19937 random(static_cast<uint32_t>(options.firstBot) * 31 + 7);
    std::uniform_real_distribution<double> playSeconds(PLAY_SECONDS_MIN, PLAY_SECONDS_MAX);
    std::vector<double> loginMilliseconds;
    std::vector<double> warpMilliseconds;
    /// When each warp ended, so that those made while players still came in can be told apart.
    std::vector<double> warpEnds;
    std::vector<double> handOverMilliseconds;
    /// The parts of a warp: from the portal to the word where to go, and of the hand-over, the connection, the entry
    /// and the readiness.
    std::vector<double> leaveMilliseconds;
    std::vector<double> connectMilliseconds;
    std::vector<double> enterMilliseconds;
    std::vector<double> readyMilliseconds;
    std::map<std::string, int> warpsInto;
    int failures = 0;
    int goldMailed = 0;
    int goldClaimed = 0;
    double firstLoginAsked = 0;
    double lastLoginAnswered = 0;

    std::vector<std::unique_ptr<Bot>> bots;
    for (int index = options.firstBot; index < options.firstBot + options.botCount; ++index) {
        auto bot = std::make_unique<Bot>();
        bot->index = index;
        bot->name = fmt::format("bot{}", index);
        bot->central = World::Create("Player")->AddComponent<MMO::CentralNetworkManager>();
        World::KeepAcrossScenes(bot->central->Owner());
        const std::string address =
            fmt::format("127.0.{}.{}", 1 + index / BOTS_PER_ADDRESS / 250, 1 + index / BOTS_PER_ADDRESS % 250);
        bot->central->Client().bindAddress = address;
        bot->player = std::make_unique<Crowd::CrowdBot>(knowledge, std::make_shared<PlayerCharacterData>(), 1000.0f,
                                                        static_cast<uint32_t>(index) * 7919 + 1);
        bot->player->Client().bindAddress = address;
        bot->player->sight = options.crowd ? CROWD_REACH : HUNT_REACH;
        bot->player->leash = options.crowd ? CROWD_REACH : HUNT_REACH;
        bot->player->wander = options.crowd ? CROWD_REACH : WANDER_REACH;
        bots.push_back(std::move(bot));
    }
    // Each trades with the next of its process, the last with the first.
    for (size_t index = 0; index < bots.size(); ++index)
        bots[index]->partner = bots[(index + 1) % bots.size()].get();
    std::uniform_real_distribution<double> firstMailSeconds(0, FIRST_MAIL_SECONDS_MAX);
    std::uniform_real_distribution<double> mailSeconds(MAIL_SECONDS_MIN, MAIL_SECONDS_MAX);
    for (auto& owned : bots) {
        Bot* bot = owned.get();
        bot->player->Client().RegisterResponse(GameNetworkingConsts::SendMail);
        bot->player->Client().RegisterResponse(GameNetworkingConsts::MailList);
        bot->player->Client().RegisterResponse(GameNetworkingConsts::ClaimMailItems);
        bot->player->enterExtra = [bot](Engine::WireWriter& writer) { writer.Record(bot->login); };
        bot->player->onJoined = [&, bot] {
            const double now = Time::Steady();
            if (bot->stage == Stage::Warping) {
                warpMilliseconds.push_back((now - bot->portalAt.value_or(bot->warpedAt)) * 1000);
                warpEnds.push_back(now);
                handOverMilliseconds.push_back((now - bot->warpedAt) * 1000);
                leaveMilliseconds.push_back((bot->warpedAt - bot->portalAt.value_or(bot->warpedAt)) * 1000);
                connectMilliseconds.push_back((bot->connectedAt - bot->warpedAt) * 1000);
                enterMilliseconds.push_back((bot->enteredAt - bot->connectedAt) * 1000);
                readyMilliseconds.push_back((now - bot->enteredAt) * 1000);
                if (bot->map)
                    ++warpsInto[bot->map->Id()];
            }
            bot->stage = Stage::Playing;
            if (!bot->mailAt)
                bot->mailAt = now + firstMailSeconds(random);
            bot->warpAt = now + playSeconds(random);
            bot->arrivedAt = now;
            bot->isLinedUp = false;
            bot->portalAt.reset();
            bot->strikesBefore = bot->player->Tally().attacks;
        };
        bot->player->onMapInfo = [bot](const std::string& mapId) { bot->map = MapOfId(mapId); };
        bot->player->Client().onConnected.Add([bot] { bot->connectedAt = Time::Steady(); });
        bot->player->onEntered = [bot] { bot->enteredAt = Time::Steady(); };
        bot->player->onWarp = [bot](Engine::WireReader& reader) {
            const auto warp = reader.Read<MMO::MMOWarpMessage>();
            bot->warpedAt = Time::Steady();
            bot->stage = Stage::Warping;
            bot->player->Restart(warp.networkAddress, static_cast<uint16_t>(warp.networkPort));
        };
    }

    const auto fail = [&](Bot& bot) {
        bot.stage = Stage::Failed;
        ++failures;
    };
    // Turned away or cut off by the central server before it was in the game: it tries again a little later, as a
    // player does, from the first step it has not yet been answered.
    std::uniform_real_distribution<double> retrySeconds(RETRY_SECONDS_MIN, RETRY_SECONDS_MAX);
    int turnedAway = 0;
    const auto turnAway = [&](Bot& bot) {
        if (bot.stage == Stage::TurnedAway || bot.stage >= Stage::Entering)
            return;
        bot.stage = Stage::TurnedAway;
        bot.retryAt = Time::Steady() + retrySeconds(random);
        ++bot.turnedAway;
        ++turnedAway;
    };
    const auto select = [&](Bot& bot) {
        bot.stage = Stage::Selecting;
        bot.central->RequestSelectCharacter(
            bot.login.selectedCharacterId,
            [&](const auto&, AckResponseCode code, const MMO::ResponseSelectCharacterMessage& response) {
                if (code != AckResponseCode::Success && response.message == UITextKeys::NONE)
                    return turnAway(bot);
                if (response.message == UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY) {
                    bot.stage = Stage::Listing;
                    bot.retryAt = Time::Steady() + 1;
                    return;
                }
                if (response.message != UITextKeys::NONE)
                    return fail(bot);
                bot.stage = Stage::Entering;
                bot.central->StopClient();
                bot.player->Start(static_cast<uint16_t>(response.networkPort), "Orvane", response.networkAddress);
            });
    };
    const auto create = [&](Bot& bot) {
        bot.stage = Stage::Creating;
        bot.central->RequestCreateCharacter(
            *NewCharacter(bot.name),
            [&](const auto&, AckResponseCode code, const MMO::ResponseCreateCharacterMessage& made) {
                if (code != AckResponseCode::Success && made.message == UITextKeys::NONE)
                    return turnAway(bot);
                // Made by an earlier try whose answer was lost.
                const bool isMadeBefore =
                    made.message == UITextKeys::UI_ERROR_CHARACTER_NAME_EXISTED && bot.turnedAway > 0;
                if (made.message != UITextKeys::NONE && !isMadeBefore)
                    return fail(bot);
                bot.hasCharacter = true;
                bot.stage = Stage::Listing;
                bot.retryAt = 0;
            });
    };
    const auto logIn = [&](Bot& bot) {
        bot.stage = Stage::LoggingIn;
        bot.loginAskedAt = Time::Steady();
        if (firstLoginAsked == 0)
            firstLoginAsked = bot.loginAskedAt;
        bot.central->RequestUserLogin(
            bot.name, "bench-password",
            [&](const auto&, AckResponseCode code, const MMO::ResponseUserLoginMessage& login) {
                if (code != AckResponseCode::Success && login.message == UITextKeys::NONE)
                    return turnAway(bot);
                if (login.message != UITextKeys::NONE)
                    return fail(bot);
                lastLoginAnswered = Time::Steady();
                loginMilliseconds.push_back((lastLoginAnswered - bot.loginAskedAt) * 1000);
                bot.login.userId = login.userId;
                bot.login.userToken = login.accessToken;
                if (bot.hasCharacter) {
                    bot.stage = Stage::Listing;
                    bot.retryAt = 0;
                } else {
                    create(bot);
                }
            });
    };
    const auto enroll = [&](Bot& bot) {
        bot.stage = Stage::Registering;
        bot.central->RequestUserRegister(
            bot.name, "bench-password", "", [&](const auto&, AckResponseCode code, const auto& response) {
                if (code != AckResponseCode::Success && response.message == UITextKeys::NONE)
                    return turnAway(bot);
                // Registered by an earlier try whose answer was lost.
                const bool isRegisteredBefore =
                    response.message == UITextKeys::UI_ERROR_USERNAME_EXISTED && bot.turnedAway > 0;
                if (response.message != UITextKeys::NONE && !isRegisteredBefore)
                    return fail(bot);
                bot.isRegistered = true;
                logIn(bot);
            });
    };
    const auto connect = [&](Bot& bot, double now) {
        bot.stage = Stage::Connecting;
        bot.connectAskedAt = now;
        bot.central->StartClient("127.0.0.1", options.centralPort);
    };
    for (auto& owned : bots)
        owned->central->onClientDisconnected.Add(
            [&, bot = owned.get()](Engine::DisconnectReason, Engine::SocketError, UITextKeys) { turnAway(*bot); });

    size_t started = 0;
    Crowd::RunTicks(
        Time::Steady() + options.seconds, [] { return stopRequested != 0; },
        [&](double now, float deltaTime) {
            for (int count = 0; count < STARTS_PER_TICK && started < bots.size(); ++count)
                connect(*bots[started++], now);
            for (auto& owned : bots) {
                Bot& bot = *owned;
                if (bot.stage == Stage::TurnedAway && now >= bot.retryAt) {
                    bot.central->StopClient();
                    connect(bot, now);
                }
                if (bot.stage == Stage::Connecting && bot.central->IsClientConnected()) {
                    if (bot.isRegistered)
                        logIn(bot);
                    else
                        enroll(bot);
                } else if (bot.stage == Stage::Connecting && now >= bot.connectAskedAt + CONNECT_SECONDS) {
                    turnAway(bot);
                }
                if (bot.stage == Stage::Listing && now >= bot.retryAt) {
                    if (!bot.login.selectedCharacterId.empty()) {
                        select(bot);
                    } else {
                        bot.stage = Stage::Selecting;
                        bot.central->RequestCharacters(
                            [&](const auto&, AckResponseCode, const MMO::ResponseCharactersMessage& listed) {
                                if (listed.characters.empty())
                                    return fail(bot);
                                bot.login.selectedCharacterId = listed.characters.front()->Id();
                                select(bot);
                            });
                    }
                }
                if (bot.stage == Stage::Playing && bot.mailAt && now >= *bot.mailAt) {
                    // A coin to the partner, by mail, who looks at its mail a little later.
                    bot.mailAt = now + mailSeconds(random);
                    bot.player->Client().SendRequest(
                        GameNetworkingConsts::SendMail,
                        {.receiverName = bot.partner->name, .title = "A coin", .gold = 1},
                        [&, partner = bot.partner](const auto&, AckResponseCode code, const auto& response) {
                            if (code != AckResponseCode::Success || response.message != UITextKeys::NONE)
                                return;
                            ++goldMailed;
                            if (!partner->mailListAt)
                                partner->mailListAt = Time::Steady() + MAIL_SEEN_SECONDS;
                        });
                }
                if (bot.stage == Stage::Playing && bot.mailListAt && now >= *bot.mailListAt) {
                    // The coins that have come, claimed.
                    bot.mailListAt.reset();
                    bot.player->Client().SendRequest(
                        GameNetworkingConsts::MailList, {.onlyNewMails = false},
                        [&bot, &goldClaimed](const auto&, AckResponseCode, const ResponseMailListMessage& list) {
                            for (const MailListEntry& mail : list.mails) {
                                if (mail.isClaim)
                                    continue;
                                bot.player->Client().SendRequest(
                                    GameNetworkingConsts::ClaimMailItems, {.id = mail.id},
                                    [&goldClaimed](const auto&, AckResponseCode code, const auto& response) {
                                        goldClaimed +=
                                            code == AckResponseCode::Success && response.message == UITextKeys::NONE;
                                    });
                            }
                        });
                }
                const bool hasHunted = bot.player->Tally().attacks - bot.strikesBefore >= STRIKES_PER_MAP ||
                                       now >= bot.arrivedAt + HUNT_SECONDS_MAX;
                if (bot.stage == Stage::Playing && now >= bot.warpAt && hasHunted && !options.crowd) {
                    // Off to the map's way round: first to the front of its gate, then straight in, and through.
                    if (const WarpPortal* way = WayOn(bot.map, options.maps)) {
                        const Vector3 place = way->position;
                        const Vector3 front = place + Math::Euler(way->rotation) * Math::FORWARD * GATE_FRONT;
                        bot.isLinedUp = bot.isLinedUp || FlatDistance(bot.player->Position(), front) <= LINED_UP;
                        bot.player->goal = bot.isLinedUp ? place : front;
                        // The portal that it chose, and not another gate of the same map within the portal's reach.
                        const uint32_t seen = bot.player->NearestOf(portalSource, place);
                        const bool isThere = seen && FlatDistance(bot.player->PositionOf(seen).value(), place) < 1;
                        if (isThere && FlatDistance(bot.player->Position(), place) <= PORTAL_REACH) {
                            bot.player->Call(knowledge.enterWarpCall, seen);
                            if (!bot.portalAt)
                                bot.portalAt = now;
                            // Asked once a second until the map server sends it on.
                            bot.warpAt = now + 1;
                        }
                    }
                }
                if (bot.stage == Stage::Entering || bot.stage == Stage::Playing || bot.stage == Stage::Warping)
                    bot.player->Tick(now, deltaTime, true);
            }
        },
        // A player's client reads what comes as it comes, not at the bots' tick: between two ticks every connection is
        // served as soon as a datagram reaches any of the process's sockets, at most once a millisecond, so that the
        // round trips of a request or a hand-over are what the servers take, and the bots leave the servers the cores
        // that players' own machines would.
        [&](double next) {
            double nextServe = 0;
            while (Time::Steady() < next && !stopRequested) {
                if (const double early = std::min(nextServe, next) - Time::Steady(); early > 0)
                    std::this_thread::sleep_for(std::chrono::duration<double>(early));
                Engine::WaitForDatagrams(next - Time::Steady());
                nextServe = Time::Steady() + SERVE_SECONDS_MIN;
                for (auto& owned : bots) {
                    if (owned->stage == Stage::Entering || owned->stage == Stage::Playing ||
                        owned->stage == Stage::Warping) {
                        owned->player->Client().Update();
                        owned->player->Client().Flush();
                    }
                }
            }
        });

    int inGame = 0;
    int attacks = 0;
    int killRewards = 0;
    std::map<std::string, int> onMap;
    std::map<std::string_view, int> outside;
    for (auto& bot : bots) {
        if (bot->stage != Stage::Playing && bot->stage != Stage::Warping && bot->stage != Stage::Failed)
            ++outside[StageName(bot->stage)];
        attacks += bot->player->Tally().attacks;
        killRewards += bot->player->Tally().killRewards;
        // Between two map servers is in the game too.
        inGame += bot->stage == Stage::Playing || bot->stage == Stage::Warping ? 1 : 0;
        if (bot->stage == Stage::Playing && bot->map)
            ++onMap[bot->map->Id()];
        bot->player->Stop();
    }
    std::ofstream out(options.report);
    out << fmt::format("gold_mailed {}\ngold_claimed {}\nattacks {}\nkill_rewards {}\n", goldMailed, goldClaimed,
                       attacks, killRewards);
    out << fmt::format("in_game {}\nfailures {}\nfirst_login_asked {:.6f}\nlast_login_answered {:.6f}\n", inGame,
                       failures, firstLoginAsked, lastLoginAnswered);
    out << fmt::format("turned_away {}\n", turnedAway);
    for (const auto& [stage, count] : outside)
        out << fmt::format("outside_{} {}\n", stage, count);
    for (const auto& [map, count] : onMap)
        out << fmt::format("on_map_{} {}\n", map, count);
    for (const auto& [map, count] : warpsInto)
        out << fmt::format("warps_into_{} {}\n", map, count);
    for (const double milliseconds : loginMilliseconds)
        out << fmt::format("login_ms {:.3f}\n", milliseconds);
    for (const double milliseconds : warpMilliseconds)
        out << fmt::format("warp_ms {:.3f}\n", milliseconds);
    for (const double seconds : warpEnds)
        out << fmt::format("warp_ended_at {:.6f}\n", seconds);
    for (const double milliseconds : handOverMilliseconds)
        out << fmt::format("hand_over_ms {:.3f}\n", milliseconds);
    const std::pair<std::string_view, const std::vector<double>*> parts[] = {{"leave_ms", &leaveMilliseconds},
                                                                             {"connect_ms", &connectMilliseconds},
                                                                             {"enter_ms", &enterMilliseconds},
                                                                             {"ready_ms", &readyMilliseconds}};
    for (const auto& [name, values] : parts) {
        for (const double milliseconds : *values)
            out << fmt::format("warp_{} {:.3f}\n", name, milliseconds);
    }
    out << fmt::format("peak_memory_mib {:.0f}\n", PeakMemoryMebibytes());
    out.close();
    std::quick_exit(EXIT_SUCCESS);
}

} // namespace Orvane::ClusterBench
