#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace Orvane {

/// What the command line asks for.
struct Options {
    bool help = false;
    bool contentReference = false;
    bool mobile = false;
    bool offscreen = false;
    bool stats = false;
    std::optional<std::filesystem::path> dataFolder;
    std::vector<std::filesystem::path> contentFolders;
    std::optional<Engine::Vector2Int> size;
    std::optional<int> quality;
    std::optional<std::string> scene;
    std::vector<std::string> templates;
    std::optional<int> frames;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> screenshotFolder;
    std::optional<std::string> discoveryAddress;

    /// Takes "--name value" and "--name=value". Throws std::invalid_argument with a sentence for the user.
    static Options Parse(std::span<char* const> arguments);
    static std::string Usage();
};

} // namespace Orvane
