#include "ui/shell/panels/UIBase.h"

#include "core/DevExtUtils.h"

namespace Orvane {

void UIBase::Describe(TypeBuilder<UIBase>& type) {
    type.Field("hideOnAwake", &UIBase::hideOnAwake);
    type.Field("moveToLastSiblingOnShow", &UIBase::moveToLastSiblingOnShow);
    type.Field("root", &UIBase::root);
    type.Field("onShow", &UIBase::onShow);
    type.Field("onHide", &UIBase::onHide);
    type.Field("onShowWithObject", &UIBase::onShowWithObject);
    type.Field("onHideWithObject", &UIBase::onHideWithObject);
    type.Operation("Show", &UIBase::Show);
    type.Operation("Hide", &UIBase::Hide);
    type.Operation("SetVisible", &UIBase::SetVisible);
    type.Operation("Toggle", &UIBase::Toggle);
}

void UIBase::OnCreate() {
    if (std::exchange(_isAwaken, true))
        return;
    if (hideOnAwake)
        Hide();
    else
        Show();
}

void UIBase::CacheComponents() {
    if (!std::exchange(_alreadyCachedComponents, true) && !root)
        root = &Owner();
}

SceneObject& UIBase::CacheRoot() {
    CacheComponents();
    return *root;
}

bool UIBase::IsVisible() {
    return CacheRoot().IsActiveSelf();
}

void UIBase::Show() {
    if (IsVisible())
        return;
    _isAwaken = true;
    CacheRoot().SetActive(true);
    onShow.Raise();
    onShowWithObject.Raise(this);
    OnShow();
    if (moveToLastSiblingOnShow)
        CacheRoot().MoveToLastSibling();
    DevExtUtils::InvokeInstanceDevExtMethods(this, "Show");
}

void UIBase::Hide() {
    if (!IsVisible())
        return;
    _isAwaken = true;
    CacheRoot().SetActive(false);
    onHide.Raise();
    onHideWithObject.Raise(this);
    OnHide();
    DevExtUtils::InvokeInstanceDevExtMethods(this, "Hide");
}

void UIBase::SetVisible(bool isVisible) {
    if (isVisible != IsVisible())
        Toggle();
}

void UIBase::Toggle() {
    if (IsVisible())
        Hide();
    else
        Show();
}

} // namespace Orvane
