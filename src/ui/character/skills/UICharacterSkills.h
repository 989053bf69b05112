#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/skills/SkillRecords.h"
#include "ui/character/FollowedCharacter.h"
#include "ui/character/skills/UICharacterSkill.h"
#include "ui/shell/lists/UIListPanel.h"

namespace Orvane {

namespace UICharacterSkillsUtils {

/// The skills of these categories and types; an empty filter lets all through, and so does a skill's empty category.
/// The categories are trimmed and lowered in place.
SkillLevels GetFilteredList(const SkillLevels& list, std::vector<std::string>& categories,
                            std::span<const SkillType> types);

} // namespace UICharacterSkillsUtils

/// Lists a character's skills; those of the playing character, unless it is told otherwise.
class UICharacterSkills : public UIListPanel<UICharacterSkill, UICharacterSkillSelectionManager> {
public:
    std::vector<std::string> filterCategories;
    std::vector<SkillType> filterSkillTypes;

    static void Describe(TypeBuilder<UICharacterSkills>& type);

    bool NotForOwningCharacter() const { return _notForOwningCharacter; }
    void SetNotForOwningCharacter(bool notForOwningCharacter);
    ICharacterData* Character() const { return _character; }
    const SkillLevels& LoadedList() const { return _loadedList; }

    /// Every skill that the character has or may learn, at its level with equipment.
    void UpdateData(ICharacterData* character);
    void UpdateData(ICharacterData* character, SkillLevels skills);
    void UpdateData(ICharacterData* character, const OrderedMap<int32_t, int32_t>& levelsByDataId);
    void UpdateData(ICharacterData* character, std::span<const SkillLevel> skills);
    virtual void GenerateList();

    void UpdateOwningCharacterData();
    void RegisterOwningCharacterEvents();
    void UnregisterOwningCharacterEvents() { _followed.Stop(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _notForOwningCharacter = false;
    Ref<ICharacterData> _character;
    SkillLevels _loadedList;
    FollowedCharacter _followed;
};

} // namespace Orvane
