/*
 * Binds the frame's lock flag by name, on top of the base's description.
 */
#include "gamedata/characters/PlayerFrame.h"

namespace Orvane {

void PlayerFrame::Describe(TypeBuilder<PlayerFrame>& type) {
    type.Base<BaseGameData>();
    type.Field("isLocked", &PlayerFrame::isLocked);
}

} // namespace Orvane
