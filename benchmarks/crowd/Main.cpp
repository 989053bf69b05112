/*
 * Runs the host, or the bots with --bots; a mistake in the options prints the usage and exits with
 * 2, a later failure with EXIT_FAILURE.
 */
#include <fmt/format.h>

#include "CrowdRuns.h"

int main(int count, char** arguments) {
    using namespace Orvane::Crowd;
    CrowdOptions options;
    try {
        options = CrowdOptions::Parse({arguments + 1, arguments + count});
    } catch (const std::exception& mistake) {
        fmt::print(stderr, "bench-crowd: {}\n{}", mistake.what(), CrowdOptions::Usage());
        return 2;
    }
    try {
        return options.isBotProcess ? RunBots(options) : RunHost(options);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "bench-crowd: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
