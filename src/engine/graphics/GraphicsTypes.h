/*
 * Declares the set-up of graphics types and the reset of shared graphics state.
 */
#pragma once

namespace Orvane::Engine {

void RegisterGraphicsTypes();
void ResetGraphics();

} // namespace Orvane::Engine
