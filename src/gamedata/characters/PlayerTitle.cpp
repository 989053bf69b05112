/*
 * Binds the title's lock flag and its buff by name, after the base's fields.
 */
#include "gamedata/characters/PlayerTitle.h"

namespace Orvane {

void PlayerTitle::Describe(TypeBuilder<PlayerTitle>& type) {
    type.Base<BaseGameData>();
    type.Field("isLocked", &PlayerTitle::isLocked);
    type.Field("buff", &PlayerTitle::buff);
}

} // namespace Orvane
