#pragma once

#include "gamedata/Forward.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// The place that a layout gives to the amount of one definition.
struct UITextPair {
    Ref<TextWrapper> uiText;
    Ref<Picture> imageIcon;
    /// What is hidden with an amount of zero, if the view hides those.
    Ref<SceneObject> root;

    static void Describe(TypeBuilder<UITextPair>& type);
};

/// The place of one attribute.
struct UIAttributeTextPair : UITextPair {
    Attribute* attribute = nullptr;

    static void Describe(TypeBuilder<UIAttributeTextPair>& type);
    Attribute* Definition() const { return attribute; }
};

/// The place of one currency.
struct UICurrencyTextPair : UITextPair {
    Currency* currency = nullptr;

    static void Describe(TypeBuilder<UICurrencyTextPair>& type);
    Currency* Definition() const { return currency; }
};

/// The place of one item.
struct UIItemTextPair : UITextPair {
    BaseItem* item = nullptr;

    static void Describe(TypeBuilder<UIItemTextPair>& type);
    BaseItem* Definition() const { return item; }
};

/// The place of one skill.
struct UISkillTextPair : UITextPair {
    BaseSkill* skill = nullptr;

    static void Describe(TypeBuilder<UISkillTextPair>& type);
    BaseSkill* Definition() const { return skill; }
};

/// The place of one damage element.
struct UIDamageElementTextPair : UITextPair {
    /// The game's default element when unset.
    DamageElement* damageElement = nullptr;

    static void Describe(TypeBuilder<UIDamageElementTextPair>& type);
    DamageElement* Definition() const;
};

using UIResistanceTextPair = UIDamageElementTextPair;
using UIArmorTextPair = UIDamageElementTextPair;

} // namespace Orvane
