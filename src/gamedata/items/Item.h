#pragma once

#include "gamedata/equipment/EquipmentBonus.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/items/BaseItem.h"

namespace Orvane {

/// An item of any kind, chosen by `itemType`, with the settings of them all. It also has four kinds of its own, which
/// raise or reset attributes and skills.
class Item : public BaseItem,
             public EquipmentSettings,
             public WeaponSettings,
             public IAmmoItem,
             public IArmorItem,
             public IShieldItem,
             public IWeaponItem,
             public IPotionItem,
             public IBuildingItem,
             public IPetItem,
             public IMountItem,
             public ISkillItem,
             public ISocketEnhancerItem {
public:
    /// The kinds that it can be.
    enum class LegacyItemType : uint8_t {
        Junk,
        Armor,
        Weapon,
        Shield,
        Potion,
        Ammo,
        Building,
        Pet,
        SocketEnhancer,
        Mount,
        AttributeIncrease,
        AttributeReset,
        Skill,
        SkillLearn,
        SkillReset,
    };

    LegacyItemType itemType = LegacyItemType::Junk;
    float useItemCooldown = 0;
    std::string autoUseKey;
    ArmorType* armorType = nullptr;
    ArmorIncremental armorAmount;
    Buff buff;
    AmmoType* ammoType = nullptr;
    BuildingEntity* buildingEntity = nullptr;
    BaseMonsterCharacterEntity* petEntity = nullptr;
    VehicleEntity* mountEntity = nullptr;
    EquipmentBonus socketEnhanceEffect;
    AttributeAmount attributeAmount;
    /// What a skill item casts, or a skill book teaches.
    SkillLevel skillLevel;

    Item();

    static void Describe(TypeBuilder<Item>& type);

    /// Turns a new item into the weapon of an empty hand.
    Item* GenerateDefaultItem(WeaponType* type);

    ItemType GetItemType() const override;
    std::string TypeTitle() const override;

    const EquipmentSettings& Equipment() const override { return *this; }
    const WeaponSettings& Weapon() const override { return *this; }
    /// The game's default type, when it names none.
    ArmorType* GetArmorType() const override;
    WeaponType* GetWeaponType() const override;
    const ArmorIncremental& GetArmorAmount() const override { return armorAmount; }
    const std::vector<EquipmentModel>& SheathModels() const override { return sheathModels; }
    const std::vector<DamageIncremental>& IncreaseDamages() const override { return increaseDamages; }
    AmmoType* GetAmmoType() const override { return ammoType; }
    const Buff& GetBuff() const override { return buff; }
    const std::string& AutoUseKey() const override { return autoUseKey; }
    BuildingEntity* GetBuildingEntity() const override { return buildingEntity; }
    BaseMonsterCharacterEntity* PetEntity() const override { return petEntity; }
    VehicleEntity* MountEntity() const override { return mountEntity; }
    BaseSkill* UsingSkill() const override { return skillLevel.skill; }
    int32_t UsingSkillLevel() const override { return skillLevel.level; }
    const EquipmentBonus& SocketEnhanceEffect() const override { return socketEnhanceEffect; }

    float UseItemCooldown() const override { return useItemCooldown; }
    void UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) override;
    bool HasCustomAimControls() const override;
    AimPosition UpdateAimControls(Vector2 aimAxes, int level) override;
    void FinishAimControls(bool isCancel) override;
    bool IsChanneledAbility() const override;

    bool Validate() override;
    void PrepareRelatesData() override;

private:
    void UseOnProgress(BasePlayerCharacterEntity& player, int itemIndex) const;
    /// The skill, if this is an item that casts one.
    BaseSkill* AimedSkill() const { return itemType == LegacyItemType::Skill ? skillLevel.skill : nullptr; }
};

} // namespace Orvane
