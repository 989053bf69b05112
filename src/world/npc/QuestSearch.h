#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// The data ids of the quests whose dialogs a character can reach from a dialog, past the conditions of the menus on
/// the way. A dialog with several ways to it is judged by the first. Empty for a character that has left.
Task<OrderedSet<int32_t>> FindOfferedQuests(Ref<IPlayerCharacterData> playerCharacter, BaseNpcDialog* startDialog);

} // namespace Orvane
