#pragma once

#include "gamedata/Lazy.h"
#include "gamedata/characters/BaseCharacter.h"

namespace Orvane {

/// Where new characters of a faction begin.
struct StartMapByCondition {
    /// Null serves every faction that has no point of its own.
    Faction* forFaction = nullptr;
    /// Null means the first map of the game.
    BaseMapInfo* startMap = nullptr;
    bool useOverrideStartPosition = false;
    Vector3 overrideStartPosition;
    bool useOverrideStartRotation = false;
    Vector3 overrideStartRotation;

    static void Describe(TypeBuilder<StartMapByCondition>& type);

    BaseMapInfo* StartMap() const;
    Vector3 StartPosition() const;
    Vector3 StartRotation() const;
};

/// A place in the game; the rotation is in Euler degrees.
struct StartPoint {
    BaseMapInfo* startMap = nullptr;
    Vector3 position;
    Vector3 rotation;
};

/// A playable class, with what a new character of it has and where it begins.
class PlayerCharacter : public BaseCharacter {
public:
    std::vector<SkillLevel> skillLevels;
    BaseItem* rightHandEquipItem = nullptr;
    BaseItem* leftHandEquipItem = nullptr;
    /// May hold nulls.
    std::vector<BaseItem*> armorItems;
    std::vector<ItemAmount> startItems;
    BaseMapInfo* startMap = nullptr;
    bool useOverrideStartPosition = false;
    Vector3 overrideStartPosition;
    bool useOverrideStartRotation = false;
    Vector3 overrideStartRotation;
    std::vector<StartMapByCondition> startPointsByCondition;

    static void Describe(TypeBuilder<PlayerCharacter>& type);

    BaseItem* RightHandEquipItem() const { return rightHandEquipItem; }
    BaseItem* LeftHandEquipItem() const { return leftHandEquipItem; }
    const std::vector<BaseItem*>& ArmorItems() const { return armorItems; }
    const std::vector<ItemAmount>& StartItems() const { return startItems; }
    BaseMapInfo* StartMap() const { return OwnStart().StartMap(); }
    Vector3 StartPosition() const { return OwnStart().StartPosition(); }
    Vector3 StartRotation() const { return OwnStart().StartRotation(); }
    /// One of the start points for the character's faction, or else the class's own.
    StartPoint GetStartMapAndTransform(const IPlayerCharacterData& character) const;
    const SkillLevels& CacheSkillLevels() const override;

    /// Removes the start equipment that could not be worn together.
    bool Validate() override;
    void PrepareRelatesData() override;

private:
    StartMapByCondition OwnStart() const;
    bool ValidateHands();
    bool ValidateArmors();

    Lazy<SkillLevels> _skillLevels;
};

} // namespace Orvane
