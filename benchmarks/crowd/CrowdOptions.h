#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Orvane::Crowd {

/// What a run of bench-crowd is asked to do. A bot process gets the same options, and the part of the crowd that is
/// its own.
struct CrowdOptions {
    int players = 500;
    int monsters = 1000;
    double seconds = 30;
    /// Serves without a player of its own, as a map server would; otherwise the host plays too, as on a LAN.
    bool dedicated = false;
    /// Fails the run unless every bot joined and the kills add up, for the smoke test.
    bool check = false;

    // Only for the bot processes that the host starts.
    bool isBotProcess = false;
    uint16_t port = 0;
    int firstBot = 0;
    int botCount = 0;
    float side = 0;

    static CrowdOptions Parse(std::span<char* const> arguments);
    static std::string Usage();
};

} // namespace Orvane::Crowd
