#pragma once

namespace Orvane {

/// The screens of a character's sheet, skills, summons and looks, and those of the smith, storage and crafting.
void RegisterCharacterScreenTypes();

} // namespace Orvane
