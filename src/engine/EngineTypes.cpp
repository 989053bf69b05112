/*
 * Fans out to the engine's subsystems: one function registers Template and Scene and then the
 * types of each area, and the other resets world, assets, graphics and application before closing
 * the preferences.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/base/Preferences.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/net/NetTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Application.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace Orvane::Engine {

void RegisterEngineTypes() {
    Types::Register<Template, Scene>();
    RegisterGraphicsTypes();
    RegisterAudioTypes();
    RegisterNetTypes();
    RegisterAnimationTypes();
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
}

void ResetEngine() {
    // The world is emptied while assets and graphics are still in place.
    World::Reset();
    Assets::Reset();
    ResetGraphics();
    Application::Reset();
    Preferences::Close();
}

} // namespace Orvane::Engine
