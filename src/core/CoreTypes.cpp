#include "core/CoreTypes.h"

#include "core/DevExtUtils.h"
#include "core/GenericUtils.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioSourceSetter.h"
#include "core/audio/AudioSourceSetterWithoutControls.h"
#include "core/audio/AudioSourcesSetterByTags.h"
#include "core/localization/LanguageManager.h"

namespace Orvane {

void RegisterCoreTypes() {
    Engine::Types::Register<Language, LanguageManager>();
    Engine::Types::Register<AudioManager, AudioSourceSetter, AudioSourceSetterWithoutControls,
                            AudioSourcesSetterByTags>();
}

void ResetCore() {
    LanguageManager::Reset();
    DevExtUtils::Reset();
    GenericUtils::ResetRandomizers();
}

} // namespace Orvane
