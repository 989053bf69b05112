/*
 * Registers a new character's starting gold and items under the names of their members.
 */
#include "gamedata/settings/NewCharacterSetting.h"

namespace Orvane {

void NewCharacterSetting::Describe(TypeBuilder<NewCharacterSetting>& type) {
    type.Field("startGold", &NewCharacterSetting::startGold);
    type.Field("startItems", &NewCharacterSetting::startItems);
}

} // namespace Orvane
