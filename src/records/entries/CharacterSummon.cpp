/*
 * Ties a stored summon record to the live monster it stands for. `Summon` spawns the monster from
 * the template that the type and data id lead to, and notes its object id. From then on the
 * getters find the monster by that id and prefer its values, while `Update` copies them into the
 * record so that they outlast the entity. `UnSummon` ends the link, and turns a pet back into an
 * item.
 */
#include "records/entries/CharacterSummon.h"

#include "combat/rules/BaseGameplayRule.h"
#include "core/GenericUtils.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/ICustomSummonManager.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemRoles.h"
#include "gamedata/skills/BaseSkill.h"
#include "network/BaseGameNetworkManager.h"
#include "records/rules/ItemStacks.h"

namespace Orvane {

CharacterSummonPtr CharacterSummon::Create(SummonType type, int32_t dataId) {
    auto entry = std::make_shared<CharacterSummon>();
    entry->id = GenericUtils::GetUniqueId();
    entry->type = type;
    entry->dataId = dataId;
    return entry;
}

// The copy keeps the object id and the cached entity too, so both records refer to the same
// monster, even when the copy gets a new id.
CharacterSummonPtr CharacterSummon::Clone(bool generateNewId) const {
    auto copy = std::make_shared<CharacterSummon>(*this);
    if (generateNewId)
        copy->id = GenericUtils::GetUniqueId();
    return copy;
}

BaseMonsterCharacterEntity* CharacterSummon::CacheEntity() const {
    // The cached entity serves only while it is spawned under the id now stored. When `objectId`
    // has changed, for instance by a received update, the lookup below runs again.
    if (_entity && _entity->IsSpawned() && _entity->ObjectId() == objectId)
        return _entity;
    const BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    auto* monster = manager ? manager->Objects().Find<BaseMonsterCharacterEntity>(objectId) : nullptr;
    // A stored record's id is from an earlier session, and may name any monster now.
    _entity = monster && monster->GetSummonType() == type && monster->IsSummoned() ? monster : nullptr;
    return _entity;
}

// Falls back to the stored field when there is no entity. The three getters below work alike.
int32_t CharacterSummon::Level() const {
    return CacheEntity() ? CacheEntity()->Level() : level;
}

int32_t CharacterSummon::Exp() const {
    return CacheEntity() ? CacheEntity()->Exp() : exp;
}

int32_t CharacterSummon::CurrentHp() const {
    return CacheEntity() ? CacheEntity()->CurrentHp() : currentHp;
}

int32_t CharacterSummon::CurrentMp() const {
    return CacheEntity() ? CacheEntity()->CurrentMp() : currentMp;
}

BaseSkill* CharacterSummon::GetSkill() const {
    return type == SummonType::Skill ? ValueOr(GameInstance::Skills, dataId) : nullptr;
}

BaseItem* CharacterSummon::GetPetItem() const {
    return type == SummonType::PetItem ? ValueOr(GameInstance::Items, dataId) : nullptr;
}

// At most one source applies, as `GetSkill` and `GetPetItem` give null for any other type. `None`,
// or an id that is not registered, ends in null.
BaseMonsterCharacterEntity* CharacterSummon::GetPrefab() const {
    if (const BaseSkill* skill = GetSkill())
        return skill->Summon().monsterEntity;
    if (const IPetItem* pet = ItemAs<IPetItem>(GetPetItem()))
        return pet->PetEntity();
    if (type == SummonType::Custom && GameInstance::CustomSummonManager)
        return GameInstance::CustomSummonManager->GetPrefab(dataId);
    return nullptr;
}

const CalculatedBuff& CharacterSummon::GetBuff() const {
    // The buff is rebuilt only when type, data id or level differs from the last build; the first
    // call always builds, as the key is still unset. It uses the stored `level`, so a level gained
    // by the monster counts only after `Update` has copied it. The returned reference is to a
    // member that a later rebuild changes in place.
    if (const std::tuple key(type, dataId, level); _builtFor != key) {
        _builtFor = key;
        const BaseMonsterCharacterEntity* prefab = GetPrefab();
        const MonsterCharacter* definition = prefab ? prefab->CharacterDatabase() : nullptr;
        _buff.Build(definition ? definition->summonerBuff : Buff::Empty, level);
    }
    return _buff;
}

BaseMonsterCharacterEntity* CharacterSummon::Spawn(BaseCharacterEntity& summoner, int summonLevel, float duration) {
    const BaseMonsterCharacterEntity* prefab = GetPrefab();
    // Leaves the record untouched when nothing can be spawned, and the overloads of `Summon` then
    // skip their own values as well.
    if (!prefab || !summoner.IsServer())
        return nullptr;
    BaseGameplayRule& rule = *BaseGameEntity::CurrentGameplayRule();
    const Vector3 position = rule.GetSummonPosition(summoner);
    Engine::NetObjects& objects = summoner.Manager()->Objects();
    BaseMonsterCharacterEntity* monster = objects.Take(*prefab, position, rule.GetSummonRotation(summoner));
    // Bound before it is spawned, so that no client ever sees it wild.
    monster->Summon(summoner, type, summonLevel);
    objects.Spawn(*monster);

    _entity = monster;
    // Read after the spawn, and needed by `CacheEntity`, which drops an entity whose id does not
    // match.
    objectId = monster->ObjectId();
    summonRemainsDuration = duration;
    level = summonLevel;
    return monster;
}

void CharacterSummon::Summon(BaseCharacterEntity& summoner, int summonLevel, float duration) {
    Spawn(summoner, summonLevel, duration);
}

void CharacterSummon::Summon(BaseCharacterEntity& summoner, int summonLevel, float duration, int summonExp) {
    if (BaseMonsterCharacterEntity* monster = Spawn(summoner, summonLevel, duration))
        monster->SetExp(exp = summonExp);
}

void CharacterSummon::Summon(BaseCharacterEntity& summoner, int summonLevel, float duration, int summonExp,
                             int summonCurrentHp, int summonCurrentMp) {
    if (BaseMonsterCharacterEntity* monster = Spawn(summoner, summonLevel, duration)) {
        // Sets the record and the monster in one step, so they agree before the first `Update`.
        monster->SetExp(exp = summonExp);
        monster->SetCurrentHp(currentHp = summonCurrentHp);
        monster->SetCurrentMp(currentMp = summonCurrentMp);
    }
}

void CharacterSummon::UnSummon(BaseCharacterEntity& summoner) {
    if (type == SummonType::Custom && GameInstance::CustomSummonManager)
        GameInstance::CustomSummonManager->UnSummon(*this);
    if (type == SummonType::PetItem) {
        const GameInstance& game = *GameInstance::Singleton();
        // The item takes its level, experience and HP from the live monster, so it must be made
        // before the monster is removed at the end. A pet with 0 HP gets the lock time for dead
        // pets, one with 1 HP or more the usual one.
        const CharacterItemPtr pet = CharacterItem::Create(dataId, Level());
        pet->exp = Exp();
        pet->Lock(CurrentHp() < 1 ? game.petDeadLockDuration : game.petUnSummonLockDuration);
        AddOrSetNonEquipItems(summoner, pet);
    }
    if (BaseMonsterCharacterEntity* monster = CacheEntity())
        monster->UnSummon();
}

void CharacterSummon::Update(float deltaTime) {
    if (type == SummonType::Skill)
        summonRemainsDuration -= deltaTime;
    if (type == SummonType::Custom && GameInstance::CustomSummonManager)
        GameInstance::CustomSummonManager->Update(*this, deltaTime);
    // Without an entity each getter returns the stored field, so these lines then change nothing
    // and the last known values stay.
    level = Level();
    exp = Exp();
    currentHp = CurrentHp();
    currentMp = CurrentMp();
}

bool CharacterSummon::ShouldRemove() const {
    // A missing entity alone is no reason to remove the record. A skill's summon also goes when
    // its time is up: with 0.5 seconds left, an update of 0.5 is enough.
    return (CacheEntity() && CacheEntity()->IsDead()) || (type == SummonType::Skill && summonRemainsDuration <= 0);
}

} // namespace Orvane
