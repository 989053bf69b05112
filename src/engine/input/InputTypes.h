#pragma once

namespace Orvane::Engine {

void RegisterInputTypes();

} // namespace Orvane::Engine
