#pragma once

#include "combat/hits/IHitRegistrationManager.h"
#include "gamedata/damage/DamageInfo.h"

namespace Orvane {

class DamageableHitBox;

/// Where the server fired one shot from.
struct HitOriginData {
    uint8_t triggerIndex = 0;
    uint8_t spreadIndex = 0;
    Vector3 position;
    Vector3 direction;
};

/// Accepts a reported hit when the server fired that shot too, the shot may still hit that entity, and the point lies
/// near where the hit box was half a round trip ago.
class DefaultHitRegistrationManager : public Component, public IHitRegistrationManager {
public:
    /// The real seconds for which an attack's hits may be reported.
    static constexpr double VALIDATION_LIFETIME = 30;

    /// How far outside its hit box a hit may lie.
    float hitValidationBuffer = 2;

    static void Describe(TypeBuilder<DefaultHitRegistrationManager>& type);

    bool WillProceedHitRegByClient(const BaseDamageEntity* damageEntity, const EntityInfo& attackerInfo) const override;
    void PrepareHitRegValidatation(BaseGameEntity& attacker, const DamageLaunch& attack,
                                   std::span<const float> triggerDurations, uint8_t fireSpread,
                                   const DamageInfo& damageInfo) override;
    void IncreasePreparedDamageAmounts(BaseGameEntity& attacker, ShotId shot,
                                       const DamageAmounts& increaseDamageAmounts) override;
    void PrepareHitRegOrigin(BaseGameEntity& attacker, ShotId shot, Vector3 position, Vector3 direction) override;
    void Register(BaseGameEntity* attacker, const HitRegisterMessage& message) override;
    void PrepareToRegister(ShotId shot, uint32_t objectId, uint8_t hitBoxIndex, Vector3 hitPoint) override;
    void SendHitRegToServer() override;
    void ClearData() override;

    bool IsHit(const BaseGameEntity& attacker, const HitData& hit, const DamageableHitBox& hitBox) const;

protected:
    void Update() override;

private:
    /// What the server knows of one trigger of an attack.
    struct TriggerData {
        DamageAmounts damageAmounts;
        /// By spread index, like the entities that each shot has hit.
        std::vector<HitOriginData> origins;
        std::vector<std::vector<uint32_t>> hitObjects;
        /// Hits that lay where they should, but were reported before the server had fired their shot.
        std::vector<HitData> earlyHits;
    };

    /// What the server knows of one attack.
    struct HitValidateData {
        double expiryTime = 0;
        int32_t randomSeed = 0;
        uint8_t fireSpread = 0;
        DamageInfo damageInfo;
        CharacterItemPtr weapon;
        BaseSkill* skill = nullptr;
        int32_t skillLevel = 0;
        std::vector<TriggerData> triggers;
    };

    static uint64_t MakeValidateId(const BaseGameEntity& attacker, int32_t randomSeed);
    std::shared_ptr<HitValidateData> FindValidation(const BaseGameEntity& attacker, int32_t randomSeed) const;
    void PerformValidation(BaseGameEntity& attacker, HitValidateData& attack, const HitData& hit) const;
    static void ApplyHit(BaseGameEntity& attacker, HitValidateData& attack, const HitData& hit);

    std::unordered_map<uint64_t, std::shared_ptr<HitValidateData>> _validatingHits;
    double _nextSweepTime = 0;
    /// By seed.
    OrderedMap<int32_t, std::vector<HitData>> _registeringHits;
};

} // namespace Orvane
