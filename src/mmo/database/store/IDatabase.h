#pragma once

#include <exception>
#include <string>

namespace Orvane::MMO {

/// Marks a component as a database back-end.
class IDatabase {
public:
    virtual ~IDatabase() = default;
};

/// Writes a back-end's lines under a tag of its choosing.
class IDatabaseLogging {
public:
    virtual ~IDatabaseLogging() = default;
    virtual void LogInformation(const std::string& tag, const std::string& msg) = 0;
    virtual void LogWarning(const std::string& tag, const std::string& msg) = 0;
    virtual void LogError(const std::string& tag, const std::string& msg) = 0;
    virtual void LogException(const std::string& tag, const std::exception& ex) = 0;
};

} // namespace Orvane::MMO
