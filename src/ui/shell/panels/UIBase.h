#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

class UIBase;

using UIBaseEvent = Event<UIBase*>;

/// A panel: a window, a dialog, a page or an entry of a list. It is visible exactly while its root is active.
class UIBase : public Component {
public:
    bool hideOnAwake = false;
    bool moveToLastSiblingOnShow = false;
    /// The object that is switched on and off; its own when unset.
    Ref<SceneObject> root;
    Event<> onShow;
    Event<> onHide;
    UIBaseEvent onShowWithObject;
    UIBaseEvent onHideWithObject;

    static void Describe(TypeBuilder<UIBase>& type);

    SceneObject& CacheRoot();
    bool AlreadyCachedComponents() const { return _alreadyCachedComponents; }

    /// The root's own flag: its parents do not count.
    virtual bool IsVisible();
    /// These do nothing at all to a panel that is already so.
    virtual void Show();
    virtual void Hide();
    void SetVisible(bool isVisible);
    /// Within a panel this hides the widget's name, which there is `Engine::Toggle`.
    void Toggle();

    virtual void OnShow() {}
    virtual void OnHide() {}

protected:
    /// Shows or hides it as `hideOnAwake` says, unless code has already done either.
    void OnCreate() override;
    virtual void CacheComponents();

private:
    bool _isAwaken = false;
    bool _alreadyCachedComponents = false;
};

} // namespace Orvane
