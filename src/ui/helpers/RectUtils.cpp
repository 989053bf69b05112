#include "ui/helpers/RectUtils.h"

namespace Orvane::GenericUtils {

void SetAndStretchToParentSize(Engine::UiRect& rect, Engine::UiRect& parentRect) {
    rect.Owner().SetParent(&parentRect.Owner(), Engine::KeepPose::Local);
    rect.Owner().SetLocalScale({1, 1, 0});
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot(Vector2(0.5f));
    rect.SetAnchoredPosition({});
    rect.SetSizeDelta({});
}

bool ContainsRect(const Rect& rect1, const Rect& rect2, float rect2Scale) {
    const Vector2 half = rect2.Size() * rect2Scale * 0.5f;
    return rect1.Contains(rect2.Center() - half) && rect1.Contains(rect2.Center() + half);
}

} // namespace Orvane::GenericUtils
