#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class BaseSkill;
class WeaponType;

/// A back-end's record of the animations of one weapon type.
template <class T>
concept IWeaponAnims = requires(const T& record) {
    { record.Data() } -> std::same_as<const WeaponType*>;
};

/// A back-end's record of the animations of one skill.
template <class T>
concept ISkillAnims = requires(const T& record) {
    { record.Data() } -> std::same_as<const BaseSkill*>;
};

/// Tables that all models of one id share.
class ICacheAnimations {
public:
    virtual ~ICacheAnimations() = default;
};

/// A model's records by the DataId of their weapon type or skill. Of two for the same one, the later counts.
template <IWeaponAnims TWeaponAnims, ISkillAnims TSkillAnims>
class CacheAnimations : public ICacheAnimations {
public:
    CacheAnimations(const std::vector<TWeaponAnims>& weaponAnimations, const std::vector<TSkillAnims>& skillAnimations)
        : _weaponAnimations(ByDataId(weaponAnimations)), _skillAnimations(ByDataId(skillAnimations)) {}

    const std::unordered_map<int, TWeaponAnims>& CacheWeaponAnimations() const { return _weaponAnimations; }
    const std::unordered_map<int, TSkillAnims>& CacheSkillAnimations() const { return _skillAnimations; }
    const TWeaponAnims* FindWeaponAnimations(int dataId) const { return Find(_weaponAnimations, dataId); }
    const TSkillAnims* FindSkillAnimations(int dataId) const { return Find(_skillAnimations, dataId); }

private:
    template <class Record>
    static std::unordered_map<int, Record> ByDataId(const std::vector<Record>& records) {
        std::unordered_map<int, Record> table;
        for (const Record& record : records) {
            if (record.Data())
                table.insert_or_assign(record.Data()->DataId(), record);
        }
        return table;
    }

    std::unordered_map<int, TWeaponAnims> _weaponAnimations;
    std::unordered_map<int, TSkillAnims> _skillAnimations;
};

/// Keeps animation tables by model id, so that a thousand wolves build theirs once. What it hands out lasts until
/// the ids are reset.
namespace CacheAnimationsManager {

/// The place of one kind of table for one model id; empty until something is put there.
std::shared_ptr<const ICacheAnimations>& Slot(int id, const std::type_info& kind);
void Clear();

/// The sources are read only when the id has no such table yet.
template <std::derived_from<ICacheAnimations> Cache>
std::shared_ptr<const Cache> SetAndGet(int id, const auto&... sources) {
    std::shared_ptr<const ICacheAnimations>& slot = Slot(id, typeid(Cache));
    if (!slot)
        slot = std::make_shared<Cache>(sources...);
    return std::static_pointer_cast<const Cache>(slot);
}

/// Builds the table anew from the two lists, in place of the one that the id had.
template <class TWeaponAnims, class TSkillAnims>
void SetCacheAnimations(int id, const std::vector<TWeaponAnims>& weaponAnimations,
                        const std::vector<TSkillAnims>& skillAnimations) {
    using Cache = CacheAnimations<TWeaponAnims, TSkillAnims>;
    Slot(id, typeid(Cache)) = std::make_shared<Cache>(weaponAnimations, skillAnimations);
}

/// Null when the id has no table of these records.
template <class TWeaponAnims, class TSkillAnims>
std::shared_ptr<const CacheAnimations<TWeaponAnims, TSkillAnims>> GetCacheAnimations(int id) {
    using Cache = CacheAnimations<TWeaponAnims, TSkillAnims>;
    return std::static_pointer_cast<const Cache>(Slot(id, typeid(Cache)));
}

template <class TWeaponAnims, class TSkillAnims>
const auto& SetAndGetCacheAnimations(int id, const std::vector<TWeaponAnims>& weaponAnimations,
                                     const std::vector<TSkillAnims>& skillAnimations) {
    return *SetAndGet<CacheAnimations<TWeaponAnims, TSkillAnims>>(id, weaponAnimations, skillAnimations);
}

template <class TWeaponAnims, class TSkillAnims>
const TWeaponAnims* SetAndTryGetCacheWeaponAnimations(int id, const std::vector<TWeaponAnims>& weaponAnimations,
                                                      const std::vector<TSkillAnims>& skillAnimations, int dataId) {
    return SetAndGetCacheAnimations(id, weaponAnimations, skillAnimations).FindWeaponAnimations(dataId);
}

template <class TWeaponAnims, class TSkillAnims>
const TSkillAnims* SetAndTryGetCacheSkillAnimations(int id, const std::vector<TWeaponAnims>& weaponAnimations,
                                                    const std::vector<TSkillAnims>& skillAnimations, int dataId) {
    return SetAndGetCacheAnimations(id, weaponAnimations, skillAnimations).FindSkillAnimations(dataId);
}

} // namespace CacheAnimationsManager
} // namespace Orvane
