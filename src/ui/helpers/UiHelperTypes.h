#pragma once

namespace Orvane {

/// Makes the small components of this folder known to content.
void RegisterUiHelperTypes();

} // namespace Orvane
