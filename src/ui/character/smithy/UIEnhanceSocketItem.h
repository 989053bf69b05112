#pragma once

#include "ui/character/PriceDisplay.h"
#include "ui/character/items/UINonEquipItems.h"
#include "ui/character/smithy/UIBaseOwningCharacterItem.h"

namespace Orvane {

/// Sets enhancers into the sockets of a piece of equipment, and takes them out. The price is that of emptying the
/// selected socket.
class UIEnhanceSocketItem : public UIBaseOwningCharacterItem, public PriceDisplay {
public:
    Ref<UINonEquipItems> uiSocketEnhancerItems;
    Ref<UICharacterItems> uiAppliedSocketEnhancerItems;

    static void Describe(TypeBuilder<UIEnhanceSocketItem>& type);

    uint8_t MaxSocket() const;
    bool CanEnhance() const;
    /// 0 for none.
    int32_t SelectedEnhancerId() const;
    /// -1 for none.
    int SelectedSocketIndex() const;

    /// The server takes the first free socket.
    void OnClickEnhanceSocket();
    void OnClickRemoveEnhancer();

protected:
    void Update() override;
    void OnUpdateCharacterItems() override;
};

} // namespace Orvane
