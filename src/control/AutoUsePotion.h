#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class BasePlayerCharacterEntity;

/// Has the playing character drink a potion whenever one of its vitals runs low.
class AutoUsePotion : public Component {
public:
    enum class ConditionType { Hp, Mp, Stamina, Food, Water };

    ConditionType conditionType = ConditionType::Hp;
    /// A share of the maximum.
    float useWhenRateLessThan = 0.5f;
    /// Only potions with this auto-use key are drunk.
    std::string key = "HpPotion";
    /// The seconds until the next look.
    float useCooldown = 0;

    static void Describe(TypeBuilder<AutoUsePotion>& type);

protected:
    void Update() override;

private:
    bool IsLow(const BasePlayerCharacterEntity& character) const;
};

} // namespace Orvane
