#pragma once

#include "ui/shell/navigation/NavigationChild.h"
#include "ui/shell/navigation/WithNeighbourLists.h"

namespace Orvane {

/// Works out the neighbours of its children among one another. Where a child has none, the group's own neighbour
/// follows, and when the group is selected it hands the selection on to a child.
class NavigationGroup : public WithNeighbourLists<Selectable> {
public:
    /// Neighbours are worked out again only when this is set, or children come, go or change their order.
    bool forceUpdateChildNavigation = false;

    NavigationGroup();

    const std::vector<Ref<NavigationChild>>& Childs() const { return _childs; }
    void AddChild(NavigationChild& child);
    void RemoveChild(NavigationChild& child);
    void SetLastSelectedChild(NavigationChild& child);

    /// A group that is not enabled selects itself once it is, unless another has been asked meanwhile.
    void Select() override;
    void OnSelect() override;
    static Task<> DelaySelect(Ref<Selectable> element, float delay = 0.1f);

    void UpdateChildNavigation();
    Selectable* FindChildSelectable(Engine::NavigationSetting::Mode mode, NavigationChild& child,
                                    Vector3 direction) const;
    static Vector3 GetPointOnRectEdge(UiRect* rect, Vector2 direction);

protected:
    void OnEnable() override;
    void LateUpdate() override { UpdateChildNavigation(); }

private:
    void SelectFirstChild();
    void UpdateNavigationOf(NavigationChild& child);

    std::vector<Ref<NavigationChild>> _childs;
    Ref<NavigationChild> _lastSelectedChild;
    bool _selectedOnNoChild = false;
    int _dirtyChildCount = -1;

    static inline Ref<NavigationGroup> _lastSelectedGroupWhileDisabled;
};

} // namespace Orvane
