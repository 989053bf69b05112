/*
 * Registers the tunable settings of the rule and answers where and with what a character may
 * interact, and where its summons appear. The settings registered here drive the calculations of
 * combat, rewards and vitals. The interaction check moves from cheap tests to a physics query,
 * ending at the first failure. Summon placement follows the game's 2D or 3D mode, which changes
 * both the plane used and the rotation.
 */
#include "combat/rules/DefaultGameplayRule.h"

#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "world/buildings/BuildingEntity.h"
#include "world/crafting/ICraftingQueueSource.h"

namespace Orvane {

// Pairs each setting with a name and a member pointer. The name is a plain string, so the compiler
// does not notice when it differs from the member; rename both together, and add new settings here
// as well.
void DefaultGameplayRule::Describe(TypeBuilder<DefaultGameplayRule>& type) {
    type.Field("increaseStatPointEachLevel", &DefaultGameplayRule::increaseStatPointEachLevel);
    type.Field("increaseSkillPointEachLevel", &DefaultGameplayRule::increaseSkillPointEachLevel);
    // For both of these limits, 0 means points are granted without a level limit.
    type.Field("increaseStatPointsUntilReachedLevel", &DefaultGameplayRule::increaseStatPointsUntilReachedLevel);
    type.Field("increaseSkillPointsUntilReachedLevel", &DefaultGameplayRule::increaseSkillPointsUntilReachedLevel);
    // Returned unchanged for players and other characters, while monsters lose nothing.
    type.Field("expLostPercentageWhenDeath", &DefaultGameplayRule::expLostPercentageWhenDeath);
    // Both stamina values are flat points per second, not shares of the maximum.
    type.Field("staminaRecoveryPerSeconds", &DefaultGameplayRule::staminaRecoveryPerSeconds);
    type.Field("staminaDecreasePerSeconds", &DefaultGameplayRule::staminaDecreasePerSeconds);
    type.Field("moveSpeedRateWhileOverweight", &DefaultGameplayRule::moveSpeedRateWhileOverweight);
    type.Field("moveSpeedRateWhileSprinting", &DefaultGameplayRule::moveSpeedRateWhileSprinting);
    type.Field("moveSpeedRateWhileWalking", &DefaultGameplayRule::moveSpeedRateWhileWalking);
    type.Field("moveSpeedRateWhileCrouching", &DefaultGameplayRule::moveSpeedRateWhileCrouching);
    type.Field("moveSpeedRateWhileCrawling", &DefaultGameplayRule::moveSpeedRateWhileCrawling);
    type.Field("moveSpeedRateWhileSwimming", &DefaultGameplayRule::moveSpeedRateWhileSwimming);
    // Thresholds are compared strictly, so a vital exactly at its threshold does not count as low.
    type.Field("hungryWhenFoodLowerThan", &DefaultGameplayRule::hungryWhenFoodLowerThan);
    type.Field("thirstyWhenWaterLowerThan", &DefaultGameplayRule::thirstyWhenWaterLowerThan);
    // These two also act as switches: at 0 or less, hunger or thirst never sets in, and the
    // penalties tied to it stay off.
    type.Field("foodDecreasePerSeconds", &DefaultGameplayRule::foodDecreasePerSeconds);
    type.Field("waterDecreasePerSeconds", &DefaultGameplayRule::waterDecreasePerSeconds);
    // Shares of the maximum per second: 0.01 restores 5 of 500.
    type.Field("hpRecoveryRatePerSeconds", &DefaultGameplayRule::hpRecoveryRatePerSeconds);
    type.Field("mpRecoveryRatePerSeconds", &DefaultGameplayRule::mpRecoveryRatePerSeconds);
    // Also shares of the maximum. The hunger and thirst values for the same vital are added when
    // both apply.
    type.Field("hpDecreaseRatePerSecondsWhenHungry", &DefaultGameplayRule::hpDecreaseRatePerSecondsWhenHungry);
    type.Field("mpDecreaseRatePerSecondsWhenHungry", &DefaultGameplayRule::mpDecreaseRatePerSecondsWhenHungry);
    type.Field("hpDecreaseRatePerSecondsWhenThirsty", &DefaultGameplayRule::hpDecreaseRatePerSecondsWhenThirsty);
    type.Field("mpDecreaseRatePerSecondsWhenThirsty", &DefaultGameplayRule::mpDecreaseRatePerSecondsWhenThirsty);
    // Four outcomes with three values each; WearOf picks one group. The normal group also covers
    // outcomes without a group of their own.
    type.Field("normalDecreaseWeaponDurability", &DefaultGameplayRule::normalDecreaseWeaponDurability);
    type.Field("normalDecreaseShieldDurability", &DefaultGameplayRule::normalDecreaseShieldDurability);
    type.Field("normalDecreaseArmorDurability", &DefaultGameplayRule::normalDecreaseArmorDurability);
    type.Field("blockedDecreaseWeaponDurability", &DefaultGameplayRule::blockedDecreaseWeaponDurability);
    type.Field("blockedDecreaseShieldDurability", &DefaultGameplayRule::blockedDecreaseShieldDurability);
    type.Field("blockedDecreaseArmorDurability", &DefaultGameplayRule::blockedDecreaseArmorDurability);
    type.Field("criticalDecreaseWeaponDurability", &DefaultGameplayRule::criticalDecreaseWeaponDurability);
    type.Field("criticalDecreaseShieldDurability", &DefaultGameplayRule::criticalDecreaseShieldDurability);
    type.Field("criticalDecreaseArmorDurability", &DefaultGameplayRule::criticalDecreaseArmorDurability);
    // A miss can cost durability too, since wear depends on the outcome type and not on the damage
    // dealt.
    type.Field("missDecreaseWeaponDurability", &DefaultGameplayRule::missDecreaseWeaponDurability);
    type.Field("missDecreaseShieldDurability", &DefaultGameplayRule::missDecreaseShieldDurability);
    type.Field("missDecreaseArmorDurability", &DefaultGameplayRule::missDecreaseArmorDurability);
    // When off, a critical roll still has to pass the normal hit roll.
    type.Field("alwaysHitWhenCriticalOccurs", &DefaultGameplayRule::alwaysHitWhenCriticalOccurs);
    // Falls shorter than the minimum are free, and damage reaches the full maximum of hit points
    // at the maximum distance. The maximum should exceed the minimum, or any fall that counts is
    // worth all hit points.
    type.Field("fallDamageMinDistance", &DefaultGameplayRule::fallDamageMinDistance);
    type.Field("fallDamageMaxDistance", &DefaultGameplayRule::fallDamageMaxDistance);
    // Each flag refills one vital to its maximum, once per reward that raises the level, and not
    // for a dead character.
    type.Field("recoverHpWhenLevelUp", &DefaultGameplayRule::recoverHpWhenLevelUp);
    type.Field("recoverMpWhenLevelUp", &DefaultGameplayRule::recoverMpWhenLevelUp);
    type.Field("recoverFoodWhenLevelUp", &DefaultGameplayRule::recoverFoodWhenLevelUp);
    type.Field("recoverWaterWhenLevelUp", &DefaultGameplayRule::recoverWaterWhenLevelUp);
    type.Field("recoverStaminaWhenLevelUp", &DefaultGameplayRule::recoverStaminaWhenLevelUp);
    // Each score is multiplied by the stat of the same name, so rates, which are small fractions,
    // need larger scores than hit points to weigh as much.
    type.Field("hpBattlePointScore", &DefaultGameplayRule::hpBattlePointScore);
    type.Field("hpRecoveryBattlePointScore", &DefaultGameplayRule::hpRecoveryBattlePointScore);
    type.Field("hpLeechRateBattlePointScore", &DefaultGameplayRule::hpLeechRateBattlePointScore);
    type.Field("mpBattlePointScore", &DefaultGameplayRule::mpBattlePointScore);
    type.Field("mpRecoveryBattlePointScore", &DefaultGameplayRule::mpRecoveryBattlePointScore);
    type.Field("mpLeechRateBattlePointScore", &DefaultGameplayRule::mpLeechRateBattlePointScore);
    type.Field("staminaBattlePointScore", &DefaultGameplayRule::staminaBattlePointScore);
    type.Field("staminaRecoveryBattlePointScore", &DefaultGameplayRule::staminaRecoveryBattlePointScore);
    type.Field("staminaLeechRateBattlePointScore", &DefaultGameplayRule::staminaLeechRateBattlePointScore);
    type.Field("foodBattlePointScore", &DefaultGameplayRule::foodBattlePointScore);
    type.Field("waterBattlePointScore", &DefaultGameplayRule::waterBattlePointScore);
    type.Field("accuracyBattlePointScore", &DefaultGameplayRule::accuracyBattlePointScore);
    type.Field("evasionBattlePointScore", &DefaultGameplayRule::evasionBattlePointScore);
    type.Field("criRateBattlePointScore", &DefaultGameplayRule::criRateBattlePointScore);
    type.Field("criDmgRateBattlePointScore", &DefaultGameplayRule::criDmgRateBattlePointScore);
    type.Field("blockRateBattlePointScore", &DefaultGameplayRule::blockRateBattlePointScore);
    type.Field("blockDmgRateBattlePointScore", &DefaultGameplayRule::blockDmgRateBattlePointScore);
    type.Field("moveSpeedBattlePointScore", &DefaultGameplayRule::moveSpeedBattlePointScore);
    type.Field("atkSpeedBattlePointScore", &DefaultGameplayRule::atkSpeedBattlePointScore);
}

// Fails when the id matches no spawned entity or the character cannot act at the moment.
bool DefaultGameplayRule::CanInteractEntity(BaseCharacterEntity& character, uint32_t objectId) {
    BaseGameEntity* entity = character.FindSpawned<BaseGameEntity>(objectId);
    if (!entity || !character.CanDoActions())
        return false;
    const Vector3 position = character.Owner().Position();
    // Crafting sources have their own reach. Other entities get no distance test here.
    if (const auto* source = Cast<ICraftingQueueSource>(entity); source && !IsInCraftDistance(*source, position))
        return false;

    // Nothing can be used through the wall of another building.
    const Vector3 way = entity->Owner().Position() - position;
    IPhysicFunctions& physics = character.FindPhysicFunctions();
    // The ray is as long as the way to the entity, so walls far behind it do not matter. The mask
    // limits hits to the building layer, and triggers are ignored.
    const int hitCount =
        physics.Raycast(character.meleeDamageTransform->Position(), Math::Normalize(way), Math::Length(way),
                        GameInstance::Singleton()->buildingLayer.Mask(), Engine::TriggerMode::Ignore);
    // Takes hits in the order the physics functions return them; the first one that is the target
    // or a building decides.
    for (int index = 0; index < hitCount; ++index) {
        const auto* part = physics.GetRaycastObject(index)->GetComponent<IGameEntity>();
        // A hit object without IGameEntity leaves this null, which cannot equal the target, so it
        // does not count as reaching it.
        BaseGameEntity* obstacle = part ? part->Entity() : nullptr;
        // Must come before the building test: the target may be a building itself, such as a door,
        // and would otherwise block its own use.
        if (obstacle == entity)
            return true;
        if (Cast<BuildingEntity>(obstacle))
            return false;
    }
    // Nothing on the way was a building, or nothing was hit at all.
    return true;
}

// Picks a spot around the character. Only the signs of the random point are used, so its length
// does not matter.
Vector3 DefaultGameplayRule::GetSummonPosition(BaseCharacterEntity& character) {
    const GameInstance& game = *GameInstance::Singleton();
    // With distances 2 and 4 the average is 3, which gives corners such as (3, -3), about 4.24
    // away. The average applies to each axis, not to the diagonal.
    const Vector2 corner =
        glm::sign(Random::InsideUnitCircle()) * ((game.minSummonDistance + game.maxSummonDistance) * 0.5f);
    // In 2D the offset lies in x and y. In 3D its second part becomes z, so the summon starts at
    // the character's height.
    return character.Owner().Position() + (game.Is2D() ? Vector3(corner, 0) : Vector3(corner.x, 0, corner.y));
}

Quaternion DefaultGameplayRule::GetSummonRotation(BaseCharacterEntity& character) {
    // In 3D the summon faces the way its owner does; in 2D it gets a default rotation, whatever
    // the owner's is.
    return GameInstance::Singleton()->Is2D() ? Quaternion() : character.Owner().Rotation();
}

} // namespace Orvane
