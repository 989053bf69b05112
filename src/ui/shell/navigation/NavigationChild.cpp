/*
 * Keeps a NavigationGroup informed about one control: it joins at the start, reports selection and
 * changes of sibling order each frame, and leaves on destruction.
 */
#include "ui/shell/navigation/NavigationChild.h"

#include "ui/shell/navigation/NavigationGroup.h"

namespace Orvane {

void NavigationChild::Describe(TypeBuilder<NavigationChild>& type) {
    type.Field("group", &NavigationChild::group);
    type.Field("shouldBeFirstSelected", &NavigationChild::shouldBeFirstSelected);
    type.Field("vertical", &NavigationChild::vertical);
    type.Field("horizontal", &NavigationChild::horizontal);
}

void NavigationChild::OnStart() {
    if (!group)
        group = FindInParents<NavigationGroup>();
    if (group && _selectableElement)
        group->AddChild(*this);
}

void NavigationChild::Update() {
    if (!group)
        return;
    if (_selectableElement && _selectableElement->IsSelected())
        group->SetLastSelectedChild(*this);
    // A new order leaves the group's child count unchanged, so the group has to be told. The
    // stored index starts at 0, so a child at another index also forces an update on its first
    // frame.
    if (const int index = Owner().SiblingIndex(); std::exchange(_dirtySiblingIndex, index) != index)
        group->forceUpdateChildNavigation = true;
}

void NavigationChild::OnDestroy() {
    if (group && !group->IsDestroyed())
        group->RemoveChild(*this);
}

} // namespace Orvane
