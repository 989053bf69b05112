#pragma once

#include "ui/character/items/UICharacterItems.h"

namespace Orvane {

/// The loot window of a container, such as a corpse. It closes when that is gone or out of reach.
class UIItemsContainer : public UICharacterItems {
public:
    bool pickUpOnSelect = false;
    bool doNotAskForAmount = true;

    static void Describe(TypeBuilder<UIItemsContainer>& type);

    ItemsContainerEntity* TargetEntity() const { return _targetEntity; }

    using UICharacterItems::Show;
    void Show(ItemsContainerEntity* targetEntity);
    using UICharacterItems::UpdateData;
    /// One that is out of reach leaves it without a target.
    void UpdateData(ItemsContainerEntity* targetEntity);
    virtual void UpdateData();

    void OnClickPickUpSelectedItem();
    void OnClickPickUpAllItems();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnSelect(UICharacterItem* ui) override;
    virtual void OnItemsOperation(Engine::ListOperation operation, int index);

private:
    void Watch(ItemsContainerEntity* entity);

    Ref<ItemsContainerEntity> _targetEntity;
    Ref<ItemsContainerEntity> _watchedEntity;
    bool _readyToPickUp = false;
};

} // namespace Orvane
