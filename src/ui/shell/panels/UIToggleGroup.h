#pragma once

#include "ui/shell/panels/UIBase.h"

namespace Orvane {

/// Hides the other panels of a set whenever one of them is shown.
class UIToggleGroup : public Component {
public:
    std::vector<Ref<UIBase>> uis;

    static void Describe(TypeBuilder<UIToggleGroup>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideAllBut(UIBase* shown);
};

} // namespace Orvane
