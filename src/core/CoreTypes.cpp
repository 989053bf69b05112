#include "core/CoreTypes.h"

#include "core/DevExtUtils.h"
#include "core/GenericUtils.h"
#include "core/localization/LanguageManager.h"

namespace Orvane {

void RegisterCoreTypes() {
    Engine::Types::Register<Language, LanguageManager>();
}

void ResetCore() {
    LanguageManager::Reset();
    DevExtUtils::Reset();
    GenericUtils::ResetRandomizers();
}

} // namespace Orvane
