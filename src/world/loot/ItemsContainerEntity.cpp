/*
 * Keeps a list of item stacks that characters take from piece by piece, on the server, while
 * clients see the synced list and title. DropItems fills a copy completely and then spawns it, and
 * setup starts its expiry from the duration stored there. Each take goes through Give, which
 * checks everything before it changes anything, and then through PickedUp, which removes the
 * container once the list is empty. The lock and the destroyed flag together decide who may still
 * loot.
 */
#include "world/loot/ItemsContainerEntity.h"

#include "core/presentation/IWorldScreens.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "network/BaseGameNetworkManager.h"
#include "records/rules/CharacterDataExtensions.h"
#include "world/Interaction.h"
#include "world/loot/DropPlacement.h"

namespace Orvane {

void ItemsContainerEntity::Describe(TypeBuilder<ItemsContainerEntity>& type) {
    type.Base<BaseGameEntity>();
    type.Field("destroyDelay", &ItemsContainerEntity::destroyDelay);
    type.Field("formatKeyCorpseTitle", &ItemsContainerEntity::formatKeyCorpseTitle);
    type.Field("onItemsContainerDestroy", &ItemsContainerEntity::onItemsContainerDestroy);
}

ItemsContainerEntity* ItemsContainerEntity::DropItems(const ItemsContainerEntity* prefab, const BaseGameEntity& dropper,
                                                      RewardGivenType givenType,
                                                      std::span<const CharacterItemPtr> dropItems,
                                                      std::span<const std::string> looters, float appearDuration,
                                                      bool randomPosition, bool randomRotation) {
    const SceneObject& origin = dropper.Owner();
    const Vector3 position = randomPosition ? DropPlacement::Scatter(origin.Position()) : origin.Position();
    // In a 2D game the random turn is skipped and the dropper's rotation is kept.
    const bool isTurned = randomRotation && !CurrentGameInstance()->Is2D();
    return DropItems(prefab, &dropper, position, isTurned ? Interaction::RandomYaw() : origin.Rotation(), givenType,
                     dropItems, looters, appearDuration);
}

// The dropper may be null. The container then has neither a dropper title nor an id and shows its
// own title.
ItemsContainerEntity* ItemsContainerEntity::DropItems(const ItemsContainerEntity* prefab, const BaseGameEntity* dropper,
                                                      Vector3 position, Quaternion rotation, RewardGivenType givenType,
                                                      std::span<const CharacterItemPtr> dropItems,
                                                      std::span<const std::string> looters, float appearDuration) {
    if (!prefab)
        return nullptr;
    Engine::NetObjects& objects = CurrentGameManager()->Objects();
    // The copy may come from the pool, so nothing of it is left as it was.
    ItemsContainerEntity* container = objects.Take(*prefab, DropPlacement::Ground(position), rotation);
    container->_items.Assign({dropItems.begin(), dropItems.end()});
    container->_givenType = givenType;
    container->_lock = LootLock::For(looters);
    container->_appearDuration = appearDuration;
    container->_isDestroyed = false;
    container->_dropperTitle = dropper ? dropper->SyncTitle() : "";
    // The id is sent only when there is no title: a dropper titled "Rex" gives that title and id
    // 0, an untitled one gives an empty title and its id. EntityTitle reads them in the same
    // order.
    container->_dropperEntityId = dropper && dropper->SyncTitle().empty() ? dropper->EntityId() : 0;
    objects.Spawn(*container);
    return container;
}

bool ItemsContainerEntity::IsAbleToLoot(const BaseCharacterEntity& character) const {
    return !_isDestroyed && _lock.Admits(character);
}

// A negative amount takes the whole stack. PickedUp runs after every successful take and does
// nothing while stacks remain.
bool ItemsContainerEntity::TakeItem(BaseCharacterEntity& character, int index, int32_t amount) {
    if (!Interaction::RequireReach(character, *this, GetActivatableDistance()))
        return false;
    if (const UITextKeys refusal = Give(character, index, amount); refusal != UITextKeys::NONE) {
        Interaction::SendGameMessage(character, refusal);
        return false;
    }
    PickedUp();
    return true;
}

bool ItemsContainerEntity::TakeAllItems(BaseCharacterEntity& character) {
    bool hasTaken = false;
    // Index 0 is right each time, because taking a whole stack removes it and the next one moves
    // up. The loop ends at the first refusal, whose message the player gets, so smaller stacks
    // behind one that does not fit are not tried.
    while (!_items.IsEmpty() && TakeItem(character, 0, -1))
        hasTaken = true;
    return hasTaken;
}

void ItemsContainerEntity::PickedUp() {
    // The order matters: the flag is set only once the list is known to be empty. Set earlier, it
    // would make IsAbleToLoot refuse everybody while items were left.
    if (!IsServer() || !_items.IsEmpty() || std::exchange(_isDestroyed, true))
        return;
    _allOnItemsContainerDestroy();
    NetworkDestroy(destroyDelay);
}

std::string ItemsContainerEntity::EntityTitle() const {
    if (!DropperTitle().empty())
        return formatKeyCorpseTitle.Format(DropperTitle());
    // The id is looked up among the monsters only. A dropper of another kind without a title
    // leaves the container with its own.
    if (const BaseMonsterCharacterEntity* monster = ValueOr(GameInstance::MonsterCharacterEntities, DropperEntityId()))
        return formatKeyCorpseTitle.Format(monster->Title());
    return BaseGameEntity::EntityTitle();
}

float ItemsContainerEntity::GetActivatableDistance() const {
    return CurrentGameInstance()->pickUpItemDistance;
}

// Opens the dialog only, and nothing is taken here. Where no screens are set, it does nothing.
void ItemsContainerEntity::OnActivate() {
    if (IWorldScreens::Current)
        IWorldScreens::Current->ShowItemsContainerDialog(*this);
}

void ItemsContainerEntity::OnSetup() {
    BaseGameEntity::OnSetup();
    // The time runs from the spawn, whether or not anybody takes something, so the duration has to
    // be stored before Spawn.
    NetworkDestroy(_appearDuration);
}

// Returns the reason for a refusal, or NONE once the items are handed over. No check changes the
// container, so a refused take leaves it whole.
UITextKeys ItemsContainerEntity::Give(BaseCharacterEntity& character, int index, int32_t amount) {
    if (!IsAbleToLoot(character))
        return UITextKeys::UI_ERROR_NOT_ABLE_TO_LOOT;
    if (!_items.HasIndex(index))
        return UITextKeys::UI_ERROR_INVALID_ITEM_INDEX;
    const CharacterItemPtr stack = _items[index];
    // Negative amounts pass, as they stand for the whole stack. Zero is refused, and so is more
    // than there is.
    if (amount == 0 || amount > stack->amount)
        return UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS;
    // The copy is needed because the stack is reduced below: without it the character would be
    // given the reduced stack. From a stack of 10, an amount of 3 gives 3 and leaves 7, while -1
    // keeps the copied 10 and leaves 0.
    const CharacterItemPtr taken = stack->Clone();
    if (amount > 0)
        taken->amount = amount;
    if (IncreasingItemsWillOverwhelming(character, taken->dataId, taken->amount))
        return UITextKeys::UI_ERROR_WILL_OVERWHELMING;

    stack->amount -= taken->amount;
    // The amount changed inside the entry, which the list is told through Dirty. A stack at 0 is
    // removed, so that the container can count as empty.
    if (stack->amount > 0)
        _items.Dirty(index);
    else
        _items.RemoveAt(index);
    Interaction::GiveItem(character, taken, _givenType);
    return UITextKeys::NONE;
}

} // namespace Orvane
