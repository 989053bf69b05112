#pragma once

#include "ui/character/PriceDisplay.h"
#include "ui/shell/panels/UIBase.h"

namespace Orvane {

/// Repairs everything that the playing character wears and has drawn.
class UIRepairEquipItems : public UIBase, public PriceDisplay {
public:
    static void Describe(TypeBuilder<UIRepairEquipItems>& type);

    void OnClickRepairEquipItems();

protected:
    void LateUpdate() override;
};

} // namespace Orvane
