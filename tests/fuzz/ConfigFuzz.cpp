// The server configuration as the server program reads it at its start: the configuration file, the file of made
// secrets and the command line. An input is the two files and then the arguments, each part ending at a zero byte.
// Whatever they hold, the settings are read or the program stops with a reason; nothing else may come of it, and no
// number read is infinite.

#include "mmo/servers/config/ServerConfig.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

namespace {

std::filesystem::path folder;

std::vector<std::string> Parts(std::string_view input) {
    std::vector<std::string> parts;
    while (!input.empty()) {
        const size_t end = input.find('\0');
        parts.emplace_back(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    return parts;
}

void WriteOrRemove(const std::filesystem::path& file, const std::vector<std::string>& parts, size_t index) {
    if (index < parts.size() && !parts[index].empty()) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << parts[index];
    } else {
        std::filesystem::remove(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = std::filesystem::temp_directory_path() / fmt::format("orvane-config-fuzz-{}", getpid());
    std::filesystem::create_directories(folder / "Config");
    std::atexit([] { std::filesystem::remove_all(folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = Parts({reinterpret_cast<const char*>(data), size});
    WriteOrRemove(folder / "Config" / "serverConfig.json", parts, 0);
    WriteOrRemove(folder / "Config" / "serverSecrets.json", parts, 1);
    std::vector<std::string> args{"orvane-server"};
    if (parts.size() > 2) {
        args.insert(args.end(), parts.begin() + 2, parts.end());
    }
    try {
        const Orvane::MMO::ServerSettings settings = Orvane::MMO::ServerSettings::Load(args, folder);
        for (const float number :
             {settings.instancePositionX, settings.instancePositionY, settings.instancePositionZ,
              settings.instanceRotationX, settings.instanceRotationY, settings.instanceRotationZ}) {
            if (!std::isfinite(number)) {
                fmt::print(stderr, "Reading the configuration gave an instance a place or turn of {}\n", number);
                std::abort();
            }
        }
    } catch (const Orvane::MMO::ServerConfigError&) {
        // The program stops here with the reason.
    } catch (const std::exception& error) {
        fmt::print(stderr, "Reading the configuration let out another error: {}\n", error.what());
        std::abort();
    }
    return 0;
}
