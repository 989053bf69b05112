#pragma once

#include "gamedata/json/JsonMember.h"

namespace Orvane {

/// Chooses what a tool that exports definitions as JSON writes: their properties, less those that are only seen or
/// heard.
class GameDataContractResolver {
public:
    bool ShouldWrite(const JsonMember& member) const;
};

} // namespace Orvane
