/*
 * Implements one item class that behaves as whichever kind `itemType` selects. GetItemType
 * translates that wider list of kinds into the common ItemType, on which ItemAs and the kind
 * checks rely, while use and aiming branch on `itemType` itself because several of its kinds look
 * like potions from outside. Using an item goes to ItemUse for potions, pets and mounts, and to
 * UseOnProgress for the kinds that change attributes or skills. Validation and preparation cover
 * the settings of all kinds, whichever one is selected.
 */
#include "gamedata/items/Item.h"

#include "core/localization/LanguageManager.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameDataConst.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Attribute.h"
#include "gamedata/equipment/ArmorType.h"
#include "gamedata/items/AmmoType.h"
#include "gamedata/items/ItemUse.h"
#include "gamedata/skills/BaseSkill.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/buildings/BuildingEntity.h"
#include "world/features/VehicleEntity.h"

namespace Orvane {

Item::Item() {
    // The whole setting is assigned, so members not named here take their defaults.
    crosshairSetting = {.expandPerFrameWhileMoving = 3,
                        .expandPerFrameWhileAttacking = 5,
                        .shrinkPerFrame = 8,
                        .minSpread = 10,
                        .maxSpread = 50};
}

void Item::Describe(TypeBuilder<Item>& type) {
    type.Base<BaseItem>();
    type.Field("itemType", &Item::itemType);
    type.Field("useItemCooldown", &Item::useItemCooldown);
    type.Field("autoUseKey", &Item::autoUseKey);
    type.Field("armorType", &Item::armorType);
    type.Field("armorAmount", &Item::armorAmount);
    type.Field("buff", &Item::buff);
    type.Field("ammoType", &Item::ammoType);
    type.Field("buildingEntity", &Item::buildingEntity);
    type.Field("petEntity", &Item::petEntity);
    type.Field("mountEntity", &Item::mountEntity);
    type.Field("socketEnhanceEffect", &Item::socketEnhanceEffect);
    type.Field("attributeAmount", &Item::attributeAmount);
    type.Field("skillLevel", &Item::skillLevel);
    DescribeEquipment(type);
    DescribeWeapon(type);
}

Item* Item::GenerateDefaultItem(WeaponType* type) {
    SetAssetName(GameDataConst::DEFAULT_WEAPON_ID);
    defaultTitle = GameDataConst::DEFAULT_WEAPON_TITLE;
    itemType = LegacyItemType::Weapon;
    weaponType = type;
    harvestDamageAmount = {.baseAmount = {1, 1}};
    // Copies the harvest amount set just above, so the order of these two lines matters.
    damageAmount = {.amount = harvestDamageAmount};
    return this;
}

ItemType Item::GetItemType() const {
    using enum LegacyItemType;
    switch (itemType) {
    // These four must not reach the cast below: AttributeIncrease is 10 in this enum, and 10 in
    // ItemType is Skill. As potions they also count as usable.
    case AttributeIncrease:
    case AttributeReset:
    case SkillLearn:
    case SkillReset:
        return ItemType::Potion;
    case Skill:
        return ItemType::Skill;
    default:
        // The cast works by number, so both enums must list the kinds from Junk to Mount in the
        // same order. Values past SkillReset, such as 15, end up as Junk.
        static_assert(static_cast<ItemType>(Mount) == ItemType::Mount, "The kinds up to Mount are numbered alike");
        return itemType <= Mount ? static_cast<ItemType>(itemType) : ItemType::Junk;
    }
}

std::string Item::TypeTitle() const {
    // GetItemType reports an out-of-range kind as Junk, so without this test it would be titled as
    // junk.
    return itemType > LegacyItemType::SkillReset ? LanguageManager::GetUnknowTitle() : BaseItem::TypeTitle();
}

ArmorType* Item::GetArmorType() const {
    const GameInstance* game = GameInstance::Singleton();
    // Before a GameInstance exists there is no default to fall back on, and the result may be
    // null.
    return armorType || !game ? armorType : game->DefaultArmorType();
}

WeaponType* Item::GetWeaponType() const {
    const GameInstance* game = GameInstance::Singleton();
    return weaponType || !game ? weaponType : game->DefaultWeaponType();
}

void Item::UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) {
    if (itemType == LegacyItemType::Potion)
        ItemUse::DrinkPotion(character, itemIndex, *characterItem);
    else if (itemType == LegacyItemType::Pet)
        ItemUse::SummonPet(character, itemIndex, *characterItem);
    else if (itemType == LegacyItemType::Mount)
        ItemUse::CallMount(character, *characterItem, mountEntity);
    else if (auto* player = Cast<BasePlayerCharacterEntity>(&character); player && player->CanUseItem())
        UseOnProgress(*player, itemIndex);
}

void Item::UseOnProgress(BasePlayerCharacterEntity& player, int itemIndex) const {
    UITextKeys refusal = UITextKeys::NONE;
    if (itemType == LegacyItemType::AttributeIncrease && attributeAmount.attribute)
        AddAttribute(player, refusal, attributeAmount.attribute->DataId(), Math::ToInt(attributeAmount.amount),
                     itemIndex);
    else if (itemType == LegacyItemType::SkillLearn && skillLevel.skill)
        AddSkill(player, refusal, skillLevel.skill->DataId(), skillLevel.level, itemIndex);
    else if (itemType == LegacyItemType::AttributeReset)
        ResetAttributes(player, itemIndex);
    else if (itemType == LegacyItemType::SkillReset)
        ResetSkills(player, itemIndex);
    // Sent in every case: it stays NONE when no branch applies, for example when the attribute or
    // skill is not set, and the resets have no refusal to report.
    player.SendGameMessage(refusal);
}

bool Item::HasCustomAimControls() const {
    return itemType == LegacyItemType::Building || (AimedSkill() && AimedSkill()->HasCustomAimControls());
}

AimPosition Item::UpdateAimControls(Vector2 aimAxes, int level) {
    if (itemType == LegacyItemType::Building)
        return ItemUse::UpdateBuildAim(aimAxes, buildingEntity);
    // The skill is aimed at the level set on this item, not at the `level` passed in.
    return AimedSkill() ? AimedSkill()->UpdateAimControls(aimAxes, skillLevel.level) : AimPosition();
}

void Item::FinishAimControls(bool isCancel) {
    if (itemType == LegacyItemType::Building)
        ItemUse::FinishBuildAim(isCancel);
    else if (AimedSkill())
        AimedSkill()->FinishAimControls(isCancel);
}

bool Item::IsChanneledAbility() const {
    return AimedSkill() && AimedSkill()->IsChanneledAbility();
}

bool Item::Validate() {
    bool changed = MigrateSounds();
    changed |= MigrateSkillLevels();
    // The base check stands first because `||` would skip it whenever a migration had already
    // changed something.
    return BaseItem::Validate() || changed;
}

void Item::PrepareRelatesData() {
    BaseItem::PrepareRelatesData();
    // Runs for every kind, so entities and types left over from settings of another kind are
    // handed over too.
    GameInstance::AddBuildingEntities(buildingEntity);
    GameInstance::AddCharacterEntities(petEntity);
    GameInstance::AddVehicleEntities(mountEntity);
    RegisterEquipmentData();
    RegisterWeaponData();
    GameInstance::AddSkills(skillLevel);
    GameInstance::AddArmorTypes(armorType);
    GameInstance::AddAmmoTypes(ammoType);
    buff.PrepareRelatesData();
    socketEnhanceEffect.PrepareRelatesData();
}

} // namespace Orvane
