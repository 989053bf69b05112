#pragma once

#include "CrowdOptions.h"

namespace Orvane::Crowd {

/// Hosts the crowd, starts the bot processes and prints the figures. Returns the exit status.
int RunHost(const CrowdOptions& options);

/// In a bot process: plays the bots of `options` until asked to stop, and prints their tally.
int RunBots(const CrowdOptions& options);

} // namespace Orvane::Crowd
