/*
 * Carries out on the server what a player asks to do with buildings. Requests name a building by
 * object id, and FindUsable turns that into a living building within reach. FindUnlocked adds the
 * password check and FindOwn the check for the creator, so the choice of finder decides who may do
 * what. The finders tell the player about most refusals themselves, and their callers simply stop
 * on null. Construct instead returns its refusal, which ServerConstructBuilding sends.
 */
#include "world/buildings/PlayerCharacterBuildingComponent.h"
#include "combat/rules/BaseGameplayRule.h"
#include "core/GenericUtils.h"
#include "core/localization/UITextKeys.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/ItemRoles.h"
#include "network/BaseGameNetworkManager.h"
#include "records/rules/CharacterDataExtensions.h"
#include "world/Interaction.h"
#include "world/areas/NoConstructionArea.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/CampFireEntity.h"
#include "world/buildings/DoorEntity.h"
#include "world/buildings/LockPasswords.h"
#include "world/buildings/WorkbenchEntity.h"

namespace Orvane {
namespace {

// The new building starts with full hp and the prefab's lifetime. Position, rotation and parent
// are left to the caller; lock, password and extra data keep their empty defaults.
BuildingSaveData RecordOfNewBuilding(const BuildingEntity& prefab, const IPlayerCharacterData& creator) {
    BuildingSaveData record;
    record.SetId(GenericUtils::GetUniqueId());
    record.SetEntityId(prefab.EntityId());
    record.SetCurrentHp(prefab.MaxHp());
    record.SetRemainsLifeTime(prefab.lifeTime);
    record.SetCreatorId(creator.Id());
    record.SetCreatorName(creator.CharacterName());
    return record;
}

} // namespace

// An unknown id or a dead building gives null without a message. A refusal by the gameplay rule is
// reported as too far, just like real distance.
template <class Kind>
Kind* PlayerCharacterBuildingComponent::FindUsable(uint32_t objectId) const {
    Kind* building = Manager()->Objects().Find<Kind>(objectId);
    if (!building || building->IsDead())
        return nullptr;
    if (Interaction::IsWithinReach(*Entity(), *building, building->GetActivatableDistance()) &&
        CurrentGameplayRule()->CanInteractEntity(*Entity(), objectId))
        return building;
    Interaction::SendGameMessage(*Entity(), UITextKeys::UI_ERROR_CHARACTER_IS_TOO_FAR);
    return nullptr;
}

template <class Kind>
Kind* PlayerCharacterBuildingComponent::FindUnlocked(uint32_t objectId, const std::string& password) {
    Kind* building = FindUsable<Kind>(objectId);
    if (!building || !building->NeedsPassword())
        return building;
    // The attempt is paid before the comparison and also for a right password, since each
    // comparison costs the server a deliberately slow hash. Buildings that need no password have
    // returned above and cost nothing.
    if (!TakePasswordAttempt())
        return nullptr;
    if (LockPasswords::Matches(building->LockPassword(), password))
        return building;
    Interaction::SendGameMessage(*Entity(), UITextKeys::UI_ERROR_WRONG_BUILDING_PASSWORD);
    return nullptr;
}

// _attemptsRestoredAt is the time at which all attempts are paid off, and each attempt moves it 2
// seconds on. Five at once find 0, 2, 4, 6 and 8 seconds owed, all under the limit of 4.5 * 2 = 9.
// A sixth finds 10 and is refused, without adding to the debt, until a second has passed. The
// count belongs to the player's component, so changing to another building does not reset it.
bool PlayerCharacterBuildingComponent::TakePasswordAttempt() {
    constexpr int ATTEMPTS_IN_A_ROW = 5;
    constexpr double SECONDS_PER_ATTEMPT = 2;
    const double owedSeconds = std::max(_attemptsRestoredAt - Time::UnscaledNow(), 0.0);
    if (owedSeconds > (ATTEMPTS_IN_A_ROW - 0.5) * SECONDS_PER_ATTEMPT) {
        Interaction::SendGameMessage(*Entity(), UITextKeys::UI_ERROR_NOT_ALLOWED);
        return false;
    }
    _attemptsRestoredAt = Time::UnscaledNow() + owedSeconds + SECONDS_PER_ATTEMPT;
    return true;
}

BuildingEntity* PlayerCharacterBuildingComponent::FindOwn(uint32_t objectId) const {
    auto* building = FindUsable<BuildingEntity>(objectId);
    // Null goes back without another message, since FindUsable has dealt with it.
    if (!building || building->IsCreator(Entity()))
        return building;
    Interaction::SendGameMessage(*Entity(), UITextKeys::UI_ERROR_NOT_ALLOWED);
    return nullptr;
}

void PlayerCharacterBuildingComponent::ServerConstructBuilding(int32_t itemIndex, Vector3 position, Vector3 rotation,
                                                               uint32_t parentObjectId) {
    if (!Entity()->CanDoActions())
        return;
    if (const UITextKeys refusal = Construct(itemIndex, position, rotation, parentObjectId);
        refusal != UITextKeys::NONE)
        Interaction::SendGameMessage(*Entity(), refusal);
}

// Every check comes before the first change, and NONE means that the building stands and one item
// is spent.
UITextKeys PlayerCharacterBuildingComponent::Construct(int32_t itemIndex, Vector3 position, Vector3 rotation,
                                                       uint32_t parentObjectId) {
    BasePlayerCharacterEntity& builder = *Entity();
    if (const UITextKeys refusal = builder.HoldingsRefusal(); refusal != UITextKeys::NONE)
        return refusal;
    // The index comes with the request, so it is tested before the slot is read.
    if (!builder.NonEquipItems().HasIndex(itemIndex) || IsEmptySlot(builder.NonEquipItems()[itemIndex]))
        return UITextKeys::UI_ERROR_INVALID_ITEM_INDEX;
    const IBuildingItem* item = builder.NonEquipItems()[itemIndex]->GetBuildingItem();
    const BuildingEntity* prefab = item ? item->GetBuildingEntity() : nullptr;
    if (!prefab)
        return UITextKeys::UI_ERROR_INVALID_ITEM_DATA;
    // This has to come before the distance test: a comparison with NaN is false, so a NaN position
    // would not count as too far.
    if (!Math::IsFinite(position) || !Math::IsFinite(rotation))
        return UITextKeys::UI_ERROR_INVALID_DATA;
    if (Math::Distance(builder.Owner().Position(), position) > prefab->buildDistance + Interaction::DISTANCE_TOLERANCE)
        return UITextKeys::UI_ERROR_CHARACTER_IS_TOO_FAR;
    if (NoConstructionArea::AnyContains(position))
        return UITextKeys::UI_ERROR_NOT_ALLOWED;

    BuildingSaveData record = RecordOfNewBuilding(*prefab, builder);
    record.SetPosition(position);
    record.SetRotation(rotation);
    // Zero means no parent. Any other id must belong to a living building of the same creator. The
    // request names it by object id, but the record keeps its building id.
    if (parentObjectId != 0) {
        const auto* parent = builder.FindSpawned<BuildingEntity>(parentObjectId);
        if (!parent || parent->IsDead() || !parent->IsCreator(&builder))
            return UITextKeys::UI_ERROR_NOT_ALLOWED;
        record.SetParentId(parent->Id());
    }
    // The item is taken only after the building exists, so a failed creation costs the player
    // nothing.
    if (!CurrentGameManager()->CreateBuildingEntity(record, false))
        return UITextKeys::UI_ERROR_INVALID_ITEM_DATA;
    DecreaseItemsByIndex(builder, itemIndex, 1);
    FillEmptySlots(builder);
    return UITextKeys::NONE;
}

void PlayerCharacterBuildingComponent::ServerDestroyBuilding(uint32_t objectId) {
    if (BuildingEntity* building = FindOwn(objectId))
        building->Destroy();
}

void PlayerCharacterBuildingComponent::ServerOpenStorage(uint32_t objectId, const std::string& password) {
    // The storages themselves refuse whoever may not use this one.
    if (const auto* storage = FindUnlocked<StorageEntity>(objectId, password))
        GameInstance::ServerStorageHandlers->OpenStorage(ConnectionId(), Entity(), storage->GetStorageId());
}

void PlayerCharacterBuildingComponent::ServerOpenDoor(uint32_t objectId, const std::string& password) {
    if (auto* door = FindUnlocked<DoorEntity>(objectId, password))
        door->SetIsOpen(true);
}

// FindUsable is enough here, so closing needs neither the password nor ownership.
void PlayerCharacterBuildingComponent::ServerCloseDoor(uint32_t objectId) {
    if (auto* door = FindUsable<DoorEntity>(objectId))
        door->SetIsOpen(false);
}

// A fire without enough fuel stays out, because TurnOn checks that itself.
void PlayerCharacterBuildingComponent::ServerTurnOnCampFire(uint32_t objectId) {
    if (auto* campFire = FindUsable<CampFireEntity>(objectId))
        campFire->TurnOn();
}

void PlayerCharacterBuildingComponent::ServerTurnOffCampFire(uint32_t objectId) {
    if (auto* campFire = FindUsable<CampFireEntity>(objectId))
        campFire->TurnOff();
}

void PlayerCharacterBuildingComponent::ServerCraftItemByWorkbench(uint32_t objectId, int32_t dataId) {
    if (const auto* workbench = FindUsable<WorkbenchEntity>(objectId))
        workbench->CraftItem(*Entity(), dataId);
}

void PlayerCharacterBuildingComponent::ServerSetBuildingPassword(uint32_t objectId, const std::string& password) {
    // The attempt is taken last, so a request for a foreign or unlockable building uses none up.
    // It is needed because Protect hashes as slowly as a comparison. An empty password is stored
    // as empty, which removes the old one.
    if (BuildingEntity* building = FindOwn(objectId); building && building->Lockable() && TakePasswordAttempt())
        building->SetLockPassword(LockPasswords::Protect(password));
}

// Only the creator gets past FindOwn, and the stored password is not touched here.
void PlayerCharacterBuildingComponent::SetLocked(uint32_t objectId, bool isLocked) {
    if (BuildingEntity* building = FindOwn(objectId); building && building->Lockable())
        building->SetIsLocked(isLocked);
}

} // namespace Orvane
