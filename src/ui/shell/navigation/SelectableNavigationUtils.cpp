#include "ui/shell/navigation/SelectableNavigationUtils.h"

#include "ui/helpers/RectUtils.h"
#include "ui/shell/UIVocabulary.h"

namespace Orvane {

void SelectableNavigationUtils::ScrollSnap(Selectable* element, Engine::ScrollView* scrollView) {
    if (!element || !scrollView || !scrollView->content || !scrollView->content->Parent())
        return;
    SceneObject& viewport = *scrollView->content->Parent();
    const Rect view = UiRect::Of(viewport).WorldRect();
    const Rect item = element->Area().WorldRect();
    if (GenericUtils::ContainsRect(view, item))
        return;

    Vector2 shift;
    for (const int axis : {0, 1}) {
        const float scale = viewport.Scale()[axis];
        if (!(axis == 0 ? scrollView->horizontal : scrollView->vertical) || scale == 0)
            continue;
        const Vector2 gap =
            view.Center()[axis] > item.Center()[axis] ? view.Min() - item.Min() : view.Max() - item.Max();
        shift[axis] = gap[axis] / scale;
    }
    UiRect& content = UiRect::Of(*scrollView->content);
    content.SetAnchoredPosition(content.AnchoredPosition() + shift);
}

void SelectableNavigationUtils::ScrollSnap(Selectable* element) {
    if (element)
        ScrollSnap(element, element->FindInParents<Engine::ScrollView>());
}

} // namespace Orvane
