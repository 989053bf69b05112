/*
 * Carries out the general skill according to its settings. CanUse judges a use and may let one
 * without a target through; ApplySkillImplement then crafts, gives out buffs, summons and mount on
 * the server, and launches the attack. CanUse and FindBuffReceivers both read buffToUserIfNoTarget
 * and must agree on it, or an accepted use could buff nobody. Cast distance, field of view,
 * transform and launch all go through TryGetDamageInfo, so they come from one source.
 */
#include "gamedata/skills/Skill.h"

#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/Refusal.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {

void Skill::Describe(TypeBuilder<Skill>& type) {
    type.Base<BaseSkill>();
    type.Field("skillType", &Skill::skillType);
    type.Field("skillAttackType", &Skill::skillAttackType);
    type.Field("damageInfo", &Skill::damageInfo);
    type.Field("skillBuffType", &Skill::skillBuffType);
    type.Field("buffDistance", &Skill::buffDistance);
    type.Field("buffToUserIfNoTarget", &Skill::buffToUserIfNoTarget);
    type.Field("canBuffEnemy", &Skill::canBuffEnemy);
    type.Field("buff", &Skill::buff);
    type.Field("summon", &Skill::summon);
    type.Field("mount", &Skill::mount);
    type.Field("itemCraft", &Skill::itemCraft);
    // Adds the fields inherited from SkillAttackSettings, which the Base call for BaseSkill does
    // not cover.
    DescribeAttack(type);
}

bool Skill::CanUse(BaseCharacterEntity* character, int level, bool isLeftHand, uint32_t targetObjectId,
                   UITextKeys& gameMessage, bool isItem) const {
    // An enemy target is refused before the base check and returns at once. The fallback further
    // down is thus not reached, and a use aimed at an enemy does not turn into a buff on the user.
    if (character && RequiredTarget() && !canBuffEnemy) {
        const BaseCharacterEntity* target = character->FindSpawned<BaseCharacterEntity>(targetObjectId);
        if (target && target->IsEnemy(character->GetInfo()))
            return Refuse(gameMessage, UITextKeys::UI_ERROR_NO_SKILL_TARGET);
    }
    if (BaseSkill::CanUse(character, level, isLeftHand, targetObjectId, gameMessage, isItem))
        return true;
    // The target is the last thing checked, so everything else has passed.
    if (gameMessage != UITextKeys::UI_ERROR_NO_SKILL_TARGET || !buffToUserIfNoTarget)
        return false;
    // The base check left its refusal in gameMessage, so it is cleared before the use is accepted.
    // FindBuffReceivers later picks the user for the same case.
    gameMessage = UITextKeys::NONE;
    return true;
}

// Only BasedOnWeapon reads the weapon. None and Normal both yield damageInfo, which is why callers
// can use the result without a null test even for a skill that does not attack.
const DamageInfo* Skill::TryGetDamageInfo(const ICharacterData& skillUser, bool isLeftHand) const {
    return skillAttackType == SkillAttackType::BasedOnWeapon ? &GetWeaponDamageInfo(skillUser, isLeftHand)
                                                             : &damageInfo;
}

float Skill::GetCastDistance(const ICharacterData& skillUser, int skillLevel, bool isLeftHand) const {
    return TryGetDamageInfo(skillUser, isLeftHand)->GetDistance();
}

float Skill::GetCastFov(const ICharacterData& skillUser, int skillLevel, bool isLeftHand) const {
    return TryGetDamageInfo(skillUser, isLeftHand)->GetFov();
}

SceneObject* Skill::GetApplyTransform(BaseCharacterEntity& skillUser, bool isLeftHand) const {
    return TryGetDamageInfo(skillUser, isLeftHand)->GetDamageTransform(skillUser, isLeftHand);
}

ElementDamage Skill::GetBaseAttackDamageAmount(const ICharacterData& skillUser, int skillLevel, bool isLeftHand) const {
    // Needed because BaseDamage knows nothing of skillAttackType None and would still compute the
    // skill's own damage.
    if (!IsAttack())
        return {};
    return BaseDamage(skillUser, skillLevel, isLeftHand, skillAttackType == SkillAttackType::BasedOnWeapon);
}

ElementAmounts Skill::GetAttackWeaponDamageInflictions(const ICharacterData& skillUser, int skillLevel) const {
    return IsAttack() ? InflictionsAt(skillLevel) : ElementAmounts();
}

DamageAmounts Skill::GetAttackAdditionalDamageAmounts(const ICharacterData& skillUser, int skillLevel) const {
    return IsAttack() ? AdditionalDamagesAt(skillLevel) : DamageAmounts();
}

void Skill::ApplySkillImplement(BaseCharacterEntity& skillUser, const DamageLaunch& use) {
    // Crafting comes before the IsActive test, so a crafting skill that is not active still
    // crafts. The cast limits it to players.
    if (auto* player = Cast<BasePlayerCharacterEntity>(&skillUser); IsCraftItem() && player && player->IsServer())
        Craft(*player);
    if (!IsActive())
        return;
    // Buffs, summons and mounts change the game's state, so they are left to the server. A level
    // below 1 or a dead user gets none of them.
    if (skillUser.IsServer() && !skillUser.IsDead() && use.skillLevel >= 1) {
        ApplySkillBuff(skillUser, use);
        ApplySkillSummon(skillUser, use.skillLevel);
        ApplySkillMount(skillUser);
    }
    // The launch lies outside the server condition, so it happens wherever this method runs for an
    // attacking skill.
    if (IsAttack())
        TryGetDamageInfo(skillUser, use.isLeftHand)->LaunchDamageEntity(&skillUser, use);
}

void Skill::Craft(BasePlayerCharacterEntity& player) const {
    UITextKeys refusal = UITextKeys::NONE;
    // CanCraft fills in the refusal, which is sent to the player only when crafting is turned
    // down.
    if (itemCraft.CanCraft(player, refusal))
        itemCraft.CraftItem(player);
    else
        player.SendGameMessage(refusal);
}

void Skill::ApplySkillBuff(BaseCharacterEntity& skillUser, const DamageLaunch& use) const {
    if (skillBuffType == SkillBuffType::Toggle) {
        // A toggle that finds its own buff on the user removes it and stops, so the same use does
        // not put it back. With none found, the code below applies it to the user.
        if (const int index = IndexOfBuff(skillUser, DataId(), BuffType::SkillBuff); index >= 0) {
            skillUser.Buffs().RemoveAt(index);
            return;
        }
    }
    const EntityInfo applier = skillUser.GetInfo();
    for (BaseCharacterEntity* receiver : FindBuffReceivers(skillUser, use))
        receiver->ApplyBuff(DataId(), BuffType::SkillBuff, use.skillLevel, applier, use.weapon);
}

// Turns skillBuffType into the list of characters to buff. The list may be empty, and the caller
// then applies nothing.
std::vector<BaseCharacterEntity*> Skill::FindBuffReceivers(BaseCharacterEntity& skillUser,
                                                           const DamageLaunch& use) const {
    std::vector<BaseCharacterEntity*> receivers;
    switch (skillBuffType) {
    case SkillBuffType::None:
        break;
    case SkillBuffType::BuffToNearbyAllies:
    case SkillBuffType::BuffToNearbyCharacters:
        receivers = skillUser.FindAliveEntities<BaseCharacterEntity>(
            skillUser.Owner().Position(), buffDistance.GetAmount(use.skillLevel),
            {.findForAlly = true, .findForNeutral = skillBuffType == SkillBuffType::BuffToNearbyCharacters},
            GameInstance::Singleton()->GetCharacterLayerMask());
        // Falling through adds the user to whoever the search found, so the two nearby kinds also
        // buff the caster.
        [[fallthrough]];
    case SkillBuffType::BuffToUser:
    case SkillBuffType::Toggle:
        receivers.push_back(&skillUser);
        break;
    case SkillBuffType::BuffToTarget:
        // Keep this case last or give it braces: C++ does not let a later case label jump past an
        // initialised variable.
        BaseCharacterEntity* target = skillUser.FindSpawned<BaseCharacterEntity>(use.targetObjectId);
        // A target that is found but dead gets nothing, and the buff does not pass to the user.
        // The fallback applies only when no target is found at all.
        if (target ? !target->IsDead() : buffToUserIfNoTarget)
            receivers.push_back(target ? target : &skillUser);
        break;
    }
    return receivers;
}

void Skill::ApplySkillSummon(BaseCharacterEntity& skillUser, int skillLevel) const {
    if (!summon.monsterEntity)
        return;
    EntryList<CharacterSummon>& summons = skillUser.Summons();
    // An amount of zero or less creates nothing, but the trimming below still runs.
    for (int left = summon.amountEachTime.GetAmount(skillLevel); left > 0; --left) {
        const CharacterSummonPtr entry = CharacterSummon::Create(SummonType::Skill, DataId());
        entry->Summon(skillUser, summon.level.GetAmount(skillLevel), summon.duration.GetAmount(skillLevel));
        summons.Add(entry);
    }

    // Summons of other skills or other summon types do not count toward this skill's limit.
    const auto isOurs = [&](const CharacterSummonPtr& entry) {
        return entry->type == SummonType::Skill && entry->dataId == DataId();
    };
    // The clamp ends the loop below at zero. With a limit of -1 it would go on at count 0, with no
    // entry left to find.
    const int maxStack = std::max(summon.maxStack.GetAmount(skillLevel), 0);
    // New summons are added first and the surplus is removed afterwards. With a limit of 2, two
    // present and two new ones, count runs from 4 to 2 and two are removed. A limit of 0 removes
    // the new ones as well.
    for (auto count = std::ranges::count_if(summons, isOurs); count > maxStack; --count) {
        // Treating the match as the oldest relies on Add appending and FindIndex searching from
        // the front.
        const int oldestIndex = summons.FindIndex(isOurs);
        // Taken out before RemoveAt, because afterwards the index no longer leads to this entry.
        const CharacterSummonPtr oldest = summons[oldestIndex];
        summons.RemoveAt(oldestIndex);
        oldest->UnSummon(skillUser);
    }
}

void Skill::ApplySkillMount(BaseCharacterEntity& skillUser) const {
    skillUser.Mount(mount.mountEntity);
}

void Skill::PrepareRelatesData() {
    BaseSkill::PrepareRelatesData();
    GameInstance::AddCharacterEntities(summon.monsterEntity);
    GameInstance::AddVehicleEntities(mount.mountEntity);
    itemCraft.PrepareRelatesData();
    damageInfo.PrepareRelatesData();
}

} // namespace Orvane
