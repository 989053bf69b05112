/*
 * Reads the command line into a CrowdOptions, for the host and for the bot processes that it
 * starts. Flags stand alone, while other options take the next argument as their value, and
 * NumberIn checks the numbers' ranges. A mistake throws std::invalid_argument with a message for
 * the user, which main prints above the usage.
 */
#include "CrowdOptions.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/base/Text.h"

namespace Orvane::Crowd {
namespace {

// Both ends of the range are allowed. The callers that need whole numbers cast the result, which
// cuts off the fraction: 10.9 players become 10.
double NumberIn(const std::string& option, const std::string& text, double min, double max) {
    const std::optional<double> number = Engine::Text::ParseDouble(text);
    if (!number || *number < min || *number > max)
        throw std::invalid_argument(
            fmt::format("{} takes a number from {} to {}, not \"{}\".", option, min, max, text));
    return *number;
}

} // namespace

CrowdOptions CrowdOptions::Parse(std::span<char* const> arguments) {
    CrowdOptions options;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string option = arguments[index];
        if (option == "--check") {
            options.check = true;
            continue;
        }
        if (option == "--dedicated") {
            options.dedicated = true;
            continue;
        }
        if (option == "--bots") {
            options.isBotProcess = true;
            continue;
        }
        // An unknown word at the end of the line lands here too, before its name is compared,
        // hence the two readings in the message.
        if (index + 1 >= arguments.size())
            throw std::invalid_argument(fmt::format("{} takes a value, or is not an option.", option));
        // Steps over the value, so that the loop goes on with the next option.
        const std::string value = arguments[++index];
        if (option == "--players")
            options.players = static_cast<int>(NumberIn(option, value, 1, 4000));
        else if (option == "--monsters")
            options.monsters = static_cast<int>(NumberIn(option, value, 1, 20000));
        else if (option == "--seconds")
            options.seconds = NumberIn(option, value, 1, 3600);
        else if (option == "--port")
            options.port = static_cast<uint16_t>(NumberIn(option, value, 1, 65535));
        else if (option == "--first-bot")
            options.firstBot = static_cast<int>(NumberIn(option, value, 0, 4000));
        else if (option == "--bot-count")
            options.botCount = static_cast<int>(NumberIn(option, value, 1, 4000));
        else if (option == "--side")
            options.side = static_cast<float>(NumberIn(option, value, 1, 100000));
        else
            throw std::invalid_argument(fmt::format("There is no option \"{}\".", option));
    }
    return options;
}

std::string CrowdOptions::Usage() {
    // Leaves out the options that only the host passes to its bot processes.
    return "Usage: bench-crowd [--players N] [--monsters M] [--seconds S] [--dedicated] [--check]\n"
           "Hosts N bots and M monsters on loopback for S seconds, and prints what it cost.\n"
           "  --dedicated  serve without a player of the host's own, as a map server would\n"
           "  --check      fail unless every bot joined and every kill was rewarded\n";
}

} // namespace Orvane::Crowd
