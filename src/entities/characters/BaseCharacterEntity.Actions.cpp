/*
 * Gates what a character does and hands accepted actions to its attack, charge, reload and skill
 * components. Attack, StartCharge, Reload and the two skill calls go ahead only on the owning
 * client or where the server owns the entity, and each needs a yes from a Validate method before
 * it touches its component. Attacks, charges and skills also share _lastActionTime, which spaces
 * them by ACTION_DELAY; Reload does not use it. The later methods supply the data of an action:
 * ammo, animation, timing, crosshair, reach and damage.
 */
#include "entities/characters/BaseCharacterEntity.h"
#include "engine/audio/AudioSource.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/BaseCharacterModel.h"
#include "network/actions/ClientGenericActions.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {
namespace {

// Follows weapon, item and type, and gives null where a link is missing, so an empty hand is fine
// here. A non-null answer proves that the weapon and its item exist, which ValidateAmmo and
// DecreaseAmmos rely on when they call HasMagazine.
const AmmoType* AmmoTypeOf(const CharacterItemPtr& weapon) {
    const IWeaponItem* item = weapon ? weapon->GetWeaponItem() : nullptr;
    const WeaponType* type = item ? item->GetWeaponType() : nullptr;
    return type ? type->requireAmmoType : nullptr;
}

bool HasMagazine(const CharacterItem& weapon) {
    return weapon.GetWeaponItem()->AmmoCapacity() > 0;
}

bool FiresOnRelease(const CharacterItem& weapon) {
    return weapon.GetWeaponItem()->GetFireType() == FireType::FireOnRelease;
}

CharacterActionData WeaponAction(const ICharacterData& character, bool isLeftHand, AnimActionType rightHandType,
                                 AnimActionType leftHandType) {
    CharacterItemPtr weapon = GetAvailableWeapon(character, isLeftHand);
    const WeaponType* type = weapon->GetWeaponItem()->GetWeaponType();
    return {isLeftHand, isLeftHand ? leftHandType : rightHandType, type ? type->DataId() : 0, std::move(weapon)};
}

} // namespace

bool BaseCharacterEntity::CanDoActions() const {
    return !IsDead() && !IsAttacking() && !IsUsingSkill() && !IsReloading() && !IsPlayingActionAnimation();
}

bool BaseCharacterEntity::CanAttack() const {
    return !IsWeaponsSheathed() && CanDoActions() && !_cache.DisallowAttack() &&
           (!PassengingVehicleEntity() || PassengingVehicleSeat().canAttack);
}

bool BaseCharacterEntity::CanUseSkill() const {
    return !IsWeaponsSheathed() && CanDoActions() && !_cache.DisallowUseSkill() &&
           (!PassengingVehicleEntity() || PassengingVehicleSeat().canUseSkill);
}

UITextKeys BaseCharacterEntity::HoldingsRefusal() const {
    return UITextKeys::NONE;
}

bool BaseCharacterEntity::IsItemBeingStored(const std::string& itemId) const {
    return false;
}

// Asks less than CanUseSkill: weapons may be sheathed and another action may be under way.
// ValidateUseSkillItem goes by this check.
bool BaseCharacterEntity::CanUseItem() const {
    return !IsDead() && !_cache.DisallowUseItem();
}

bool BaseCharacterEntity::Attack(bool& isLeftHand) {
    const CharacterItemPtr weapon = IsOwnerClientOrOwnedByServer() ? ValidateAttack(isLeftHand) : nullptr;
    if (!weapon)
        return false;
    // The charge has to be judged before StopCharge ends it. A weapon that fires on release and is
    // let go too early loses its charge without attacking, yet the attempt has already restarted
    // the action delay in ValidateAttack.
    const bool isReleasedTooEarly = FiresOnRelease(*weapon) && !WillDoActionWhenStopCharging();
    StopCharge();
    if (isReleasedTooEarly)
        return false;
    _attackComponent->Attack(isLeftHand);
    return true;
}

bool BaseCharacterEntity::StartCharge(bool& isLeftHand) {
    // Uses the same check as Attack, so starting a charge needs ammo and spends the action delay;
    // the release is accepted only once ACTION_DELAY has passed again.
    const CharacterItemPtr weapon = IsOwnerClientOrOwnedByServer() ? ValidateAttack(isLeftHand) : nullptr;
    if (!weapon || !FiresOnRelease(*weapon))
        return false;
    _chargeComponent->StartCharge(isLeftHand);
    return true;
}

bool BaseCharacterEntity::StopCharge() {
    if (!IsOwnerClientOrOwnedByServer() || !IsCharging())
        return false;
    _chargeComponent->StopCharge();
    return true;
}

bool BaseCharacterEntity::Reload(bool isLeftHand) {
    if (!IsOwnerClientOrOwnedByServer() || !ValidateReload(isLeftHand))
        return false;
    _reloadComponent->Reload(isLeftHand);
    return true;
}

bool BaseCharacterEntity::UseSkill(int32_t dataId, bool isLeftHand, uint32_t targetObjectId,
                                   const AimPosition& aimPosition) {
    if (!IsOwnerClientOrOwnedByServer() || !ValidateUseSkill(dataId, isLeftHand, targetObjectId))
        return false;
    // A skill replaces a running charge. The result is ignored, since having no charge to stop is
    // no failure.
    StopCharge();
    _useSkillComponent->UseSkill(dataId, isLeftHand, targetObjectId, aimPosition);
    return true;
}

bool BaseCharacterEntity::UseSkillItem(int itemIndex, bool isLeftHand, uint32_t targetObjectId,
                                       const AimPosition& aimPosition) {
    if (!IsOwnerClientOrOwnedByServer() || !ValidateUseSkillItem(itemIndex, isLeftHand, targetObjectId))
        return false;
    StopCharge();
    _useSkillComponent->UseSkillItem(itemIndex, isLeftHand, targetObjectId, aimPosition);
    return true;
}

void BaseCharacterEntity::CancelActions() {
    _attackComponent->CancelAttack();
    _useSkillComponent->CancelSkill();
    _reloadComponent->CancelReload();
}

void BaseCharacterEntity::ClearActionStates() {
    _attackComponent->ClearAttackStates();
    _useSkillComponent->ClearUseSkillStates();
    _reloadComponent->ClearReloadStates();
    _chargeComponent->ClearChargeStates();
}

bool BaseCharacterEntity::CanDoNextAction() const {
    return Time::UnscaledNow() - _lastActionTime >= ACTION_DELAY;
}

bool BaseCharacterEntity::UpdateLastActionTime() {
    if (!CanDoNextAction())
        return false;
    _lastActionTime = Time::UnscaledNow();
    return true;
}

bool BaseCharacterEntity::IsRestrictedBy(const ActionRestriction& restriction) const {
    return (restriction.restrictedWhileAirborne && !Has(GetMovementState(), MovementState::IsGrounded)) ||
           (restriction.restrictedWhileCrouching && GetExtraMovementState() == ExtraMovementState::IsCrouching) ||
           (restriction.restrictedWhileCrawling && GetExtraMovementState() == ExtraMovementState::IsCrawling);
}

CharacterItemPtr BaseCharacterEntity::ValidateAttack(bool& isLeftHand) {
    // CanAttack comes first so that a refusal there leaves the delay alone. Past this line the
    // attempt counts, even if ammo or a restriction stops it, which also limits how often the
    // empty click can sound.
    if (!CanAttack() || !UpdateLastActionTime())
        return nullptr;
    const CharacterItemPtr weapon = GetAvailableWeapon(*this, isLeftHand);
    const IWeaponItem& item = *weapon->GetWeaponItem();
    // Ammo is tested before the restriction: without ammo the message and the click come even in a
    // posture that forbids the attack, while a restricted character with ammo is refused silently.
    if (ValidateAmmo(weapon, 1))
        return IsRestrictedBy(item.AttackRestriction()) ? nullptr : weapon;

    if (IsOwnerClient())
        ClientGenericActions::ClientReceiveGameMessage(UITextKeys::UI_ERROR_NO_AMMO);
    Engine::AudioSource* source = CharacterModel() ? CharacterModel()->GenericAudioSource() : nullptr;
    if (const AudioClipWithVolumeSettings* click = source ? item.EmptyClip() : nullptr)
        source->PlayOneShot(click->audioClip, click->GetRandomedVolume());
    return nullptr;
}

// Only a null skill is explained to the owner, with the message from the validator. A skill
// refused for the character's posture gives false and no message.
bool BaseCharacterEntity::AcceptSkill(const BaseSkill* skill, UITextKeys gameMessage) const {
    if (!skill && IsOwnerClient())
        ClientGenericActions::ClientReceiveGameMessage(gameMessage);
    return skill && !IsRestrictedBy(skill->useSkillRestriction);
}

bool BaseCharacterEntity::ValidateUseSkill(int32_t dataId, bool isLeftHand, uint32_t targetObjectId) {
    if (!CanUseSkill() || !UpdateLastActionTime())
        return false;
    UITextKeys gameMessage{};
    const std::optional<UsableSkill> usable =
        ValidateSkillToUse(*this, dataId, isLeftHand, targetObjectId, gameMessage);
    return AcceptSkill(usable ? usable->skill : nullptr, gameMessage);
}

bool BaseCharacterEntity::ValidateUseSkillItem(int itemIndex, bool isLeftHand, uint32_t targetObjectId) {
    if (!CanUseItem() || !UpdateLastActionTime())
        return false;
    UITextKeys gameMessage{};
    const std::optional<UsableSkill> usable =
        ValidateSkillItemToUse(*this, itemIndex, isLeftHand, targetObjectId, gameMessage);
    return AcceptSkill(usable ? usable->skill : nullptr, gameMessage);
}

bool BaseCharacterEntity::ValidateReload(bool isLeftHand) const {
    const CharacterItemPtr weapon = GetEquipWeapons()->Hand(isLeftHand);
    // NotEmptySlot has to stand before the calls through weapon, which it guards. A full magazine,
    // no ammo to load or a restricted posture refuses the reload, and none of them is reported.
    return CanDoActions() && NotEmptySlot(weapon) && !weapon->IsAmmoFull() && weapon->HasAmmoToReload(*this) &&
           !IsRestrictedBy(weapon->GetWeaponItem()->ReloadRestriction());
}

// A weapon without an ammo type gets the answer the caller chose. One with a magazine counts only
// what is loaded: with 3 rounds in it, an amount of 3 passes and 4 fails, whatever else is
// carried. Without a magazine, the ammo the character carries is counted.
bool BaseCharacterEntity::ValidateAmmo(const CharacterItemPtr& weapon, int32_t amount,
                                       bool validIfNoRequireAmmoType) const {
    const AmmoType* ammoType = AmmoTypeOf(weapon);
    if (!ammoType)
        return validIfNoRequireAmmoType;
    return (HasMagazine(*weapon) ? weapon->ammo : CountAmmos(*this, ammoType, ItemsBeingStored())) >= amount;
}

bool BaseCharacterEntity::DecreaseAmmos(const CharacterItemPtr& weapon, bool isLeftHand, int32_t amount,
                                        DamageAmounts& increaseDamageAmounts, bool validIfNoRequireAmmoType) {
    // Cleared before the first return, so a caller that reuses the variable doesn't see the
    // bonuses of an earlier shot.
    increaseDamageAmounts.clear();
    const AmmoType* ammoType = AmmoTypeOf(weapon);
    if (!ammoType)
        return validIfNoRequireAmmoType;
    if (!HasMagazine(*weapon)) {
        if (!CharacterDataExtensions::DecreaseAmmos(*this, ammoType, amount, increaseDamageAmounts, nullptr,
                                                    ItemsBeingStored()))
            return false;
        FillEmptySlots(*this);
        return true;
    }
    // The weapon may have left the hand since its action began, and writing it back would duplicate it.
    const EquipWeaponsPtr weapons = GetEquipWeapons();
    const CharacterItemPtr held = weapons->Hand(isLeftHand);
    // Both checks precede the subtraction, so a failure takes nothing: 2 loaded and an amount of 3
    // gives false and leaves 2.
    if (IsDiffer(held, weapon) || held->ammo < amount)
        return false;
    held->ammo -= amount;
    SetEquipWeapons(weapons);
    return true;
}

CharacterActionData BaseCharacterEntity::GetAttackingData(bool isLeftHand) const {
    return WeaponAction(*this, isLeftHand, AnimActionType::AttackRightHand, AnimActionType::AttackLeftHand);
}

CharacterActionData BaseCharacterEntity::GetReloadingData(bool isLeftHand) const {
    return WeaponAction(*this, isLeftHand, AnimActionType::ReloadRightHand, AnimActionType::ReloadLeftHand);
}

CharacterActionData BaseCharacterEntity::GetUsingSkillData(const BaseSkill* skill, bool isLeftHand) const {
    CharacterActionData action = BaseCharacterEntity::GetAttackingData(isLeftHand);
    BaseCharacterModel* shown = CharacterModel();
    // There are three outcomes. A skill with an activate animation, or any skill while there is no
    // model, plays as a skill under its own id. An attack skill without one keeps the weapon's
    // attack animation already in action. The rest, a null skill included, get no animation and id
    // 0.
    if (skill &&
        (!shown || shown->UseSkillActivateAnimationType(*skill) == SkillActivateAnimationType::UseActivateAnimation)) {
        action.animActionType = action.isLeftHand ? AnimActionType::SkillLeftHand : AnimActionType::SkillRightHand;
        action.animationDataId = skill->DataId();
    } else if (!skill || !skill->IsAttack()) {
        action.animActionType = AnimActionType::None;
        action.animationDataId = 0;
    }
    return action;
}

// The id stands for a weapon type in the attack cases and for a skill in the skill cases. The seed
// matters only for attacks.
ActionTiming BaseCharacterEntity::GetRandomAnimationData(AnimActionType animActionType, int32_t skillOrWeaponTypeDataId,
                                                         int32_t randomSeed) const {
    BaseCharacterModel* shown = CharacterModel();
    if (!shown)
        return {};
    switch (animActionType) {
    case AnimActionType::AttackRightHand:
        return shown->GetRandomRightHandAttackAnimation(skillOrWeaponTypeDataId, randomSeed);
    case AnimActionType::AttackLeftHand:
        return shown->GetRandomLeftHandAttackAnimation(skillOrWeaponTypeDataId, randomSeed);
    case AnimActionType::SkillRightHand:
    case AnimActionType::SkillLeftHand:
        return shown->GetSkillActivateAnimation(skillOrWeaponTypeDataId);
    default:
        return {};
    }
}

ActionTiming BaseCharacterEntity::GetAnimationData(AnimActionType animActionType, int32_t skillOrWeaponTypeDataId,
                                                   int animationIndex) const {
    BaseCharacterModel* shown = CharacterModel();
    if (!shown || animActionType == AnimActionType::None || animActionType == AnimActionType::Generic)
        return {};
    return shown->GetActionTiming(animActionType, skillOrWeaponTypeDataId, animationIndex);
}

CrosshairSetting BaseCharacterEntity::GetCrosshairSetting() const {
    const EquipWeaponsPtr& weapons = FindEquipWeapons();
    const IWeaponItem* right = GetRightHandWeaponItem(weapons);
    const IWeaponItem* left = GetLeftHandWeaponItem(weapons);
    if (!right || !left)
        return (right ? right : left ? left : CurrentGameInstance()->DefaultWeaponItem())->GetCrosshairSetting();

    CrosshairSetting both{.hidden = right->GetCrosshairSetting().hidden || left->GetCrosshairSetting().hidden};
    // Averages the spread values of both hands through pointers to members: a minSpread of 10 on
    // the right and 20 on the left gives 15. A numeric setting that is not in this list keeps its
    // default when two weapons are held.
    for (const auto setting :
         {&CrosshairSetting::expandPerFrameWhileMoving, &CrosshairSetting::expandPerFrameWhileAttacking,
          &CrosshairSetting::shrinkPerFrame, &CrosshairSetting::minSpread, &CrosshairSetting::maxSpread})
        both.*setting = (right->GetCrosshairSetting().*setting + left->GetCrosshairSetting().*setting) / 2;
    return both;
}

const DamageInfo& BaseCharacterEntity::DamageInfoOfEitherHand(bool isLeftHand) const {
    const EquipWeaponsPtr& weapons = FindEquipWeapons();
    const IWeaponItem* right = GetRightHandWeaponItem(weapons);
    const IWeaponItem* left = GetLeftHandWeaponItem(weapons);
    // Takes the left weapon if it is asked for or is the only one, otherwise the right one, which
    // is null when both hands are empty.
    return GetWeaponDamageInfo(*this, left && (isLeftHand || !right) ? left : right);
}

float BaseCharacterEntity::GetAttackDistance(bool isLeftHand) const {
    return DamageInfoOfEitherHand(isLeftHand).GetDistance();
}

float BaseCharacterEntity::GetAttackFov(bool isLeftHand) const {
    return DamageInfoOfEitherHand(isLeftHand).GetFov();
}

float BaseCharacterEntity::GetAttackSpeed() const {
    constexpr float SLOWEST = 0.1f;
    // The floor keeps zero and negative speeds from reaching the callers: a cached 0 comes out as
    // 0.1.
    return std::max(_cache.AtkSpeed(), SLOWEST);
}

float BaseCharacterEntity::GetAnimSpeedRate(AnimActionType animActionType) const {
    const bool isAttack =
        animActionType == AnimActionType::AttackRightHand || animActionType == AnimActionType::AttackLeftHand;
    return isAttack ? GetAttackSpeed() : 1;
}

DamageAmounts BaseCharacterEntity::GetWeaponDamagesWithBuffs(const CharacterItemPtr& weapon) const {
    DamageAmounts damages;
    GameDataHelpers::CombineDamages(damages, GetWeaponDamages(*this, weapon));
    GameDataHelpers::CombineDamages(damages, _cache.IncreaseDamages());
    return damages;
}

} // namespace Orvane
