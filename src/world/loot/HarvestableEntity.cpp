/*
 * Turns hits on a resource into items, experience and lost hit points, and takes the object away
 * and back once it is used up. A hit first passes through ApplyReceiveDamage, which works out the
 * harvest, hands it over and then lowers the hit points. ReceivedDamage follows with the outcome
 * and starts the removal if nothing is left. The spawn origin decides the way back, so
 * SetSpawnArea has to run before OnSetup, which otherwise records the object's own position. Setup
 * on the server also clears the destroyed flag that keeps removal to one run per life.
 */
#include "world/loot/HarvestableEntity.h"

#include "combat/rules/BaseGameplayRule.h"
#include "core/localization/UITextKeys.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/skills/BaseSkill.h"
#include "records/rules/CharacterDataExtensions.h"
#include "world/Interaction.h"
#include "world/loot/ItemDropEntity.h"

namespace Orvane {

// The private state is left out, since it is set anew at spawn and not configured.
void HarvestableEntity::Describe(TypeBuilder<HarvestableEntity>& type) {
    type.Base<DamageableEntity>();
    type.Field("maxHp", &HarvestableEntity::maxHp);
    type.Field("harvestable", &HarvestableEntity::harvestable);
    type.Field("collectType", &HarvestableEntity::collectType);
    type.Field("colliderDetectionRadius", &HarvestableEntity::colliderDetectionRadius);
    type.Field("destroyDelay", &HarvestableEntity::destroyDelay);
    type.Field("destroyRespawnDelay", &HarvestableEntity::destroyRespawnDelay);
    type.Field("onHarvestableDestroy", &HarvestableEntity::onHarvestableDestroy);
}

void HarvestableEntity::InitStats() {
    _isDestroyed = false;
    SetCurrentHp(MaxHp());
}

void HarvestableEntity::SetSpawnArea(GameSpawnArea<HarvestableEntity>* area, HarvestableEntity* prefab, int32_t level,
                                     Vector3 position) {
    _origin = {area, prefab, level, position};
}

// Can be called with hit points left, so it brings them to zero itself before anything else.
void HarvestableEntity::DestroyAndRespawn() {
    if (!IsServer())
        return;
    SetCurrentHp(0);
    // The object stays for destroyDelay after this, and further hits may arrive in that time. The
    // flag lets the first call through only, so there is one event and one respawn.
    if (std::exchange(_isDestroyed, true))
        return;
    _allOnHarvestableDestroy();
    // The respawn is ordered now, so its delay has to cover the time that the old object still
    // stands: with the defaults 2 + 5 = 7, which leaves 5 after the removal.
    if (_origin.area)
        _origin.area->Spawn(_origin.prefab, _origin.level, destroyDelay + destroyRespawnDelay);
    else if (IsSceneObject())
        Interaction::RespawnSceneObject(*this, destroyDelay + destroyRespawnDelay, _origin.position);
    NetworkDestroy(destroyDelay);
}

// The entity's own title wins, and the harvestable's title stands in only when that is empty.
std::string HarvestableEntity::EntityTitle() const {
    const std::string title = DamageableEntity::EntityTitle();
    return title.empty() && harvestable ? harvestable->Title() : title;
}

void HarvestableEntity::PrepareRelatesData() {
    DamageableEntity::PrepareRelatesData();
    GameInstance::AddHarvestables(harvestable);
}

void HarvestableEntity::EntityAwake() {
    DamageableEntity::EntityAwake();
    Owner().SetTag(CurrentGameInstance()->harvestableTag);
    Owner().SetLayer(CurrentGameInstance()->harvestableLayer);
    isStaticHitBoxes = true;
}

void HarvestableEntity::OnSetup() {
    DamageableEntity::OnSetup();
    // With a spawn area the position came from SetSpawnArea and is kept. A scene object notes
    // where it stands now, and DestroyAndRespawn sends it back there.
    if (!_origin.area)
        _origin.position = Owner().Position();
    if (IsServer())
        InitStats();
}

// The harvest and the loss of hit points are separate results. A hit without yields gives nothing,
// yet still goes through the gameplay rule with a harvest damage of 0 and may wear the object
// down. The yield is handed over first, so the last hit pays like the others, and it is not cut to
// the hit points that were left.
DamageOutcome HarvestableEntity::ApplyReceiveDamage(const DamageHit& hit) {
    const Harvest harvest = HarvestOf(hit);
    if (harvest.yields)
        Yield(harvest, hit.instigator.TryGetEntity<BaseCharacterEntity>());
    // The floor of 0 keeps a negative result of the rule from adding hit points.
    const int32_t totalDamage = std::max(CurrentGameplayRule()->GetTotalDamage(hit, *this, harvest.damage), 0);
    SetCurrentHp(CurrentHp() - totalDamage);
    return {CombatAmountType::NormalDamage, totalDamage};
}

// The gameplay rule is told before the removal starts, so it still sees the object before
// DestroyAndRespawn has touched it.
void HarvestableEntity::ReceivedDamage(const DamageHit& hit, DamageOutcome outcome) {
    DamageableEntity::ReceivedDamage(hit, outcome);
    CurrentGameplayRule()->OnHarvestableReceivedDamage(hit, outcome, hit.instigator.TryGetEntity<BaseCharacterEntity>(),
                                                       *this);
    if (outcome.combatAmountType != CombatAmountType::Miss && IsDead())
        DestroyAndRespawn();
}

// Picks the skill or the weapon as the tool and looks it up in the harvestable's tables. The
// result has yields only if a harvestable is set and the tool is found in both tables, and Yield
// relies on that.
HarvestableEntity::Harvest HarvestableEntity::HarvestOf(const DamageHit& hit) const {
    // Both lookups must succeed, or the harvest is empty. The amount is drawn with the hit's own
    // seed and then scaled: a roll of 20 at an effectiveness of 0.5 gives a harvest damage of 10.
    const auto with = [&](const auto* effectiveness, const Harvestable::Yields* yields, MinMaxFloat range) {
        return effectiveness && yields
                   ? Harvest{range.Random(hit.randomSeed) * effectiveness->damageEffectiveness, yields}
                   : Harvest();
    };
    // A hit without a skill, or with a skill level of 0, counts as a weapon hit. A skill whose
    // type is neither of the two handled below harvests nothing.
    const HarvestType source =
        hit.skill && hit.skillLevel > 0 ? hit.skill->GetHarvestType() : HarvestType::BasedOnWeapon;
    const IWeaponItem* weapon = hit.weapon ? hit.weapon->GetWeaponItem() : nullptr;
    if (harvestable && source == HarvestType::BasedOnSkill) {
        return with(Find(harvestable->CacheSkillHarvestEffectivenesses(), hit.skill),
                    Find(harvestable->CacheSkillHarvestItems(), hit.skill),
                    hit.skill->HarvestDamageAmount().GetAmount(hit.skillLevel));
    }
    if (harvestable && source == HarvestType::BasedOnWeapon && weapon) {
        return with(Find(harvestable->CacheHarvestEffectivenesses(), weapon->GetWeaponType()),
                    Find(harvestable->CacheHarvestItems(), weapon->GetWeaponType()),
                    weapon->HarvestDamageAmount().GetAmount(hit.weapon->level));
    }
    return {};
}

// Call it only with yields set, as they are dereferenced at once. The harvester may be null: the
// item then falls to the ground and no experience is given.
void HarvestableEntity::Yield(const Harvest& harvest, BaseCharacterEntity* harvester) {
    const ItemDropForHarvestable drawn = WeightedRandomizer(*harvest.yields).TakeOne();
    // One row is drawn per hit, and its amount grows with the damage: 10 damage at 0.5 per damage
    // gives 5 items. A row without an item, or an amount that comes to 0, yields no item, but the
    // experience below is still paid.
    if (const int32_t amount = Math::ToInt(harvest.damage * drawn.amountPerDamage); drawn.item && amount > 0) {
        const CharacterItemPtr item = CharacterItem::Create(*drawn.item, 1, amount);
        // A bag whose items are being stored takes nothing meanwhile: the yield falls as it does when the bag is full.
        if (harvester && collectType == HarvestableCollectType::CollectToInventory &&
            harvester->HoldingsRefusal() == UITextKeys::NONE &&
            !IncreasingItemsWillOverwhelming(*harvester, item->dataId, amount))
            Interaction::GiveItem(*harvester, item, RewardGivenType::Harvestable);
        else
            ItemDropEntity::DropItem(*this, RewardGivenType::Harvestable, item, {});
    }
    if (harvester) {
        const int32_t exp = Math::ToInt(harvest.damage * static_cast<float>(harvestable->expPerDamage));
        harvester->RewardExp({.exp = exp}, 1, RewardGivenType::Harvestable);
    }
}

} // namespace Orvane
