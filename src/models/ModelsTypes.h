#pragma once

namespace Orvane {

/// Makes the models, their equipment and their add-ons known to content.
void RegisterModelsTypes();

/// Forgets the model ids, the animation tables and the clipboard.
void ResetModels();

} // namespace Orvane
