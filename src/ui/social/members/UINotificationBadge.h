#pragma once

#include "ui/shell/panels/UIBase.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// A count of things that wait for the player, such as unread mail, shown on a button.
class UINotificationBadge : public UIBase {
public:
    /// Shown while the count is above 0.
    std::vector<Ref<SceneObject>> notificationObjects;
    std::vector<Ref<TextWrapper>> notificationCountTexts;

    static void Describe(TypeBuilder<UINotificationBadge>& type);

    /// Counts of ten and more read by the ten, so that the badge stays small: 98 is "90+", 99 and up "99+".
    static std::string BadgeText(int32_t count);

    void SetNotificationCount(int32_t count);
};

} // namespace Orvane
