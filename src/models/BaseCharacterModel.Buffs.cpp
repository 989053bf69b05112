/*
 * Keeps the running buff effects in step with the buff list. SetBuffs() collects the keys that are
 * still wanted, starting effects for keys that have none, and then destroys what runs under any
 * other key. The effects live in the main model's group data, so they outlast a switch between
 * models of one group.
 */
#include "models/BaseCharacterModel.h"

#include "combat/effects/GameEffect.h"
#include "gamedata/GameInstance.h"
#include "gamedata/buffs/Buff.h"

namespace Orvane {
namespace {

const std::vector<GameEffect*>* AilmentEffects(AilmentPresets ailment) {
    const GameInstance* game = GameInstance::Singleton();
    if (!game)
        return nullptr;
    switch (ailment) {
    case AilmentPresets::Stun:
        return &game->stunEffects;
    case AilmentPresets::Mute:
        return &game->muteEffects;
    case AilmentPresets::Freeze:
        return &game->freezeEffects;
    case AilmentPresets::None:
        break;
    }
    return nullptr;
}

} // namespace

void BaseCharacterModel::SetBuffs(const BuffList& buffs) {
    _buffs = buffs;
    _wantedEffectKeys.clear();
    for (const CharacterBuffPtr& entry : _buffs) {
        if (!entry)
            continue;
        const Buff& buff = entry->GetBuff().GetBuff();
        KeepBuffEffect(entry->GetKey(), buff.effects);
        // An ailment's effects are keyed by its name and not by the buff, so two stunning buffs
        // share one set, which stays until the last of them is gone.
        if (const std::vector<GameEffect*>* effects = AilmentEffects(buff.ailment))
            KeepBuffEffect(EnumName(buff.ailment), *effects);
    }

    // Goes from the back, since each destruction erases an entry and would shift the ones behind
    // it.
    for (int index = Count(CacheEffects()) - 1; index >= 0; --index) {
        const std::string key = CacheEffects().nth(index)->first;
        if (!Contains(_wantedEffectKeys, key))
            DestroyCacheEffect(key);
    }
}

void BaseCharacterModel::KeepBuffEffect(const std::string& key, const std::vector<GameEffect*>& effects) {
    // Asks first, because instantiating for a key that is already held would make effects that the
    // cache does not take in.
    if (!CacheEffects().contains(key))
        InstantiateBuffEffect(key, effects);
    _wantedEffectKeys.push_back(key);
}

void BaseCharacterModel::InstantiateBuffEffect(const std::string& buffId, const std::vector<GameEffect*>& buffEffects) {
    if (!buffEffects.empty())
        CreateCacheEffect(buffId, InstantiateEffect(buffEffects));
}

void BaseCharacterModel::CreateCacheEffect(const std::string& buffId, std::vector<Ref<GameEffect>> effects) {
    Shared().effects.try_emplace(buffId, std::move(effects));
}

void BaseCharacterModel::DestroyCacheEffect(const std::string& buffId) {
    for (GameEffect* effect : ValueOr(CacheEffects(), buffId)) {
        if (effect)
            effect->DestroyEffect();
    }
    Shared().effects.erase(buffId);
}

void BaseCharacterModel::DestroyCacheEffects() {
    // The key is copied, as the erase would otherwise destroy the very string that it is given.
    while (!CacheEffects().empty())
        DestroyCacheEffect(std::string(CacheEffects().back().first));
}

} // namespace Orvane
