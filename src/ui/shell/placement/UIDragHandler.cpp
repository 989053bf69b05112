#include "ui/shell/placement/UIDragHandler.h"

#include "engine/widgets/drawing/Canvas.h"

namespace Orvane {
namespace {

std::vector<Ref<SceneObject>> carriedObjects;

} // namespace

void UIDragHandler::Describe(TypeBuilder<UIDragHandler>& type) {
    type.Field("rootTransform", &UIDragHandler::rootTransform);
    type.Field("scrollViewAllowing", &UIDragHandler::scrollViewAllowing);
    type.Field("scrollView", &UIDragHandler::scrollView);
    type.Field("onStart", &UIDragHandler::onStart);
    type.Field("onBeginDrag", &UIDragHandler::onBeginDrag);
    type.Field("onEndDrag", &UIDragHandler::onEndDrag);
}

const std::vector<Ref<SceneObject>>& UIDragHandler::DraggingObjects() {
    return carriedObjects;
}

void UIDragHandler::OnStart() {
    if (!rootTransform)
        rootTransform = &Owner();
    if (!scrollView)
        scrollView = FindInParents<Engine::ScrollView>();
    for (Graphic* graphic : rootTransform->FindAllInChildren<Graphic>()) {
        if (graphic->IsPointerTarget())
            _cacheGraphics.emplace_back(graphic);
    }
    onStart.Raise();
}

// The end of the drag will not reach a disabled handler.
void UIDragHandler::OnDisable() {
    _pointerId.reset();
    if (std::exchange(_isScrolling, false) && scrollView)
        scrollView->CancelDrag();
    PutBack();
}

bool UIDragHandler::BelongsToScrollView(Vector2 movement) const {
    const Vector2 size = glm::abs(movement);
    return scrollView && ((scrollViewAllowing == ScrollViewAllowing::AllowHorizontalScrolling && size.y < size.x) ||
                          (scrollViewAllowing == ScrollViewAllowing::AllowVerticalScrolling && size.x < size.y));
}

void UIDragHandler::OnBeginDrag(const PointerEvent& event) {
    if (_pointerId)
        return;
    _pointerId = event.pointerId;
    if (BelongsToScrollView(event.delta)) {
        _isScrolling = true;
        scrollView->OnBeginDrag(event);
    } else if (CanDrag() && rootTransform) {
        PickUp();
        onBeginDrag.Raise();
    }
}

void UIDragHandler::OnDrag(const PointerEvent& event) {
    if (_pointerId != event.pointerId)
        return;
    if (_isScrolling && scrollView)
        scrollView->OnDrag(event);
    else if (_home && CanDrag() && rootTransform)
        rootTransform->SetPosition(Math::ToVector3(event.position));
}

void UIDragHandler::OnEndDrag(const PointerEvent& event) {
    if (_pointerId != event.pointerId)
        return;
    _pointerId.reset();
    if (!std::exchange(_isScrolling, false)) {
        PutBack();
        onEndDrag.Raise();
    } else if (scrollView) {
        scrollView->OnEndDrag(event);
    }
}

void UIDragHandler::PickUp() {
    UiRect& rect = UiRect::Of(*rootTransform);
    rect.SetHeld(true);
    _home = {rootTransform->Parent(), rootTransform->SiblingIndex(), rootTransform->LocalPosition(),
             rootTransform->LocalScale()};
    carriedObjects.emplace_back(&Owner());
    _isDropped = false;
    if (Engine::Canvas* canvas = rect.RootCanvas())
        rootTransform->SetParent(&canvas->Owner());
    rootTransform->MoveToLastSibling();
    _attachedButton = rootTransform->GetComponent<Button>();
    SetTouchable(false);
}

void UIDragHandler::PutBack() {
    const std::optional<Home> home = std::exchange(_home, std::nullopt);
    if (!home)
        return;
    std::erase(carriedObjects, Ref(&Owner()));
    if (!rootTransform || rootTransform->IsDestroyed())
        return;
    if (!home->parent || home->parent->IsDestroyed())
        return Destroy(rootTransform.Get());
    rootTransform->SetParent(home->parent);
    rootTransform->SetSiblingIndex(home->siblingIndex);
    rootTransform->SetLocalPosition(home->localPosition);
    rootTransform->SetLocalScale(home->localScale);
    UiRect::Of(*rootTransform).SetHeld(false);
    SetTouchable(true);
}

void UIDragHandler::SetTouchable(bool touchable) {
    if (_attachedButton)
        _attachedButton->SetEnabled(touchable);
    for (Graphic* graphic : _cacheGraphics) {
        if (graphic)
            graphic->SetPointerTarget(touchable);
    }
}

} // namespace Orvane
