/*
 * Reads the command line by means of one table, whose rows pair an option's name and help text
 * with a function that stores its value. Parse finds the row for each argument, settles whether a
 * value belongs to it and calls that function, which may first check the value with one of the
 * helpers. Usage prints the same table, so a new row is both understood and explained. Mistakes
 * leave as std::invalid_argument, with a sentence that Main shows to the user.
 */
#include "apps/orvane/Options.h"

#include <algorithm>

#include <arpa/inet.h>

#include <fmt/format.h>

#include "engine/base/Text.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Quality.h"

namespace Orvane {

namespace {

using Value = const std::string&;

/// One option. A flag has no value name.
struct Option {
    std::string_view name;
    // Parse goes by this: an empty name means that the option must have no value, any other that
    // it must have one.
    std::string_view valueName;
    std::string_view meaning;
    // A plain function pointer, so the lambdas in the table can capture nothing and must work
    // through their arguments.
    void (*take)(Options& options, Value value);
};

// Both ends are allowed. With --frames 0 the user reads: "0" is not a number from 1 to 2147483647.
int NumberIn(Value text, int min, int max) {
    const std::optional<int32_t> number = Engine::Text::ParseInt(text);
    if (!number || *number < min || *number > max)
        throw std::invalid_argument(fmt::format("\"{}\" is not a number from {} to {}.", text, min, max));
    return *number;
}

// "1280x720" splits into "1280" and "720", while "1280" gives one part and "1x2x3" three, and both
// are refused. Each side must then be from 1 to the largest side of an image.
Engine::Vector2Int SizeIn(Value text) {
    const std::vector<std::string> sides = Engine::Text::Split(text, 'x');
    if (sides.size() != 2)
        throw std::invalid_argument(fmt::format("\"{}\" is not a size such as 1280x720.", text));
    return {NumberIn(sides[0], 1, Engine::Image::MAX_SIDE), NumberIn(sides[1], 1, Engine::Image::MAX_SIDE)};
}

// Checked while parsing, so that a mistyped folder is told as a mistake on the command line,
// before anything starts.
std::filesystem::path FolderIn(Value text) {
    if (!std::filesystem::is_directory(text))
        throw std::invalid_argument(fmt::format("There is no folder \"{}\".", text));
    return text;
}

// inet_pton returns 1 only for an IPv4 address in dotted form, so host names and IPv6 addresses
// are refused. The parsed form is dropped and the text itself kept.
std::string AddressIn(Value text) {
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        throw std::invalid_argument(fmt::format("\"{}\" is not an address such as 127.0.0.1.", text));
    return text;
}

// Usage lists the rows in this order. The folder of --screenshots is not checked here, as
// ScreenshotKey creates it when it is needed.
constexpr Option OPTIONS[] = {
    {"--help", "", "Show this text.", [](Options& options, Value) { options.help = true; }},
    {"--data-dir", "FOLDER", "Keep saves, preferences and downloaded content bundles here.",
     [](Options& options, Value value) { options.dataFolder = value; }},
    {"--content", "FOLDER", "Mount this over the game's own content. May be repeated.",
     [](Options& options, Value value) { options.contentFolders.push_back(FolderIn(value)); }},
    {"--discovery-address", "ADDRESS", "Look for LAN games at this address, not by broadcast, e.g. 127.0.0.1.",
     [](Options& options, Value value) { options.discoveryAddress = AddressIn(value); }},
    {"--mobile", "", "Behave as on a phone, with on-screen controls.",
     [](Options& options, Value) { options.mobile = true; }},
    {"--size", "WxH", "Open the window at this size.",
     [](Options& options, Value value) { options.size = SizeIn(value); }},
    {"--quality", "LEVEL", "Use graphics level 0, 1 or 2 for this run.",
     [](Options& options, Value value) { options.quality = NumberIn(value, 0, Engine::Quality::LEVEL_COUNT - 1); }},
    {"--scene", "NAME", "Start in content/scenes/NAME.json.",
     [](Options& options, Value value) { options.scene = value; }},
    {"--template", "NAME", "Show a layout, model or other template, alone or in --scene. May be repeated.",
     [](Options& options, Value value) { options.templates.push_back(value); }},
    {"--frames", "N", "Run N frames, each a thirtieth of a second of game time, and exit.",
     [](Options& options, Value value) { options.frames = NumberIn(value, 1, INT32_MAX); }},
    {"--screenshot", "FILE", "Save the last of --frames (5 unless given) as a PNG.",
     [](Options& options, Value value) { options.screenshot = value; }},
    {"--screenshots", "FOLDER", "Save a picture of the window there at each press of F12.",
     [](Options& options, Value value) { options.screenshotFolder = value; }},
    {"--content-reference", "", "Print every type that content can use, as Markdown.",
     [](Options& options, Value) { options.contentReference = true; }},
    {"--offscreen", "", "Draw without a display, and play no sound.",
     [](Options& options, Value) { options.offscreen = true; }},
    {"--stats", "", "Log the frames a second, draw calls and peak memory every five seconds.",
     [](Options& options, Value) { options.stats = true; }},
};

// The name must match in full; abbreviations are not understood. The reference stays valid, as the
// table lasts as long as the program.
const Option& OptionNamed(std::string_view name) {
    const Option* option = std::ranges::find(OPTIONS, name, &Option::name);
    if (option == std::end(OPTIONS))
        throw std::invalid_argument(fmt::format("There is no option \"{}\".", name));
    return *option;
}

} // namespace

Options Options::Parse(std::span<char* const> arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = arguments[i];
        const size_t equals = argument.find('=');
        // Without an equals sign, find gives npos and substr takes the whole argument. Only the
        // first sign splits, so "--content=a=b" has the value "a=b".
        const Option& option = OptionNamed(argument.substr(0, equals));
        const bool takesValue = !option.valueName.empty();

        std::string value;
        if (equals != argument.npos)
            value = argument.substr(equals + 1);
        else if (takesValue && i + 1 < arguments.size())
            value = arguments[++i];
        // One comparison catches both mistakes: "--size" at the end of the line needs a value and
        // has none (true == true), and "--stats=1" has one that it must not have (false == false).
        if (takesValue == value.empty())
            throw std::invalid_argument(fmt::format("{} takes {} value.", option.name, takesValue ? "a" : "no"));
        // Options that hold one value keep the last one given, while --content and --template
        // collect theirs in order.
        option.take(options, value);
    }
    // Done after the loop, so that it does not matter whether --frames comes before or after
    // --screenshot.
    if (options.screenshot && !options.frames)
        options.frames = 5;
    return options;
}

std::string Options::Usage() {
    std::string text = "Usage: orvane [OPTION]...\nPlays Orvane.\n\n";
    // Name and value name share a column of 28 characters: "--size WxH" takes 10 and gets 18
    // spaces. A longer pair would push its meaning out of line.
    for (const Option& option : OPTIONS)
        text += fmt::format("  {:<28}{}\n", fmt::format("{} {}", option.name, option.valueName), option.meaning);
    text += "\nOther ways to play, from the folder of the source:\n"
            "  --content variants/shooter  Aim over the shoulder or through the eyes, with a crosshair.\n"
            "  --mobile                    Play with the touch controls.\n"
            "  --content variants/2d       Play a small game in 2D.\n";
    return text;
}

} // namespace Orvane
