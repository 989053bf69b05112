/*
 * Asks the player to confirm through the scene's message dialog; without that scene object nothing
 * is asked and onYes does not run.
 */
#include "ui/social/Requests.h"

#include "core/localization/LanguageManager.h"
#include "engine/widgets/text/Markup.h"
#include "ui/shell/dialogs/UISceneGlobal.h"

namespace Orvane {

void Requests::Confirm(UITextKeys title, UITextKeys question, std::string_view subject, std::function<void()> onYes) {
    if (UISceneGlobal* dialogs = UISceneGlobal::Singleton()) {
        dialogs->ShowMessageDialog(LanguageManager::GetText(title),
                                   Text::Format(LanguageManager::GetText(question), Engine::EscapeMarkup(subject)),
                                   MessageDialogOptions::YesOrNo(std::move(onYes)));
    }
}

} // namespace Orvane
