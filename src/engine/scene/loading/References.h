#pragma once

#include "engine/scene/loading/Json.h"

namespace Orvane::Engine {

/// What a reference such as "items/sword", "@Window/Close" or "ui/slot@Icon:Image" names. Null only where something
/// is absent from this program. `written` is where the reference stands, and where a failure is reported.
Object* Resolve(std::string_view reference, const Data& written, const Data::Wanted& wanted);

/// The object at a path of names below `start`, each a direct child or else the only one of its name at any depth.
SceneObject& FollowPath(SceneObject& start, std::string_view path, const Data& written);

} // namespace Orvane::Engine
