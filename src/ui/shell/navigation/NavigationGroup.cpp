/*
 * Lets a group of controls act as one selectable that hands its selection on to a child,
 * preferably the one selected last. Children enter and leave _childs through AddChild() and
 * RemoveChild(), and a selection that cannot be passed on yet is remembered until a child or the
 * group itself is ready. UpdateChildNavigation() links the children to each other and, at the
 * edges, to the group's own neighbours.
 */
#include "ui/shell/navigation/NavigationGroup.h"

#include "engine/widgets/events/EventSystem.h"

namespace Orvane {
namespace {

bool IsRunningChild(const NavigationChild* child) {
    return child && child->IsActiveAndEnabled();
}

} // namespace

NavigationGroup::NavigationGroup() {
    // A tint would fall on all its children at once.
    tints = {Color::WHITE, Color::WHITE, Color::WHITE, Color::WHITE, Color::WHITE};
}

void NavigationGroup::AddChild(NavigationChild& child) {
    if (Contains(_childs, &child))
        return;
    // Of several children marked to be first, the one added last ends up in front.
    _childs.emplace(child.shouldBeFirstSelected ? _childs.begin() : _childs.end(), &child);
    // The group was selected while empty, so the selection is passed on now. The exchange clears
    // the flag, which keeps later arrivals from taking the selection again.
    if (std::exchange(_selectedOnNoChild, false))
        SelectFirstChild();
}

void NavigationGroup::RemoveChild(NavigationChild& child) {
    const Engine::EventSystem* system = Engine::EventSystem::Current();
    const bool wasSelected = system && system->Selected() == &child.Owner();
    // Taken before the erase, since the child's old place decides which one is selected next.
    const int index = IndexOf(_childs, &child);
    std::erase(_childs, Ref(&child));
    // Another may come in the same frame, and the count alone would not show it.
    forceUpdateChildNavigation = true;
    if (!wasSelected)
        return;
    // Selecting the empty group lets OnSelect() set _selectedOnNoChild, so the next child to join
    // receives the selection.
    if (_childs.empty())
        return Select();
    // After the erase, index points at the child that followed, and the search runs from there to
    // the front. With A, B and C, removing B tries C and then A; removing C starts at B, because
    // the index is capped at 1.
    for (int i = std::min(index, Count(_childs) - 1); i >= 0; --i) {
        if (IsRunningChild(_childs[i])) {
            DelaySelect(_childs[i]->SelectableElement());
            return;
        }
    }
}

void NavigationGroup::SetLastSelectedChild(NavigationChild& child) {
    if (Contains(_childs, &child))
        _lastSelectedChild = &child;
}

void NavigationGroup::Select() {
    if (IsActiveAndEnabled())
        Selectable::Select();
    else
        _lastSelectedGroupWhileDisabled = this;
}

void NavigationGroup::OnEnable() {
    Selectable::OnEnable();
    if (_lastSelectedGroupWhileDisabled == this) {
        // Cleared before selecting, so the remembered request is honoured once and not at every
        // later enabling.
        _lastSelectedGroupWhileDisabled = nullptr;
        Select();
    }
}

void NavigationGroup::OnSelect() {
    Selectable::OnSelect();
    _selectedOnNoChild = _childs.empty();
    if (IsRunningChild(_lastSelectedChild))
        DelaySelect(_lastSelectedChild->SelectableElement());
    else
        SelectFirstChild();
}

void NavigationGroup::SelectFirstChild() {
    if (const auto first = std::ranges::find_if(_childs, IsRunningChild); first != _childs.end())
        DelaySelect((*first)->SelectableElement());
}

// The element is held as a Ref and tested after the wait, since it may be destroyed in the
// meantime. Unscaled time keeps the delay independent of the game's time scale, and a delay of
// zero or less skips the wait.
Task<> NavigationGroup::DelaySelect(Ref<Selectable> element, float delay) {
    while (delay > 0) {
        delay -= Time::UnscaledDeltaTime();
        co_await NextFrame();
    }
    if (element)
        element->Select();
    else
        Log::Warning("NavigationGroup", "The element that was to be selected no longer exists");
}

void NavigationGroup::UpdateChildNavigation() {
    if (_dirtyChildCount == Count(_childs) && !forceUpdateChildNavigation)
        return;
    forceUpdateChildNavigation = false;
    _dirtyChildCount = Count(_childs);
    for (NavigationChild* child : _childs) {
        if (child && child->SelectableElement())
            UpdateNavigationOf(*child);
    }
}

void NavigationGroup::UpdateNavigationOf(NavigationChild& child) {
    using Mode = Engine::NavigationSetting::Mode;
    using enum Engine::NavigationDirection;
    // This mode serves only to decide about wrapping in FindChildSelectable(); the element itself
    // is always given explicit neighbours. A child with neither axis gets Vertical, but all four
    // of its neighbours are null.
    const Mode mode = !child.horizontal ? Mode::Vertical : !child.vertical ? Mode::Horizontal : Mode::Automatic;
    Selectable& element = *child.SelectableElement();
    const auto neighbour = [&](bool hasAxis, Engine::NavigationDirection direction) -> Selectable* {
        if (!hasAxis)
            return nullptr;
        // A sibling in that direction comes first; only without one does the move lead to the
        // group's own neighbour and so out of the group.
        Selectable* sibling = FindChildSelectable(mode, child, element.WorldDirection(direction));
        return sibling ? sibling : FindNeighbour(direction);
    };
    element.navigation = {
        .mode = Mode::Explicit,
        .left = neighbour(child.horizontal, Left),
        .right = neighbour(child.horizontal, Right),
        .up = neighbour(child.vertical, Up),
        .down = neighbour(child.vertical, Down),
    };
}

Selectable* NavigationGroup::FindChildSelectable(Engine::NavigationSetting::Mode mode, NavigationChild& child,
                                                 Vector3 direction) const {
    using Mode = Engine::NavigationSetting::Mode;
    std::vector<Selectable*> siblings;
    for (const NavigationChild* other : _childs) {
        // The group is a selectable too, so it is kept out of its own candidates.
        if (Selectable* element = other ? other->SelectableElement() : nullptr; element && element != this)
            siblings.push_back(element);
    }
    // Only a child limited to one axis can wrap. One with both axes arrives as Automatic and does
    // not, even with wrapAround set.
    const bool wraps = navigation.wrapAround && (mode == Mode::Horizontal || mode == Mode::Vertical);
    return child.SelectableElement()->FindAmong(siblings, direction, wraps);
}

// The point is in the rectangle's local space; a null rectangle gives the zero vector.
Vector3 NavigationGroup::GetPointOnRectEdge(UiRect* rect, Vector2 direction) {
    return rect ? Math::ToVector3(PointOnEdge(rect->LocalRect(), direction)) : Vector3();
}

} // namespace Orvane
