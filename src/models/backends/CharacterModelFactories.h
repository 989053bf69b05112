#pragma once

#include "gamedata/settings/GameSettings.h"

namespace Orvane {

class BaseCharacterModel;

/// For authoring tools: turns an imported model into a character model of one kind.
class ICharacterModelFactory {
public:
    virtual ~ICharacterModelFactory() = default;

    virtual std::string_view Name() const = 0;
    virtual DimensionType GetDimensionType() const = 0;
    /// An object that cannot carry the model is destroyed, with an error in the log.
    virtual bool ValidateSourceObject(SceneObject& obj) const = 0;
    virtual BaseCharacterModel* Setup(SceneObject& obj) const = 0;
};

/// Needs a ClipPlayer.
class AnimationCharacterModelFactory : public ICharacterModelFactory {
public:
    std::string_view Name() const override { return "Animation Character Model"; }
    DimensionType GetDimensionType() const override { return DimensionType::Dimension3D; }
    bool ValidateSourceObject(SceneObject& obj) const override;
    BaseCharacterModel* Setup(SceneObject& obj) const override;
};

/// Needs an Animator.
class AnimatorCharacterModelFactory : public ICharacterModelFactory {
public:
    std::string_view Name() const override { return "Animator Character Model"; }
    DimensionType GetDimensionType() const override { return DimensionType::Dimension3D; }
    bool ValidateSourceObject(SceneObject& obj) const override;
    BaseCharacterModel* Setup(SceneObject& obj) const override;
};

/// Needs an Animator.
class PlayableCharacterModelFactory : public ICharacterModelFactory {
public:
    std::string_view Name() const override { return "Playable Character Model"; }
    DimensionType GetDimensionType() const override { return DimensionType::Dimension3D; }
    bool ValidateSourceObject(SceneObject& obj) const override;
    BaseCharacterModel* Setup(SceneObject& obj) const override;
};

} // namespace Orvane
