#pragma once

namespace Orvane {

/// Clears the process-wide state of `records`: the random bonuses and the guild summaries. It has no content types.
void ResetRecords();

} // namespace Orvane
