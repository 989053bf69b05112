#include "engine/EngineTypes.h"

#include "engine/base/Preferences.h"
#include "engine/scene/Application.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace Orvane::Engine {

void RegisterEngineTypes() {
    Types::Register<Template, Scene>();
}

void ResetEngine() {
    World::Reset();
    Assets::Reset();
    Application::Reset();
    Preferences::Close();
}

} // namespace Orvane::Engine
