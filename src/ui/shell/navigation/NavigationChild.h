#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

class NavigationGroup;

/// Enters the control on its object into a NavigationGroup, from its first frame until it is destroyed.
class NavigationChild : public Component {
public:
    /// The nearest above it when unset.
    Ref<NavigationGroup> group;
    bool shouldBeFirstSelected = false;
    /// The axes on which it has neighbours.
    bool vertical = true;
    bool horizontal = true;

    static void Describe(TypeBuilder<NavigationChild>& type);

    Selectable* SelectableElement() const { return _selectableElement; }

protected:
    void OnCreate() override { _selectableElement = GetComponent<Selectable>(); }
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    Ref<Selectable> _selectableElement;
    int _dirtySiblingIndex = 0;
};

} // namespace Orvane
