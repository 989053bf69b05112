/*
 * Binds the icon's lock flag by name, after the base's fields.
 */
#include "gamedata/characters/PlayerIcon.h"

namespace Orvane {

void PlayerIcon::Describe(TypeBuilder<PlayerIcon>& type) {
    type.Base<BaseGameData>();
    type.Field("isLocked", &PlayerIcon::isLocked);
}

} // namespace Orvane
