/*
 * Exposes the acceptance interval to the type system under the name that content uses.
 */
#include "combat/actions/CharacterActionComponentManager.h"

namespace Orvane {

void CharacterActionComponentManager::Describe(TypeBuilder<CharacterActionComponentManager>& type) {
    type.Field("actionAcceptanceDuration", &CharacterActionComponentManager::actionAcceptanceDuration);
}

} // namespace Orvane
