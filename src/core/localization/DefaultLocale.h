#pragma once

#include "core/StringMap.h"

namespace Orvane {

/// Texts by their keys.
using TextTable = StringMap<std::string>;

namespace DefaultLocale {

/// The built-in English texts, which answer every key that the current language lacks.
const TextTable& Texts();

} // namespace DefaultLocale
} // namespace Orvane
