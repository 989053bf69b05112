/*
 * Tells the engine which core types content may name, and clears the state that core keeps for the
 * whole process. Registration first declares the client's type names as absent, then registers the
 * types that this code includes. The reset is a separate step that passes the work on to each
 * owner of state.
 */
#include "core/CoreTypes.h"

#include "core/DevExtUtils.h"
#include "core/GenericUtils.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioSourceSetter.h"
#include "core/audio/AudioSourceSetterWithoutControls.h"
#include "core/audio/AudioSourcesSetterByTags.h"
#include "core/audio/StateMachineAudioSourcePlayer.h"
#include "core/grid/GridManager.h"
#include "core/helpers/BreakPrefabConnection.h"
#include "core/helpers/ComponentCollector.h"
#include "core/helpers/EventHelpers.h"
#include "core/helpers/LayerHelpers.h"
#include "core/helpers/PoseHelpers.h"
#include "core/helpers/SimpleFadeStandardMaterial.h"
#include "core/localization/LanguageManager.h"
#include "core/logging/LogGUI.h"
#include "core/pooling/PoolDescriptor.h"
#include "core/pooling/PoolSystem.h"

namespace Orvane {

void RegisterCoreTypes() {
    // Content may use these in any program; those that have a client register the real types as well.
    const std::initializer_list<const char*> clientTypeNames{
#include "ClientTypeNames.inc"
    };
    // The included list is the body of the initializer above, so a client type is added there
    // rather than in this function.
    for (const char* name : clientTypeNames)
        Engine::Types::RegisterAbsent(name);

    Engine::Types::Register<PoolDescriptor>();
    Engine::Types::Register<Language, LanguageManager, LogGUI, GridManager, GridVisibleChecker>();
    Engine::Types::Register<OnEnableEvent, OnDisableEvent, OnToggleEvent, RepeatingEvent, ApplicationQuit>();
    Engine::Types::Register<AutoRotate, FixRotation, FixScale, FollowBone, SetTransformByTwoTransforms,
                            PivotHighlighter>();
    Engine::Types::Register<CollisionIgnore, SetLayerFollowGameObject, SortSpriteOrderY, SimpleFadeStandardMaterial,
                            BreakPrefabConnection>();
    Engine::Types::Register<AudioManager, AudioSourceSetter, AudioSourceSetterWithoutControls, AudioSourcesSetterByTags,
                            StateMachineAudioSourcePlayer>();
}

// No call here goes to Engine::Types; the reset concerns state, not what content may name.
void ResetCore() {
    PoolSystem::Clear();
    ComponentCollector::Reset();
    LanguageManager::Reset();
    // This drops the handlers of every add-on, so one that should still be called must add its own
    // again.
    DevExtUtils::Reset();
    // Both shared generators are discarded, and the next draw starts a new sequence.
    GenericUtils::ResetRandomizers();
}

} // namespace Orvane
