/*
 * Lists a character's skills with the levels to show, filtered by category and type. The
 * UpdateData overloads turn their different inputs into one map of skill to level, store it with
 * the character and finish in GenerateList, which filters the map and sets up the rows. While the
 * panel follows the playing character, changes to its data id, equipment, weapon sets or skills
 * run the same path again.
 */
#include "ui/character/skills/UICharacterSkills.h"

#include "gamedata/GameInstance.h"
#include "records/rules/CharacterLayers.h"
#include "records/rules/CharacterLookups.h"
#include "ui/character/skills/UICharacterSkillDragHandler.h"

namespace Orvane {

SkillLevels UICharacterSkillsUtils::GetFilteredList(const SkillLevels& list, std::vector<std::string>& categories,
                                                    std::span<const SkillType> types) {
    // Normalises the caller's own list in place, so " Fire " becomes "fire" there too. Repeating
    // this on a later call changes nothing more.
    for (std::string& category : categories)
        category = Text::ToLower(Text::Trim(category));
    SkillLevels filtered;
    for (const auto& [skill, level] : list) {
        if (!skill)
            continue;
        const std::string category = Text::ToLower(Text::Trim(skill->category));
        // An empty filter lets everything through, and a skill without a category passes every
        // category filter. The type filter has no such exception for the skill.
        const bool isOfCategory = categories.empty() || category.empty() || Contains(categories, category);
        const bool isOfType = types.empty() || Contains(types, skill->GetSkillType());
        if (isOfCategory && isOfType)
            filtered.insert_or_assign(skill, level);
    }
    return filtered;
}

void UICharacterSkills::Describe(TypeBuilder<UICharacterSkills>& type) {
    type.Base<UIListPanel>();
    type.Field("filterCategories", &UICharacterSkills::filterCategories);
    type.Field("filterSkillTypes", &UICharacterSkills::filterSkillTypes);
    type.Field("notForOwningCharacter", &UICharacterSkills::_notForOwningCharacter);
}

void UICharacterSkills::SetNotForOwningCharacter(bool notForOwningCharacter) {
    _notForOwningCharacter = notForOwningCharacter;
    RegisterOwningCharacterEvents();
}

void UICharacterSkills::OnEnable() {
    UIListPanel::OnEnable();
    UpdateOwningCharacterData();
    RegisterOwningCharacterEvents();
}

void UICharacterSkills::OnDisable() {
    UIListPanel::OnDisable();
    UnregisterOwningCharacterEvents();
}

void UICharacterSkills::RegisterOwningCharacterEvents() {
    // Ends the earlier following in either case, so turning the flag on also stops updates that
    // were already running.
    UnregisterOwningCharacterEvents();
    if (_notForOwningCharacter)
        return;
    _followed.Follow(this, &UICharacterSkills::UpdateOwningCharacterData, &BasePlayerCharacterEntity::onDataIdChange,
                     &BasePlayerCharacterEntity::onEquipWeaponSetChange,
                     &BasePlayerCharacterEntity::onSelectableWeaponSetsOperation,
                     &BasePlayerCharacterEntity::onEquipItemsOperation, &BasePlayerCharacterEntity::onSkillsOperation);
}

void UICharacterSkills::UpdateOwningCharacterData() {
    if (!_notForOwningCharacter && GameSession::PlayingCharacter())
        UpdateData(GameSession::PlayingCharacter());
}

void UICharacterSkills::UpdateData(ICharacterData* character) {
    _character = character;
    // Cleared first, so that a null character or one without a database entry gives an empty list
    // instead of the previous skills.
    _loadedList.clear();
    if (character && GetDatabase(*character))
        _loadedList = GetSkills(*character, true);
    GenerateList();
}

void UICharacterSkills::UpdateData(ICharacterData* character, SkillLevels skills) {
    _character = character;
    _loadedList = std::move(skills);
    GenerateList();
}

void UICharacterSkills::UpdateData(ICharacterData* character, const OrderedMap<int32_t, int32_t>& levelsByDataId) {
    SkillLevels skills;
    for (const auto& [dataId, level] : levelsByDataId) {
        // Ids that aren't registered are left out.
        if (BaseSkill* skill = ValueOr(GameInstance::Skills, dataId))
            skills.insert_or_assign(skill, level);
    }
    UpdateData(character, std::move(skills));
}

void UICharacterSkills::UpdateData(ICharacterData* character, std::span<const SkillLevel> skills) {
    SkillLevels levels;
    for (const SkillLevel& entry : skills) {
        if (entry.skill)
            levels.insert_or_assign(entry.skill, entry.level);
    }
    UpdateData(character, std::move(levels));
}

void UICharacterSkills::GenerateList() {
    const SkillLevels filtered =
        UICharacterSkillsUtils::GetFilteredList(_loadedList, filterCategories, filterSkillTypes);
    ICharacterData* character = _character;
    std::vector<std::pair<BaseSkill*, int32_t>> entries;
    // Without a character no entries are made, so the row setup below, which dereferences it,
    // doesn't run.
    if (character) {
        for (const auto& [skill, level] : filtered)
            entries.emplace_back(skill, level);
    }
    Rebuild(
        entries,
        [character](int, const std::pair<BaseSkill*, int32_t>& entry, UICharacterSkill& ui) {
            const auto& [skill, level] = entry;
            const int index = IndexOfSkill(*character, skill->DataId());
            // The learned level goes into the record and the listed level is the one shown. A
            // skill learned at 3 and listed at 5 displays 5, while its level-up check uses 3. A
            // skill that isn't learned gets a negative index and a learned level of 0.
            const int32_t learned = index >= 0 ? character->Skills()[index]->level : 0;
            ui.Setup(UICharacterSkillData(CharacterSkill::Create(*skill, learned), level), character, index);
            // Inactive children are searched too, so a drag handler that is switched off at this
            // moment still gets its source.
            if (auto* handle = ui.Owner().FindInChildren<UICharacterSkillDragHandler>(Inactive::Include))
                handle->SetupForSkills(&ui);
        },
        [](const UICharacterSkillData& data) { return data.characterSkill ? data.characterSkill->dataId : 0; });
}

} // namespace Orvane
