#pragma once

#include "entities/ActivatableEntities.h"
#include "entities/BaseGameEntity.h"
#include "gamedata/Lazy.h"
#include "gamedata/Reward.h"
#include "gamedata/loot/ItemDrop.h"
#include "world/areas/GameSpawnArea.h"
#include "world/loot/LootLock.h"

namespace Orvane {

class ItemDropTable;

/// What clients know of a drop: its first item.
struct ItemDropData : Engine::WireRecord<ItemDropData> {
    bool putOnPlaceholder = false;
    int32_t dataId = 0;
    int32_t level = 0;
    int32_t amount = 0;

    void Transfer(auto& wire) {
        wire.Bool(putOnPlaceholder);
        wire.Packed(dataId);
        wire.Packed(level);
        wire.Packed(amount);
    }
};

/// Items that lie on the ground.
///
/// A placeholder holds an item that somebody dropped, looks like that item and expires. Any other drop belongs to the
/// scene or to a spawn area: it rolls its items from its tables, keeps its own look, and comes back when it is taken.
class ItemDropEntity : public BaseGameEntity, public IPickupActivatableEntity {
public:
    /// Holds what is seen of it, and is hidden until the client knows what that is.
    Ref<SceneObject> modelContainer;
    float destroyDelay = 0;
    float destroyRespawnDelay = 5;
    Event<> onItemDropDestroy;
    /// The most rolls that it makes.
    uint8_t maxDropItems = 5;
    std::vector<ItemDrop> randomItems;
    ItemDropTable* itemDropTable = nullptr;

    static void Describe(TypeBuilder<ItemDropEntity>& type);

    // On the server. Each gives null without a template.
    /// With the game's own template and `itemAppearDuration`.
    static ItemDropEntity* DropItem(const BaseGameEntity& dropper, RewardGivenType givenType,
                                    const CharacterItemPtr& dropItem, std::span<const std::string> looters);
    static ItemDropEntity* DropItem(const ItemDropEntity* prefab, const BaseGameEntity& dropper,
                                    RewardGivenType givenType, const CharacterItemPtr& dropItem,
                                    std::span<const std::string> looters, float appearDuration);
    static ItemDropEntity* DropItem(const ItemDropEntity* prefab, Vector3 position, Quaternion rotation,
                                    RewardGivenType givenType, const CharacterItemPtr& dropItem,
                                    std::span<const std::string> looters, float appearDuration);

    const ItemDropData& GetItemDropData() const { return _itemDropData; }
    SceneObject& ModelContainer();
    float DestroyDelay() const { return destroyDelay; }
    float DestroyRespawnDelay() const { return destroyRespawnDelay; }
    /// The usable rows of both tables.
    const std::vector<ItemDrop>& CacheRandomItems() const;

    // On the server.
    bool PutOnPlaceholder() const { return _putOnPlaceholder; }
    RewardGivenType GivenType() const { return _givenType; }
    const std::vector<CharacterItemPtr>& DropItems() const { return _dropItems; }
    const OrderedSet<std::string>& Looters() const { return _lock.looters; }
    const SpawnOrigin<ItemDropEntity>& Origin() const { return _origin; }
    /// These two say what a copy is for before it is spawned. Each undoes the other, since copies are reused.
    virtual void InitPutOnPlaceholder(const CharacterItemPtr& dropItem, std::span<const std::string> looters,
                                      float appearDuration);
    virtual void SetSpawnArea(GameSpawnArea<ItemDropEntity>* area, ItemDropEntity* prefab, int32_t level,
                              Vector3 position);
    bool IsAbleToLoot(const BaseCharacterEntity& character) const;
    /// Gives everything to a character that is near, may loot and has the room, or tells its player why not.
    bool PickUpBy(BaseCharacterEntity& character);
    /// Removes it, and sees to its return.
    void PickedUp();

    std::string EntityTitle() const override;
    void PrepareRelatesData() override;
    bool SetAsTargetInOneClick() const override { return true; }
    float GetActivatableDistance() const override;
    bool ShouldClearTargetAfterActivated() const override { return true; }
    bool CanPickupActivate() const override { return true; }
    void OnPickupActivate() override;

protected:
    void EntityAwake() override;
    void EntityOnDisable() override;
    void OnSetup() override;

    /// At every spawn, on the server.
    virtual void InitDropItems();
    virtual void AllOnItemDropDestroy() { onItemDropDestroy.Raise(); }
    virtual void OnItemDropDataChange(bool isInitial, const ItemDropData& data);

private:
    std::vector<CharacterItemPtr> RollItems() const;
    /// The item that a placeholder shows, or null.
    const BaseItem* ShownItem() const;

    Engine::SyncField<ItemDropData> _itemDropData{this, RELIABLY_TO_ALL};
    Engine::AllCall<&ItemDropEntity::AllOnItemDropDestroy> _allOnItemDropDestroy{this};
    Lazy<std::vector<ItemDrop>> _cacheRandomItems;
    Ref<SceneObject> _dropModel;

    std::vector<CharacterItemPtr> _dropItems;
    LootLock _lock;
    SpawnOrigin<ItemDropEntity> _origin;
    RewardGivenType _givenType = RewardGivenType::None;
    float _appearDuration = 0;
    bool _putOnPlaceholder = false;
    bool _isPickedUp = false;
};

} // namespace Orvane
