#pragma once

namespace Orvane {

/// Makes every screen but the online ones known to content, with the toolkit and the input types that they stand on.
void RegisterUITypes();

void ResetUI();

} // namespace Orvane
