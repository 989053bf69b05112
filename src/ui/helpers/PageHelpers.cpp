/*
 * Steps through texts, switches between pages and copies a label to the clipboard. Next and
 * Previous go through SetIndex, and GoBack through GoTo, so the limits and the remembered position
 * are handled in one place each.
 */
#include "ui/helpers/PageHelpers.h"

#include "engine/input/SystemServices.h"

namespace Orvane {

void SimpleNextPreviousTextManager::Settings::Describe(TypeBuilder<Settings>& type) {
    type.Name("SimpleTextSettings");
    type.Field("text", &Settings::text);
    type.Field("onEnter", &Settings::onEnter);
}

void SimpleNextPreviousTextManager::Describe(TypeBuilder<SimpleNextPreviousTextManager>& type) {
    type.Field("textComponent", &SimpleNextPreviousTextManager::textComponent);
    type.Field("settings", &SimpleNextPreviousTextManager::settings);
    type.Field("index", &SimpleNextPreviousTextManager::index);
    type.Operation("SetIndex", &SimpleNextPreviousTextManager::SetIndex);
    type.Operation("Next", &SimpleNextPreviousTextManager::Next);
    type.Operation("Previous", &SimpleNextPreviousTextManager::Previous);
}

void SimpleNextPreviousTextManager::SetIndex(int32_t newIndex) {
    if (settings.empty())
        return;
    // With 3 texts, Next at index 2 asks for 3 and stays at 2, yet raises onEnter again. The check
    // above matters because an empty list would have no valid upper bound.
    index = Math::Clamp(newIndex, 0, Count(settings) - 1);
    SetText(textComponent, settings[index].text);
    settings[index].onEnter.Raise();
}

void SimplePageManager::Describe(TypeBuilder<SimplePageManager>& type) {
    type.Field("pages", &SimplePageManager::pages);
    type.Operation("HideAll", &SimplePageManager::HideAll);
    type.Operation("GoTo", &SimplePageManager::GoTo);
    type.Operation("GoBack", &SimplePageManager::GoBack);
}

void SimplePageManager::HideAll() {
    for (UIBase* page : pages) {
        if (page)
            page->Hide();
    }
}

void SimplePageManager::GoTo(int32_t index) {
    // Hides the wanted page too, so going to the page already shown hides it and shows it again.
    HideAll();
    _previousIndex = index;
    // An index without a page leaves all pages hidden, but GoBack still returns to that index.
    if (HasIndex(pages, index) && pages[index])
        pages[index]->Show();
}

void CopyTextToClipboard::Describe(TypeBuilder<CopyTextToClipboard>& type) {
    type.Field("source", &CopyTextToClipboard::source);
    type.Operation("CopyToClipboard", &CopyTextToClipboard::CopyToClipboard);
}

void CopyTextToClipboard::CopyToClipboard() {
    // source must be set before this is called.
    Engine::SystemServices::Current().SetClipboard(source->GetText());
}

} // namespace Orvane
