#pragma once

#include <string>

namespace Orvane::Engine {

/// Every registered type, and the records and enumerations that they use, as a page of Markdown for game makers.
std::string ContentReference();

} // namespace Orvane::Engine
