/*
 * Gives each template an empty, nameless root that it owns.
 */
#include "engine/scene/Template.h"

#include "engine/scene/Lifecycle.h"

namespace Orvane::Engine {

Template::Template() : _root(Lifecycle::NewObject({}, true)) {}

Template::~Template() = default;

} // namespace Orvane::Engine
