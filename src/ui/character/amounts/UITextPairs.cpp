/*
 * Registers the fields of the label pairs, so that layouts can fill them in. Each derived pair
 * registers its definition first and then the label, icon and root of its base.
 */
#include "ui/character/amounts/UITextPairs.h"

#include "gamedata/GameInstance.h"

namespace Orvane {

void UITextPair::Describe(TypeBuilder<UITextPair>& type) {
    type.Field("uiText", &UITextPair::uiText);
    type.Field("imageIcon", &UITextPair::imageIcon);
    type.Field("root", &UITextPair::root);
}

void UIAttributeTextPair::Describe(TypeBuilder<UIAttributeTextPair>& type) {
    type.Field("attribute", &UIAttributeTextPair::attribute);
    type.Base<UITextPair>();
}

void UICurrencyTextPair::Describe(TypeBuilder<UICurrencyTextPair>& type) {
    type.Field("currency", &UICurrencyTextPair::currency);
    type.Base<UITextPair>();
}

void UIItemTextPair::Describe(TypeBuilder<UIItemTextPair>& type) {
    type.Field("item", &UIItemTextPair::item);
    type.Base<UITextPair>();
}

void UISkillTextPair::Describe(TypeBuilder<UISkillTextPair>& type) {
    type.Field("skill", &UISkillTextPair::skill);
    type.Base<UITextPair>();
}

void UIDamageElementTextPair::Describe(TypeBuilder<UIDamageElementTextPair>& type) {
    type.Field("damageElement", &UIDamageElementTextPair::damageElement);
    type.Base<UITextPair>();
}

// The fallback is looked up on each call and not stored, so an unset field stays unset and follows
// the current game instance.
DamageElement* UIDamageElementTextPair::Definition() const {
    if (damageElement)
        return damageElement;
    // Without a game instance there is no default either, so callers have to expect null.
    return GameInstance::Singleton() ? GameInstance::Singleton()->DefaultDamageElement() : nullptr;
}

} // namespace Orvane
