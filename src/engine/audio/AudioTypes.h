#pragma once

namespace Orvane::Engine {

void RegisterAudioTypes();

} // namespace Orvane::Engine
