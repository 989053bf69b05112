#include "engine/widgets/controls/FocusScope.h"

#include "engine/widgets/controls/InputField.h"
#include "engine/widgets/events/EventSystem.h"

namespace Orvane::Engine {
namespace {

bool CanTakeSelection(const Selectable* control) {
    return control && control->IsActiveAndEnabled() && control->IsInteractable() &&
           control->navigation.mode != NavigationSetting::Mode::None;
}

bool IsUncovered(const Selectable& control) {
    const std::vector<SceneObject*> hits = EventSystem::HitTest(control.Area().WorldRect().Center());
    return !hits.empty() && hits.front()->IsInside(control.Owner());
}

} // namespace

void FocusScope::Describe(TypeBuilder<FocusScope>& type) {
    type.Base<Widget>();
    type.Field("takesSelection", &FocusScope::takesSelection);
    type.Field("first", &FocusScope::first);
}

std::vector<Selectable*> FocusScope::PeersOf(const Selectable& control) {
    const FocusScope* scope = control.FindInParents<FocusScope>();
    std::vector<Selectable*> peers = Selectable::All();
    std::erase_if(peers, [&](const Selectable* other) { return other->FindInParents<FocusScope>() != scope; });
    return peers;
}

void FocusScope::SelectAnything() {
    // Later in the tree is further in front, so of the controls in view the last one's scope is the frontmost.
    Selectable* choice = nullptr;
    for (Selectable* control : Selectable::All()) {
        if (!CanTakeSelection(control) || !IsUncovered(*control))
            continue;
        if (const FocusScope* scope = control->FindInParents<FocusScope>())
            choice = scope->Entrance();
        else if (!choice)
            choice = control;
    }
    if (choice)
        choice->Select();
}

Selectable* FocusScope::Entrance() const {
    if (CanTakeSelection(first))
        return first;
    const std::vector<Selectable*> controls = FindAllInChildren<Selectable>();
    const auto found = std::ranges::find_if(controls, CanTakeSelection);
    return found == controls.end() ? nullptr : *found;
}

void FocusScope::OnEnable() {
    Widget::OnEnable();
    _isAboutToTake = takesSelection;
}

// Not on enabling: the controls come to life after their scope, and the key that opened it must not reach them.
void FocusScope::LateUpdate() {
    EventSystem* system = EventSystem::Current();
    if (!std::exchange(_isAboutToTake, false) || !system)
        return;
    _selectedBefore = system->Selected();
    _showedSelectionBefore = system->ShowsSelection();
    if (Selectable* entrance = Entrance())
        entrance->Select();
}

void FocusScope::OnDisable() {
    SceneObject* before = std::exchange(_selectedBefore, nullptr);
    EventSystem* system = EventSystem::Current();
    // Selecting a text field would begin to edit it, and take the keys from the game.
    if (!system || !before || !before->IsActive() || before->GetComponent<InputField>())
        return;
    if (!system->Selected() || system->Selected()->IsInside(Owner()))
        system->SetSelected(before, !_showedSelectionBefore);
}

} // namespace Orvane::Engine
