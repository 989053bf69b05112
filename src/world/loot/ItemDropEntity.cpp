/*
 * Puts items on the ground, shows them to clients and hands them to whoever picks them up. A copy
 * is first told its purpose, as a placeholder for a given item or as a spawn with rolled items,
 * and only then spawned, because setup on the server reads that choice. Setup fills the item list
 * and publishes the first item, from which clients build the model. A pickup gives out the whole
 * list at once and then removes the drop, ordering a respawn if it came from a spawn area or the
 * scene. Copies are reused, so each start has to overwrite what the last life left behind.
 */
#include "world/loot/ItemDropEntity.h"

#include "core/SceneUtils.h"
#include "core/localization/UITextKeys.h"
#include "engine/physics/Collider.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/loot/ItemDropTable.h"
#include "network/BaseGameNetworkManager.h"
#include "records/rules/CharacterDataExtensions.h"
#include "world/Interaction.h"
#include "world/loot/DropPlacement.h"

namespace Orvane {
namespace {

// Needs a row with an item. The lower bound is at least 1 and the upper bound is never below the
// lower: a minimum of 0 starts at 1, and a minimum of 5 with a maximum of 2 gives the range 5 to
// 5.
CharacterItemPtr MakeDroppedItem(const ItemDrop& row) {
    const int32_t least = std::max(row.minAmount, 1);
    return CharacterItem::Create(*row.item, 1, Random::Range(least, std::max(least, row.maxAmount)));
}

} // namespace

void ItemDropEntity::Describe(TypeBuilder<ItemDropEntity>& type) {
    type.Base<BaseGameEntity>();
    type.Field("modelContainer", &ItemDropEntity::modelContainer);
    type.Field("destroyDelay", &ItemDropEntity::destroyDelay);
    type.Field("destroyRespawnDelay", &ItemDropEntity::destroyRespawnDelay);
    type.Field("onItemDropDestroy", &ItemDropEntity::onItemDropDestroy);
    type.Field("maxDropItems", &ItemDropEntity::maxDropItems);
    type.Field("randomItems", &ItemDropEntity::randomItems);
    type.Field("itemDropTable", &ItemDropEntity::itemDropTable);
}

ItemDropEntity* ItemDropEntity::DropItem(const BaseGameEntity& dropper, RewardGivenType givenType,
                                         const CharacterItemPtr& dropItem, std::span<const std::string> looters) {
    const GameInstance& game = *CurrentGameInstance();
    return DropItem(game.itemDropEntityPrefab, dropper, givenType, dropItem, looters, game.itemAppearDuration);
}

// Scatters the drop around the dropper and turns it at random, so that several drops from one
// place do not all lie alike.
ItemDropEntity* ItemDropEntity::DropItem(const ItemDropEntity* prefab, const BaseGameEntity& dropper,
                                         RewardGivenType givenType, const CharacterItemPtr& dropItem,
                                         std::span<const std::string> looters, float appearDuration) {
    const Vector3 position = DropPlacement::Scatter(dropper.Owner().Position());
    return DropItem(prefab, position, Interaction::RandomYaw(), givenType, dropItem, looters, appearDuration);
}

ItemDropEntity* ItemDropEntity::DropItem(const ItemDropEntity* prefab, Vector3 position, Quaternion rotation,
                                         RewardGivenType givenType, const CharacterItemPtr& dropItem,
                                         std::span<const std::string> looters, float appearDuration) {
    if (!prefab)
        return nullptr;
    Engine::NetObjects& objects = CurrentGameManager()->Objects();
    ItemDropEntity* drop = objects.Take(*prefab, DropPlacement::Ground(position), rotation);
    // The type, the item, the lock and the duration must be in place before Spawn, since setup
    // reads them to publish the item and to start the expiry.
    drop->_givenType = givenType;
    drop->InitPutOnPlaceholder(dropItem, looters, appearDuration);
    objects.Spawn(*drop);
    return drop;
}

// Makes a child if no container is set, or if the container is the entity's own object. The
// container gets switched off to hide the look, and that would switch off the whole entity if they
// were the same.
SceneObject& ItemDropEntity::ModelContainer() {
    if (!modelContainer || modelContainer.Get() == &Owner())
        modelContainer = Owner().CreateChild("_ModelContainer");
    return *modelContainer;
}

const std::vector<ItemDrop>& ItemDropEntity::CacheRandomItems() const {
    return _cacheRandomItems.Get([this](std::vector<ItemDrop>& rows) {
        rows = randomItems;
        if (itemDropTable)
            rows.insert(rows.end(), itemDropTable->randomItems.begin(), itemDropTable->randomItems.end());
        // Later steps rely on this filter. MakeDroppedItem dereferences the item, and the fallback
        // in RollItems ignores the drop rate, so a row with a rate of 0 could otherwise still be
        // handed out.
        std::erase_if(rows, [](const ItemDrop& row) { return !row.item || row.maxAmount <= 0 || row.dropRate <= 0; });
    });
}

void ItemDropEntity::InitPutOnPlaceholder(const CharacterItemPtr& dropItem, std::span<const std::string> looters,
                                          float appearDuration) {
    // Forgets the spawn area of an earlier life, or PickedUp would order a respawn for a dropped
    // item.
    _origin = {};
    _putOnPlaceholder = true;
    _appearDuration = appearDuration;
    _dropItems = {dropItem};
    _lock = LootLock::For(looters);
}

// Old items and the old lock may stay here, as InitDropItems replaces both when the copy is not a
// placeholder.
void ItemDropEntity::SetSpawnArea(GameSpawnArea<ItemDropEntity>* area, ItemDropEntity* prefab, int32_t level,
                                  Vector3 position) {
    _origin = {area, prefab, level, position};
    _putOnPlaceholder = false;
    _givenType = RewardGivenType::None;
}

bool ItemDropEntity::IsAbleToLoot(const BaseCharacterEntity& character) const {
    return !_isPickedUp && _lock.Admits(character);
}

// All or nothing: the room is checked for the whole list, and a refusal leaves the drop as it was.
// Reach is tested first, then the right to loot, then the room.
bool ItemDropEntity::PickUpBy(BaseCharacterEntity& character) {
    if (!Interaction::RequireReach(character, *this, GetActivatableDistance()))
        return false;
    if (!IsAbleToLoot(character) || IncreasingItemsWillOverwhelming(character, _dropItems)) {
        // The right to loot is asked again only to choose the message: if the character may loot,
        // the room was the reason.
        Interaction::SendGameMessage(character, IsAbleToLoot(character) ? UITextKeys::UI_ERROR_WILL_OVERWHELMING
                                                                        : UITextKeys::UI_ERROR_NOT_ABLE_TO_LOOT);
        return false;
    }
    // The list is emptied before anything is given, so the items can't be handed out from here a
    // second time.
    for (const CharacterItemPtr& item : std::exchange(_dropItems, {}))
        Interaction::GiveItem(character, item, _givenType);
    PickedUp();
    return true;
}

// Runs once per life and on the server only. A placeholder has no area, so unless it is a scene
// object it simply goes.
void ItemDropEntity::PickedUp() {
    if (!IsServer() || std::exchange(_isPickedUp, true))
        return;
    _allOnItemDropDestroy();
    if (_origin.area)
        _origin.area->Spawn(_origin.prefab, _origin.level, destroyDelay + destroyRespawnDelay);
    else if (IsSceneObject())
        Interaction::RespawnSceneObject(*this, destroyDelay + destroyRespawnDelay, Owner().Position());
    NetworkDestroy(destroyDelay);
}

std::string ItemDropEntity::EntityTitle() const {
    // Only a placeholder has a shown item. Other drops use the entity's own title.
    return ShownItem() ? ShownItem()->Title() : BaseGameEntity::EntityTitle();
}

void ItemDropEntity::PrepareRelatesData() {
    BaseGameEntity::PrepareRelatesData();
    GameInstance::AddItems(CacheRandomItems());
}

float ItemDropEntity::GetActivatableDistance() const {
    return CurrentGameInstance()->pickUpItemDistance;
}

// Runs for the local player and only sends a request with the object id.
void ItemDropEntity::OnPickupActivate() {
    if (BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity())
        player->CallServerPickupItem(ObjectId());
}

void ItemDropEntity::EntityAwake() {
    BaseGameEntity::EntityAwake();
    Owner().SetTag(CurrentGameInstance()->itemDropTag);
    Owner().SetLayer(CurrentGameInstance()->itemDropLayer);
    ModelContainer().SetActive(false);
}

void ItemDropEntity::EntityOnDisable() {
    BaseGameEntity::EntityOnDisable();
    // Tests the field and does not call ModelContainer(), which could create a child while the
    // entity is being disabled.
    if (modelContainer)
        modelContainer->SetActive(false);
}

void ItemDropEntity::OnSetup() {
    BaseGameEntity::OnSetup();
    if (IsServer())
        InitDropItems();
    _itemDropData.onChange.Add(this, &ItemDropEntity::OnItemDropDataChange);
}

// Clears the pickup flag first, because a reused copy may have been taken in its last life. A
// placeholder keeps the item and lock it was given, while any other drop rolls new items and drops
// the lock, so anybody may take them.
void ItemDropEntity::InitDropItems() {
    _isPickedUp = false;
    if (!_putOnPlaceholder) {
        _dropItems = RollItems();
        _lock = {};
    }
    // Happens when a spawned drop has no usable rows. It leaves before any item data is published
    // and does not pass through PickedUp, so no respawn is ordered here.
    if (_dropItems.empty()) {
        NetworkDestroy(1);
        return;
    }
    const CharacterItem& first = *_dropItems.front();
    // Clients learn of the first item only. A spawned drop with several items still gives them all
    // on pickup.
    _itemDropData = {
        .putOnPlaceholder = _putOnPlaceholder, .dataId = first.dataId, .level = first.level, .amount = first.amount};
    if (_putOnPlaceholder)
        NetworkDestroy(_appearDuration);
}

void ItemDropEntity::OnItemDropDataChange(bool isInitial, const ItemDropData& data) {
    if (!IsClient())
        return;
    // Comes before the checks below, so that a drop without a shown item still reveals its own
    // look.
    ModelContainer().SetActive(true);
    // Removes the model of the earlier item, or a reused copy would show two.
    Destroy(_dropModel.Get());
    if (!ShownItem() || !ShownItem()->DropModel())
        return;
    _dropModel = Instantiate(*ShownItem()->DropModel(), &ModelContainer());
    GenericUtils::SetLayerRecursively(_dropModel, CurrentGameInstance()->itemDropLayer, true);
    // Strips the colliders from the model, inactive ones too, so that it is there for looks only.
    GenericUtils::RemoveComponentsInChildren<Engine::Collider>(_dropModel, Inactive::Include);
    _dropModel->SetLocalPosition({});
    _dropModel->SetActive(true);
}

// Each roll picks any row and then tests that row's rate, so a row can come up twice and another
// not at all. Three usable rows with a limit of 5 give three rolls; eight rows give five. If every
// roll fails, one row is given whatever its rate, which also means one item when maxDropItems is
// 0. The result is empty only without usable rows.
std::vector<CharacterItemPtr> ItemDropEntity::RollItems() const {
    const std::vector<ItemDrop>& rows = CacheRandomItems();
    const auto anyRow = [&]() -> const ItemDrop& { return rows[Random::Range(0, Count(rows))]; };
    std::vector<CharacterItemPtr> items;
    for (int rolls = std::min<int>(Count(rows), maxDropItems); rolls > 0; --rolls) {
        if (const ItemDrop& row = anyRow(); Random::Value() <= row.dropRate)
            items.push_back(MakeDroppedItem(row));
    }
    // Nobody should walk over to an empty one.
    if (items.empty() && !rows.empty())
        items.push_back(MakeDroppedItem(anyRow()));
    return items;
}

// Null for a drop that is no placeholder, and the callers then fall back to the entity's own title
// and look.
const BaseItem* ItemDropEntity::ShownItem() const {
    return _itemDropData->putOnPlaceholder ? ValueOr(GameInstance::Items, _itemDropData->dataId) : nullptr;
}

} // namespace Orvane
