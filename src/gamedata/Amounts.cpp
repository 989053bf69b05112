/*
 * Tells TypeBuilder the fields of each amount record, pairing a text name with the member that
 * holds the value. Every Describe gives the pointer to the definition first and its quantity
 * second. Amounts.h knows the definitions only by forward declaration, so their full types are
 * included here.
 */
#include "gamedata/Amounts.h"

#include "gamedata/characters/Attribute.h"
#include "gamedata/characters/Currency.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/items/AmmoType.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane {

void AttributeAmount::Describe(TypeBuilder<AttributeAmount>& type) {
    type.Field("attribute", &AttributeAmount::attribute);
    type.Field("amount", &AttributeAmount::amount);
}

// This amount is an IncrementalFloat, which needs a level before it is a number, while
// AttributeAmount has a plain float under the same field name.
void AttributeIncremental::Describe(TypeBuilder<AttributeIncremental>& type) {
    type.Field("attribute", &AttributeIncremental::attribute);
    type.Field("amount", &AttributeIncremental::amount);
}

// The effectiveness is a factor: 2, for a character with 10 points of the attribute, adds 20 in
// GetEffectivenessDamage.
void DamageEffectivenessAttribute::Describe(TypeBuilder<DamageEffectivenessAttribute>& type) {
    type.Field("attribute", &DamageEffectivenessAttribute::attribute);
    type.Field("effectiveness", &DamageEffectivenessAttribute::effectiveness);
}

// A single amount is not capped. CombineResistances holds the sum to the element's
// maxResistanceAmount.
void ResistanceAmount::Describe(TypeBuilder<ResistanceAmount>& type) {
    type.Field("damageElement", &ResistanceAmount::damageElement);
    type.Field("amount", &ResistanceAmount::amount);
}

void ResistanceIncremental::Describe(TypeBuilder<ResistanceIncremental>& type) {
    type.Field("damageElement", &ResistanceIncremental::damageElement);
    type.Field("amount", &ResistanceIncremental::amount);
}

void ArmorAmount::Describe(TypeBuilder<ArmorAmount>& type) {
    type.Field("damageElement", &ArmorAmount::damageElement);
    type.Field("amount", &ArmorAmount::amount);
}

void ArmorIncremental::Describe(TypeBuilder<ArmorIncremental>& type) {
    type.Field("damageElement", &ArmorIncremental::damageElement);
    type.Field("amount", &ArmorIncremental::amount);
}

// The element may be left null: ToKeyValuePair then puts the game's default element in its place.
void DamageAmount::Describe(TypeBuilder<DamageAmount>& type) {
    type.Field("damageElement", &DamageAmount::damageElement);
    type.Field("amount", &DamageAmount::amount);
}

void DamageIncremental::Describe(TypeBuilder<DamageIncremental>& type) {
    type.Field("damageElement", &DamageIncremental::damageElement);
    type.Field("amount", &DamageIncremental::amount);
}

// Both infliction records call their number rate, not amount.
void DamageInflictionAmount::Describe(TypeBuilder<DamageInflictionAmount>& type) {
    type.Field("damageElement", &DamageInflictionAmount::damageElement);
    type.Field("rate", &DamageInflictionAmount::rate);
}

void DamageInflictionIncremental::Describe(TypeBuilder<DamageInflictionIncremental>& type) {
    type.Field("damageElement", &DamageInflictionIncremental::damageElement);
    type.Field("rate", &DamageInflictionIncremental::rate);
}

void CurrencyAmount::Describe(TypeBuilder<CurrencyAmount>& type) {
    type.Field("currency", &CurrencyAmount::currency);
    type.Field("amount", &CurrencyAmount::amount);
}

void ItemAmount::Describe(TypeBuilder<ItemAmount>& type) {
    type.Field("item", &ItemAmount::item);
    type.Field("amount", &ItemAmount::amount);
}

void AmmoTypeAmount::Describe(TypeBuilder<AmmoTypeAmount>& type) {
    type.Field("ammoType", &AmmoTypeAmount::ammoType);
    type.Field("amount", &AmmoTypeAmount::amount);
}

// The level is whole, but CombineSkills can scale it by a rate and then rounds it up.
void SkillLevel::Describe(TypeBuilder<SkillLevel>& type) {
    type.Field("skill", &SkillLevel::skill);
    type.Field("level", &SkillLevel::level);
}

void SkillIncremental::Describe(TypeBuilder<SkillIncremental>& type) {
    type.Field("skill", &SkillIncremental::skill);
    type.Field("level", &SkillIncremental::level);
}

} // namespace Orvane
