/*
 * Turns a count into short badge text and shows the badge while there is something to count.
 */
#include "ui/social/members/UINotificationBadge.h"

namespace Orvane {

void UINotificationBadge::Describe(TypeBuilder<UINotificationBadge>& type) {
    type.Base<UIBase>();
    type.Field("notificationObjects", &UINotificationBadge::notificationObjects);
    type.Field("notificationCountTexts", &UINotificationBadge::notificationCountTexts);
}

std::string UINotificationBadge::BadgeText(int32_t count) {
    if (count > 98)
        return "99+";
    // Integer division drops the last digit: 47 / 10 * 10 is 40, read as "40+", while 9 stays "9".
    if (count > 9)
        return fmt::format("{}+", count / 10 * 10);
    return std::to_string(count);
}

void UINotificationBadge::SetNotificationCount(int32_t count) {
    SetActive(notificationObjects, count > 0);
    for (TextWrapper* label : notificationCountTexts)
        ShowText(label, count > 0, BadgeText(count));
}

} // namespace Orvane
