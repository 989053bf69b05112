#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Orvane::ClusterBench {

/// The maps that the map servers serve, in the order that a run takes them. The game joins the first two by portals;
/// the benchmark's own content adds the other two, each on the scene of one of the first, and leads its players round.
inline constexpr std::string_view MAPS[] = {"vale", "hollow", "vale-east", "hollow-east"};
/// Past this many maps a run needs the benchmark's own content.
inline constexpr int GAME_MAPS = 2;

/// How far from where the players come in a bot of a crowd run goes, so that any two stand within 30 m of each other.
inline constexpr float CROWD_REACH = 14;

/// What a run of bench-cluster is asked to do. A bot process gets its own share of the players.
struct Options {
    int players = 50;
    int maps = 2;
    double seconds = 20;
    /// The database service on a private MariaDB server, not on SQLite.
    bool mariadb = false;
    /// Fails the run unless every player came into the game and some warped, for the smoke test.
    bool check = false;
    /// Every player on the first map, none warping, and each within `CROWD_REACH` of where they all come in: the most
    /// that one map server's characters can be packed together.
    bool crowd = false;

    // Only for the bot processes that the run starts.
    bool isBotProcess = false;
    uint16_t centralPort = 0;
    int firstBot = 0;
    int botCount = 0;
    std::filesystem::path report;

    /// Throws std::invalid_argument, saying what is wrong.
    static Options Parse(std::span<char* const> arguments);
};

/// Starts the cluster and the bot processes, and prints the figures. Returns the exit status.
int RunCluster(const Options& options);

/// In a bot process: plays its players until asked to stop or its time is up, and writes their figures to the report.
int RunBots(const Options& options);

} // namespace Orvane::ClusterBench
