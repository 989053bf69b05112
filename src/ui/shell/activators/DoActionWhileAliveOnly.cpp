/*
 * Checks the playing character's health each time DoAction() runs, then raises one of two events,
 * and a refusal also opens a message dialog.
 */
#include "ui/shell/activators/DoActionWhileAliveOnly.h"

#include "core/localization/LanguageManager.h"
#include "gamedata/GameInstance.h"
#include "records/IPlayerCharacterData.h"
#include "ui/shell/dialogs/UISceneGlobal.h"

namespace Orvane {

void DoActionWhileAliveOnly::Describe(TypeBuilder<DoActionWhileAliveOnly>& type) {
    using Self = DoActionWhileAliveOnly;
    type.Field("onAbleToDoAction", &Self::onAbleToDoAction);
    type.Field("onNotAbleToDoAction", &Self::onNotAbleToDoAction);
    type.Field("notAbleToDoActionMessage", &Self::notAbleToDoActionMessage);
    type.Field("languageSpecificNotAbleToDoActionMessages", &Self::languageSpecificNotAbleToDoActionMessages);
    type.Operation("DoAction", &Self::DoAction);
}

void DoActionWhileAliveOnly::DoAction() {
    const IPlayerCharacterData* player = GameInstance::PlayingCharacter();
    // Without a playing character neither event is raised and no message appears.
    if (!player)
        return;
    // Exactly 0 counts as dead, while 1 still lets the action through.
    if (player->CurrentHp() > 0)
        return onAbleToDoAction.Raise();
    onNotAbleToDoAction.Raise();
    // The refusal event has already been raised here, so its listeners hear of it even when there
    // is no UISceneGlobal.
    if (UISceneGlobal* dialogs = UISceneGlobal::Singleton()) {
        dialogs->ShowMessageDialog(
            LanguageManager::GetText(UITextKeys::UI_LABEL_ERROR),
            Language::GetText(languageSpecificNotAbleToDoActionMessages, notAbleToDoActionMessage));
    }
}

} // namespace Orvane
