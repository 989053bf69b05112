#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

class IPlayerCharacterData;
class PlayerCharacter;
class WeaponType;

/// A picture whose sprite depends on the playing character.
class BaseCharacterImage : public Component {
public:
    /// The one on its own object when unset.
    Ref<Picture> image;
    Sprite* defaultSprite = nullptr;

    static void Describe(TypeBuilder<BaseCharacterImage>& type);

protected:
    void OnCreate() override;
    void Update() override;
    virtual Sprite* SpriteFor(const IPlayerCharacterData& character) const = 0;
};

/// Shows the kind of weapon that the playing character would attack with.
class ImageBasedOnEquippedWeaponType : public BaseCharacterImage {
public:
    /// Of two for one type, the later counts.
    struct WeaponTypeAndSprite {
        WeaponType* weaponType = nullptr;
        Sprite* sprite = nullptr;

        static void Describe(TypeBuilder<WeaponTypeAndSprite>& type);
    };

    std::vector<WeaponTypeAndSprite> variesSprites;

    static void Describe(TypeBuilder<ImageBasedOnEquippedWeaponType>& type);

protected:
    Sprite* SpriteFor(const IPlayerCharacterData& character) const override;
};

/// Shows the playing character's class.
class ImageBasedOnPlayingCharacterClass : public BaseCharacterImage {
public:
    /// Of two for one class, the later counts.
    struct CharacterClassAndSprite {
        PlayerCharacter* characterClass = nullptr;
        Sprite* sprite = nullptr;

        static void Describe(TypeBuilder<CharacterClassAndSprite>& type);
    };

    std::vector<CharacterClassAndSprite> variesSprites;

    static void Describe(TypeBuilder<ImageBasedOnPlayingCharacterClass>& type);

protected:
    Sprite* SpriteFor(const IPlayerCharacterData& character) const override;
};

} // namespace Orvane
