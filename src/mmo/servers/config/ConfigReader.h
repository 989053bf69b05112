#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

/// Typed reads of the server settings, out of the parsed configuration file and out of the command line. Each read
/// sets its result to the default first and returns whether a value was read.
namespace Orvane::MMO::ConfigReader {

/// A member of the configuration file that holds a value of another kind than the read asks for.
class ConfigTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The configuration file's top-level object; null when there is none.
using Config = const nlohmann::json*;
using Args = std::span<const std::string>;

/// A text member may be JSON null, which leaves the result absent.
bool ReadConfigs(Config config, std::string_view configName, std::optional<std::string>& result,
                 std::optional<std::string> defaultValue);
bool ReadConfigs(Config config, std::string_view configName, int32_t& result, int32_t defaultValue);
bool ReadConfigs(Config config, std::string_view configName, bool& result, bool defaultValue);
bool ReadConfigs(Config config, std::string_view configName, std::vector<std::string>& result,
                 std::vector<std::string> defaultValue);

/// The value is the argument right after the first one that equals the option, whatever it looks like.
bool ReadArgs(Args args, std::string_view argName, std::string& result, std::string defaultValue);
/// A value that is no number reads as 0, and the read returns false.
bool ReadArgs(Args args, std::string_view argName, int32_t& result, int32_t defaultValue);
bool ReadArgs(Args args, std::string_view argName, float& result, float defaultValue);
/// The value split at every "|", empty pieces included.
bool ReadArgs(Args args, std::string_view argName, std::vector<std::string>& result,
              std::vector<std::string> defaultValue);

/// A flag is given by its presence alone.
bool IsArgsProvided(Args args, std::string_view argName);

} // namespace Orvane::MMO::ConfigReader
