#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "entities/ActivatableEntities.h"
#include "entities/BaseGameEntity.h"
#include "gamedata/Reward.h"
#include "records/entries/CharacterItem.h"
#include "world/loot/LootLock.h"

namespace Orvane {

/// Loot that lies together, as on a corpse, and is taken through a window. It goes when it is empty or has expired.
class ItemsContainerEntity : public BaseGameEntity, public IActivatableEntity {
public:
    float destroyDelay = 0;
    UILocaleKeySetting formatKeyCorpseTitle = UIFormatKeys::UI_FORMAT_CORPSE_TITLE;
    Event<> onItemsContainerDestroy;

    static void Describe(TypeBuilder<ItemsContainerEntity>& type);

    // On the server. Both give null without a template.
    static ItemsContainerEntity* DropItems(const ItemsContainerEntity* prefab, const BaseGameEntity& dropper,
                                           RewardGivenType givenType, std::span<const CharacterItemPtr> dropItems,
                                           std::span<const std::string> looters, float appearDuration,
                                           bool randomPosition = false, bool randomRotation = false);
    static ItemsContainerEntity* DropItems(const ItemsContainerEntity* prefab, const BaseGameEntity* dropper,
                                           Vector3 position, Quaternion rotation, RewardGivenType givenType,
                                           std::span<const CharacterItemPtr> dropItems,
                                           std::span<const std::string> looters, float appearDuration);

    /// One of these two says whose it was: the title that the dropper was given, or else its template.
    const std::string& DropperTitle() const { return _dropperTitle; }
    int32_t DropperEntityId() const { return _dropperEntityId; }
    ItemList& Items() { return _items; }
    const ItemList& Items() const { return _items; }

    // On the server.
    RewardGivenType GivenType() const { return _givenType; }
    const OrderedSet<std::string>& Looters() const { return _lock.looters; }
    virtual bool IsAbleToLoot(const BaseCharacterEntity& character) const;
    /// Gives part of a stack, or with a negative amount all of it, to a character that is near, may loot and has the
    /// room, or tells its player why not.
    bool TakeItem(BaseCharacterEntity& character, int index, int32_t amount);
    /// Gives one stack after another, until one does not fit. False when it gave none.
    bool TakeAllItems(BaseCharacterEntity& character);
    /// Removes it if it is empty.
    virtual void PickedUp();

    std::string EntityTitle() const override;
    float GetActivatableDistance() const override;
    bool ShouldClearTargetAfterActivated() const override { return false; }
    bool ShouldBeAttackTarget() const override { return false; }
    bool ShouldNotActivateAfterFollowed() const override { return false; }
    bool CanActivate() const override { return true; }
    void OnActivate() override;

protected:
    void OnSetup() override;
    virtual void AllOnItemsContainerDestroy() { onItemsContainerDestroy.Raise(); }

private:
    UITextKeys Give(BaseCharacterEntity& character, int index, int32_t amount);

    Engine::SyncField<std::string> _dropperTitle{this, RELIABLY_TO_ALL};
    Engine::SyncField<int32_t> _dropperEntityId{this, RELIABLY_TO_ALL};
    Engine::SyncList<CharacterItemPtr> _items{this};
    Engine::AllCall<&ItemsContainerEntity::AllOnItemsContainerDestroy> _allOnItemsContainerDestroy{this};

    LootLock _lock;
    RewardGivenType _givenType = RewardGivenType::None;
    float _appearDuration = 0;
    bool _isDestroyed = false;
};

} // namespace Orvane
