/*
 * Decides whether a character may use a skill, and pays for and runs each trigger of it. CanUse
 * only asks: it compares level, equipment, costs, cooldown and target, and takes nothing.
 * ApplySkill checks items and ammunition again, because they may have changed since, and spends
 * them on the server before the skill's own effect runs. Both paths pick among alternative items
 * and ammunition through ChooseItems and ChooseAmmos, so the check and the payment follow the same
 * rule. HP, MP and stamina are compared here but not deducted.
 */
#include "gamedata/skills/BaseSkill.h"

#include "combat/hits/IHitRegistrationManager.h"
#include "entities/IVehicleEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "entities/characters/HoldingsWait.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/Refusal.h"
#include "gamedata/items/ItemExtensions.h"
#include "network/BaseGameNetworkManager.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {

bool BaseSkill::CanUse(BaseCharacterEntity* character, int level, bool isLeftHand, uint32_t targetObjectId,
                       UITextKeys& gameMessage, bool isItem) const {
    using enum UITextKeys;
    // Cleared first, so that a message from an earlier check cannot remain. Some refusals give no
    // reason and leave it at NONE: a missing character, or a player's use of a passive skill.
    gameMessage = NONE;
    if (!character)
        return false;
    if (level < 1)
        return Refuse(gameMessage, UI_ERROR_SKILL_LEVEL_IS_ZERO);
    // Equipment, items and ammunition are asked of players only; other characters go straight on
    // to the costs below.
    if (auto* player = Cast<BasePlayerCharacterEntity>(character);
        player && !CanPlayerUse(*player, isLeftHand, gameMessage, isItem))
        return false;

    // A cost equal to what is left is allowed: with 30 HP a cost of 30 passes and 31 is refused.
    if (character->CurrentHp() < GetTotalConsumeHp(level, *character))
        return Refuse(gameMessage, UI_ERROR_NOT_ENOUGH_HP);
    if (character->CurrentMp() < GetTotalConsumeMp(level, *character))
        return Refuse(gameMessage, UI_ERROR_NOT_ENOUGH_MP);
    if (character->CurrentStamina() < GetTotalConsumeStamina(level, *character))
        return Refuse(gameMessage, UI_ERROR_NOT_ENOUGH_STAMINA);
    if (!isItem && IndexOfSkillUsage(*character, DataId(), SkillUsageType::Skill) >= 0)
        return Refuse(gameMessage, UI_ERROR_SKILL_IS_COOLING_DOWN);

    if (!RequiredTarget())
        return true;
    // The id is resolved only for skills that need a target, so for the others any value of it is
    // ignored.
    BaseCharacterEntity* target = character->FindSpawned<BaseCharacterEntity>(targetObjectId);
    if (!target)
        return Refuse(gameMessage, UI_ERROR_NO_SKILL_TARGET);
    if (!character->IsGameEntityInDistance(*target, GetCastDistance(*character, level, isLeftHand), true))
        return Refuse(gameMessage, UI_ERROR_CHARACTER_IS_TOO_FAR);
    return true;
}

bool BaseSkill::CanPlayerUse(BasePlayerCharacterEntity& player, bool isLeftHand, UITextKeys& gameMessage,
                             bool isItem) const {
    if (!isItem && !IsAvailable(player))
        return Refuse(gameMessage, UITextKeys::UI_ERROR_SKILL_IS_NOT_LEARNED);
    // A crafting skill answers to its recipe instead of the equipment rules, but still has to pass
    // the item and ammunition checks below.
    if (IsCraftItem()) {
        if (!GetItemCraft().CanCraft(player, gameMessage))
            return false;
    } else if (!IsActive()) {
        return false;
    } else if (const UITextKeys refusal = CheckEquipment(player); refusal != UITextKeys::NONE) {
        return Refuse(gameMessage, refusal);
    }
    if (!HasEnoughItems(player))
        return Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS);
    if (!HasEnoughAmmos(player, isLeftHand))
        return Refuse(gameMessage, UITextKeys::UI_ERROR_NO_AMMO);
    return true;
}

UITextKeys BaseSkill::CheckEquipment(const BasePlayerCharacterEntity& player) const {
    if (requireShield && !GetLeftHandShieldItem(player.GetEquipWeapons()))
        return UITextKeys::UI_ERROR_CANNOT_USE_SKILL_WITHOUT_SHIELD;
    if (!AllowsWeapons(player))
        return UITextKeys::UI_ERROR_CANNOT_USE_SKILL_BY_CURRENT_WEAPON;

    const OrderedSet<ArmorType*> armors = CacheAvailableArmors();
    // One worn piece of an allowed type is enough; the other pieces may be of any type.
    const auto isAllowedArmor = [&](const CharacterItemPtr& worn) {
        return NotEmptySlot(worn) && worn->GetArmorItem() && armors.contains(worn->GetArmorItem()->GetArmorType());
    };
    if (!armors.empty() && std::ranges::none_of(player.EquipItems(), isAllowedArmor))
        return UITextKeys::UI_ERROR_CANNOT_USE_SKILL_BY_CURRENT_ARMOR;

    const OrderedSet<VehicleType*> vehicles = CacheAvailableVehicles();
    const IVehicleEntity* vehicle = player.PassengingVehicleEntity();
    const bool isDriving = IsDriver(vehicle, player.PassengingVehicleSeatIndex());
    // Only the driver satisfies a vehicle requirement, so a passenger in the right vehicle is
    // refused. Testing isDriving first also keeps the vehicle from being read when the character
    // drives none.
    if (!vehicles.empty() && !(isDriving && vehicles.contains(vehicle->GetVehicleType())))
        return UITextKeys::UI_ERROR_CANNOT_USE_SKILL_BY_CURRENT_VEHICLE;
    return UITextKeys::NONE;
}

bool BaseSkill::AllowsWeapons(const ICharacterData& character) const {
    const OrderedSet<WeaponType*> types = CacheAvailableWeapons();
    const auto allows = [&](const IWeaponItem* weapon) { return weapon && types.contains(weapon->GetWeaponType()); };
    const IWeaponItem* right = GetRightHandWeaponItem(character.GetEquipWeapons());
    const IWeaponItem* left = GetLeftHandWeaponItem(character.GetEquipWeapons());
    if (types.empty() || allows(right) || allows(left))
        return true;
    // The default weapon counts only when neither hand holds a weapon. A sword in one hand
    // therefore does not let a skill for the default weapon's type through.
    return !right && !left && allows(GameInstance::Singleton()->DefaultWeaponItem());
}

// Goes by the order of the list, not by what the user has most of. If it asks for 3 of A or 1 of
// B, a bag with 2 A and 5 B yields B, and one with 3 A and 5 B yields A. Entries without an item
// are skipped, so a list of nothing but such entries counts as short, unlike an empty list.
std::optional<ItemAmount> BaseSkill::ChooseItems(const ICharacterData& character) const {
    for (const ItemAmount& entry : requireItems) {
        if (entry.item && CountNonEquipItems(character, entry.item->DataId()) >= entry.amount)
            return entry;
    }
    return requireItems.empty() ? std::optional(ItemAmount()) : std::nullopt;
}

std::optional<AmmoTypeAmount> BaseSkill::ChooseAmmos(const BaseCharacterEntity& character) const {
    for (const AmmoTypeAmount& entry : requireAmmos) {
        // Counting takes the items being stored into account, and DecreaseAmmos passes the same
        // ones when it spends. The two must agree, or a choice could pass here and fail there.
        if (entry.ammoType && CountAmmos(character, entry.ammoType, character.ItemsBeingStored()) >= entry.amount)
            return entry;
    }
    return requireAmmos.empty() ? std::optional(AmmoTypeAmount()) : std::nullopt;
}

bool BaseSkill::HasEnoughAmmos(BaseCharacterEntity& character, bool isLeftHand) const {
    if (requireAmmoType == RequireAmmoType::BasedOnWeapon)
        return character.ValidateAmmo(GetAvailableWeapon(character, isLeftHand), requireAmmoAmount, false);
    // With no ammunition required this is true at once; ChooseAmmos is asked only when the skill
    // names its own.
    return requireAmmoType != RequireAmmoType::BasedOnSkill || ChooseAmmos(character);
}

bool BaseSkill::DecreaseItems(BaseCharacterEntity& character) const {
    const std::optional<ItemAmount> chosen = ChooseItems(character);
    // An empty optional means that every alternative is short, and gives false. A choice without
    // an item or with an amount of 0 costs nothing, and gives true.
    if (!chosen || !chosen->item || chosen->amount <= 0)
        return chosen.has_value();
    const bool isTaken = Orvane::DecreaseItems(character, chosen->item->DataId(), chosen->amount);
    FillEmptySlots(character);
    return isTaken;
}

bool BaseSkill::DecreaseAmmos(BaseCharacterEntity& character, bool isLeftHand,
                              DamageAmounts& increaseDamageAmounts) const {
    if (requireAmmoType == RequireAmmoType::None)
        return true;
    if (requireAmmoType == RequireAmmoType::BasedOnWeapon) {
        // Here the rounds come from the weapon, and requireAmmos plays no part. In both branches
        // the damage of the spent ammunition is handed back through increaseDamageAmounts.
        const CharacterItemPtr weapon = GetAvailableWeapon(character, isLeftHand);
        return character.DecreaseAmmos(weapon, isLeftHand, requireAmmoAmount, increaseDamageAmounts, false);
    }
    const std::optional<AmmoTypeAmount> chosen = ChooseAmmos(character);
    if (!chosen || !chosen->ammoType || chosen->amount <= 0)
        return chosen.has_value();
    const bool isTaken = Orvane::DecreaseAmmos(character, chosen->ammoType, chosen->amount, increaseDamageAmounts,
                                               nullptr, character.ItemsBeingStored());
    FillEmptySlots(character);
    return isTaken;
}

SceneObject* BaseSkill::GetApplyTransform(BaseCharacterEntity& skillUser, bool isLeftHand) const {
    return skillUser.MovementTransform();
}

bool BaseSkill::ApplySkill(BaseCharacterEntity& skillUser, DamageLaunch& use) {
    use.skill = this;
    // Payment is for players on the server. Clients and other characters go straight to
    // ApplySkillImplement.
    if (skillUser.IsServer() && Cast<BasePlayerCharacterEntity>(&skillUser)) {
        // The user's bag may have begun to be stored during the cast: what the store takes is not spent here too.
        if (TakesItems() && HoldingsWait(skillUser))
            return false;
        // Both are checked before either is taken; otherwise a player without ammunition would
        // lose the items for a skill that does not run.
        if (!HasEnoughItems(skillUser) || !HasEnoughAmmos(skillUser, use.isLeftHand))
            return false;
        DamageAmounts ammoDamage;
        if (!DecreaseItems(skillUser) || !DecreaseAmmos(skillUser, use.isLeftHand, ammoDamage))
            return false;
        // The damage goes to two places: `use`, which ApplySkillImplement reads next, and the
        // damage prepared for this shot in the hit registration. Leaving one out would make them
        // differ.
        GameDataHelpers::CombineDamages(use.damageAmounts, ammoDamage);
        IHitRegistrationManager& hits = *BaseGameNetworkManager::Singleton()->HitRegistrationManager();
        hits.IncreasePreparedDamageAmounts(skillUser, use.Shot(), ammoDamage);
    }
    ApplySkillImplement(skillUser, use);
    return true;
}

} // namespace Orvane
