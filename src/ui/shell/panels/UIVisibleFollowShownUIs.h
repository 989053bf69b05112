#pragma once

#include "ui/shell/panels/UIBase.h"

namespace Orvane {

/// Keeps some panels visible exactly while any of some others is.
class UIVisibleFollowShownUIs : public Component {
public:
    std::vector<Ref<UIBase>> conditionUIs;
    std::vector<Ref<UIBase>> showingUIs;

    static void Describe(TypeBuilder<UIVisibleFollowShownUIs>& type);

protected:
    void Update() override;
};

} // namespace Orvane
