#pragma once

#include "records/entries/CharacterAttribute.h"
#include "ui/character/DefinitionDisplay.h"
#include "ui/character/UIDataForCharacter.h"

namespace Orvane {

/// A character's own points of an attribute, and the amount to show, which usually includes equipment and buffs.
struct UICharacterAttributeData {
    CharacterAttributePtr characterAttribute;
    float targetAmount = 0;

    UICharacterAttributeData() = default;
    UICharacterAttributeData(CharacterAttributePtr entry, float amount)
        : characterAttribute(std::move(entry)), targetAmount(amount) {}
    explicit UICharacterAttributeData(const CharacterAttributePtr& entry)
        : UICharacterAttributeData(entry, entry ? float(entry->amount) : 0) {}
    UICharacterAttributeData(const Attribute& attribute, int32_t level)
        : UICharacterAttributeData(CharacterAttribute::Create(attribute, level)) {}
};

/// Shows one attribute of a character, and asks to spend a stat point on it.
class UICharacterAttribute : public UIDataForCharacter<UICharacterAttributeData>, public DefinitionDisplay {
public:
    UILocaleKeySetting formatKeyAmount = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<TextWrapper> uiTextAmount;
    /// One of these two is raised at each periodic redraw.
    Event<> onAbleToIncrease;
    Event<> onUnableToIncrease;

    static void Describe(TypeBuilder<UICharacterAttribute>& type);

    const CharacterAttributePtr& GetCharacterAttribute() const { return Data().characterAttribute; }
    float Amount() const { return Data().targetAmount; }
    Attribute* GetAttribute() const {
        return GetCharacterAttribute() ? GetCharacterAttribute()->GetAttribute() : nullptr;
    }

    /// The server decides whether the point may be spent.
    void OnClickAdd();

protected:
    void UpdateUI() override;
    void UpdateData() override;
};

} // namespace Orvane
