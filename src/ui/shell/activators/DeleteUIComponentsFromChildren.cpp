/*
 * Destroys the panels below this object first and its touch controls second, with inactive ones
 * included in both searches.
 */
#include "ui/shell/activators/DeleteUIComponentsFromChildren.h"

#include "control/input/mobile/MobileInputArea.h"
#include "ui/shell/panels/UIBase.h"

namespace Orvane {

void DeleteUIComponentsFromChildren::Describe(TypeBuilder<DeleteUIComponentsFromChildren>& type) {
    type.Operation("DeleteUIComponents", &DeleteUIComponentsFromChildren::DeleteUIComponents);
}

void DeleteUIComponentsFromChildren::DeleteUIComponents() {
    // Each list is destroyed from its end, and the second search starts only once the first list
    // has been dealt with.
    const auto destroyBackwards = [](const auto& found) {
        std::for_each(found.rbegin(), found.rend(),
                      [](auto* each) { Engine::DestroyNow(dynamic_cast<Component*>(each)); });
    };
    destroyBackwards(FindAllInChildren<UIBase>(Inactive::Include));
    destroyBackwards(FindAllInChildren<IMobileInputArea>(Inactive::Include));
}

} // namespace Orvane
