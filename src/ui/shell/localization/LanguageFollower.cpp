/*
 * Polls the current language every frame and writes the label again when it differs from the one
 * last written.
 */
#include "ui/shell/localization/LanguageFollower.h"

#include "core/localization/LanguageManager.h"

namespace Orvane {

void LanguageFollower::Update() {
    const std::string& current = LanguageManager::CurrentLanguageKey();
    // The key is stored only after Write() succeeds, so a failed write is tried again on the next
    // frame.
    if (!current.empty() && current != _currentLanguageKey && Write())
        _currentLanguageKey = current;
}

void BaseTextSetter::Describe(TypeBuilder<BaseTextSetter>& type) {
    type.Field("textWrapper", &BaseTextSetter::textWrapper);
}

bool BaseTextSetter::Write() {
    if (textWrapper)
        textWrapper->SetText(GetText());
    return textWrapper;
}

} // namespace Orvane
