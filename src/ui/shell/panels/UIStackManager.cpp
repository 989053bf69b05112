#include "ui/shell/panels/UIStackManager.h"

#include "ui/shell/panels/UIKeys.h"

namespace Orvane {
namespace {

std::vector<Ref<UIStackEntry>> stackedWindows;
/// However many managers there are, one press closes one window.
int64_t lastClosingFrame = -1;
/// Whether the press of `lastClosingFrame` took a window off the stack.
bool hasClosedAWindow = false;

} // namespace

void UIStackEntry::Hide() {
    if (UIBase* ui = GetComponent<UIBase>())
        ui->Hide();
}

void UIStackEntry::OnEnable() {
    UIStackManager::Add(*this);
}

void UIStackManager::Describe(TypeBuilder<UIStackManager>& type) {
    // It empties the stack when it is created, which must not drop the windows that come to life with it.
    type.Order(-1);
    type.Field("closeButtonName", &UIStackManager::closeButtonName);
    type.Field("onNothingToClose", &UIStackManager::onNothingToClose);
}

void UIStackManager::Add(UIStackEntry& entry) {
    stackedWindows.emplace_back(&entry);
}

void UIStackManager::Remove(UIStackEntry& entry) {
    std::erase(stackedWindows, Ref(&entry));
}

void UIStackManager::Clear() {
    stackedWindows.clear();
    lastClosingFrame = -1;
    hasClosedAWindow = false;
}

void UIStackManager::Update() {
    if (!UIKeys::WasButtonPressed(closeButtonName))
        return;
    if (std::exchange(lastClosingFrame, Time::FrameCount()) != Time::FrameCount()) {
        std::erase_if(stackedWindows, [](const UIStackEntry* entry) { return !entry; });
        hasClosedAWindow = !stackedWindows.empty();
        if (hasClosedAWindow) {
            UIStackEntry* top = stackedWindows.back();
            stackedWindows.pop_back();
            top->Hide();
        }
    }
    if (!hasClosedAWindow)
        onNothingToClose.Raise();
}

} // namespace Orvane
