#include "ui/social/npc/UINpcDialogConfirmRequirement.h"

#include "gamedata/GameSession.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane {

void UINpcDialogConfirmRequirement::Describe(TypeBuilder<UINpcDialogConfirmRequirement>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyRequireGold", &UINpcDialogConfirmRequirement::formatKeyRequireGold);
    type.Field("formatKeyRequireGoldNotEnough", &UINpcDialogConfirmRequirement::formatKeyRequireGoldNotEnough);
    type.Field("uiTextRequireGold", &UINpcDialogConfirmRequirement::uiTextRequireGold);
}

void UINpcDialogConfirmRequirement::UpdateData() {
    const int32_t required = Data().gold;
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    const int32_t gold = character ? character->Gold() : 0;
    const UILocaleKeySetting& format = gold >= required ? formatKeyRequireGold : formatKeyRequireGoldNotEnough;
    ShowText(uiTextRequireGold, required >= 1, format.Format(gold, Text::Number(required, "N0")));
}

} // namespace Orvane
