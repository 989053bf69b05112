#pragma once

#include "ui/shell/panels/UIBase.h"

namespace Orvane {

/// A panel that shows and hides other panels along with itself.
class UIGroup : public UIBase {
public:
    std::vector<Ref<UIBase>> subSet;

    static void Describe(TypeBuilder<UIGroup>& type);

    void Show() override;
    void Hide() override;
};

} // namespace Orvane
