/*
 * Shows the level, classes and attributes that an item asks for, measured against the playing
 * character. UpdateData handles the three parts one after another, and a part without a
 * requirement is hidden, so nothing remains from an item shown before.
 */
#include "ui/character/items/UIEquipmentItemRequirement.h"

#include "gamedata/GameSession.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "records/rules/CharacterLookups.h"
#include "ui/character/amounts/UIAttributeAmounts.h"

namespace Orvane {

void UIEquipmentItemRequirement::Describe(TypeBuilder<UIEquipmentItemRequirement>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyRequireLevel", &UIEquipmentItemRequirement::formatKeyRequireLevel);
    type.Field("formatKeyRequireLevelNotEnough", &UIEquipmentItemRequirement::formatKeyRequireLevelNotEnough);
    type.Field("formatKeyRequireClasses", &UIEquipmentItemRequirement::formatKeyRequireClasses);
    type.Field("formatKeyInvalidRequireClasses", &UIEquipmentItemRequirement::formatKeyInvalidRequireClasses);
    type.Field("uiTextRequireLevel", &UIEquipmentItemRequirement::uiTextRequireLevel);
    type.Field("uiTextRequireClasses", &UIEquipmentItemRequirement::uiTextRequireClasses);
    type.Field("uiRequireAttributeAmounts", &UIEquipmentItemRequirement::uiRequireAttributeAmounts);
}

void UIEquipmentItemRequirement::UpdateData() {
    const IEquipmentItem* item = Data();
    const IPlayerCharacterData* playing = GameSession::PlayingCharacter();
    const int32_t requiredLevel = item ? item->Requirement().level : 0;
    if (requiredLevel > 0) {
        // Without a playing character the level counts as 1. For a required level of 10, a
        // character of level 7 gets the not-enough text with both numbers, and one of level 10
        // gets the plain text with the 10 alone.
        const int32_t level = playing ? playing->Level() : 1;
        const std::string required = Text::Number(requiredLevel, "N0");
        ShowText(uiTextRequireLevel, true,
                 level < requiredLevel ? formatKeyRequireLevelNotEnough.Format(std::to_string(level), required)
                                       : formatKeyRequireLevel.Format(required));
    } else {
        ShowText(uiTextRequireLevel, false, "");
    }

    if (item && item->Requirement().HasAvailableClasses()) {
        const EquipmentRequirement& requirement = item->Requirement();
        const PlayerCharacter* own = playing ? Cast<PlayerCharacter>(GetDatabase(*playing)) : nullptr;
        std::string classes = requirement.availableClass ? requirement.availableClass->Title() : "";
        // Testing own first keeps a missing character from matching a requirement whose single
        // class is null.
        bool matches = own && requirement.availableClass == own;
        for (const PlayerCharacter* playerClass : requirement.availableClasses) {
            if (!playerClass)
                continue;
            // The slash goes in only once there is text. A single class Knight and a list of
            // Archer, null and Mage give "Knight/Archer/Mage".
            classes += classes.empty() ? playerClass->Title() : "/" + playerClass->Title();
            matches = matches || (own && playerClass == own);
        }
        ShowText(uiTextRequireClasses, true,
                 (matches ? formatKeyRequireClasses : formatKeyInvalidRequireClasses).Format(classes));
    } else {
        ShowText(uiTextRequireClasses, false, "");
    }

    if (UIAttributeAmounts* attributes = uiRequireAttributeAmounts) {
        // This return leaves the whole method, so a part added below this block would be skipped
        // when there is no item.
        if (!item)
            return attributes->Hide();
        // The options are set before SetData, so they are in place when the amounts arrive.
        // Equipment and skills count towards what the character has; buffs do not.
        attributes->displayType = UIAttributeAmounts::DisplayType::Requirement;
        attributes->includeEquipmentsForCurrentAmounts = true;
        attributes->includeBuffsForCurrentAmounts = false;
        attributes->includeSkillsForCurrentAmounts = true;
        attributes->isBonus = false;
        attributes->Show();
        // The cast makes the lookup of SetData start at the base class, whatever
        // UIAttributeAmounts declares under that name.
        static_cast<UISelectionEntry<AttributeAmounts>&>(*attributes).SetData(item->RequireAttributeAmounts());
    }
}

} // namespace Orvane
