#include "ui/shell/activators/CharacterImages.h"

#include "gamedata/GameInstance.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "records/IPlayerCharacterData.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {
namespace {

Sprite* LastSpriteFor(const auto* key, const auto& pairs, Sprite* fallback) {
    for (const auto& [pairKey, sprite] : pairs) {
        if (key && pairKey == key)
            fallback = sprite;
    }
    return fallback;
}

} // namespace

void BaseCharacterImage::Describe(TypeBuilder<BaseCharacterImage>& type) {
    type.Field("image", &BaseCharacterImage::image);
    type.Field("defaultSprite", &BaseCharacterImage::defaultSprite);
}

void BaseCharacterImage::OnCreate() {
    if (!image)
        image = GetComponent<Picture>();
}

void BaseCharacterImage::Update() {
    if (image && GameInstance::PlayingCharacter())
        image->SetSprite(SpriteFor(*GameInstance::PlayingCharacter()));
}

void ImageBasedOnEquippedWeaponType::WeaponTypeAndSprite::Describe(TypeBuilder<WeaponTypeAndSprite>& type) {
    type.Field("weaponType", &WeaponTypeAndSprite::weaponType);
    type.Field("sprite", &WeaponTypeAndSprite::sprite);
}

void ImageBasedOnEquippedWeaponType::Describe(TypeBuilder<ImageBasedOnEquippedWeaponType>& type) {
    type.Base<BaseCharacterImage>();
    type.Field("variesSprites", &ImageBasedOnEquippedWeaponType::variesSprites);
}

Sprite* ImageBasedOnEquippedWeaponType::SpriteFor(const IPlayerCharacterData& character) const {
    bool isLeftHand = false;
    const CharacterItemPtr entry = GetAvailableWeapon(character, isLeftHand);
    const IWeaponItem* weapon = entry ? entry->GetWeaponItem() : nullptr;
    return LastSpriteFor(weapon ? weapon->GetWeaponType() : nullptr, variesSprites, defaultSprite);
}

void ImageBasedOnPlayingCharacterClass::CharacterClassAndSprite::Describe(TypeBuilder<CharacterClassAndSprite>& type) {
    type.Field("characterClass", &CharacterClassAndSprite::characterClass);
    type.Field("sprite", &CharacterClassAndSprite::sprite);
}

void ImageBasedOnPlayingCharacterClass::Describe(TypeBuilder<ImageBasedOnPlayingCharacterClass>& type) {
    type.Base<BaseCharacterImage>();
    type.Field("variesSprites", &ImageBasedOnPlayingCharacterClass::variesSprites);
}

Sprite* ImageBasedOnPlayingCharacterClass::SpriteFor(const IPlayerCharacterData& character) const {
    return LastSpriteFor(Cast<PlayerCharacter>(GetDatabase(character)), variesSprites, defaultSprite);
}

} // namespace Orvane
