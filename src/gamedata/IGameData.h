#pragma once

#include <cstdint>
#include <string>

namespace Orvane {

/// What the registries of GameInstance need of a definition.
class IGameData {
public:
    virtual ~IGameData() = default;

    virtual std::string Id() const = 0;
    /// The hash of the id: the key of the registries, and what saves and messages carry.
    virtual int32_t DataId() const = 0;
    /// Corrects the definition's own data, and tells whether anything changed. Runs before it is registered.
    virtual bool Validate() = 0;
    /// Registers everything that the definition refers to. Runs after it is registered, so cycles end.
    virtual void PrepareRelatesData() = 0;
};

} // namespace Orvane
