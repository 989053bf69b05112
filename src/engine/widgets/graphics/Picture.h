#pragma once

#include "engine/widgets/graphics/Graphic.h"

namespace Orvane::Engine {

/// A sprite, or a plain rectangle without one. A sprite with a border is sliced, so that its corners keep their size.
class Picture : public Graphic {
public:
    /// From where a gauge fills. The last two sweep from twelve o'clock.
    enum class FillFrom { Left, Right, Bottom, Top, Clockwise, CounterClockwise };

    Picture() : Graphic(true) {}

    static void Describe(TypeBuilder<Picture>& type);

    Sprite* GetSprite() const { return _sprite; }
    /// A texture is a sprite too, and so is one that a camera draws into.
    void SetSprite(Sprite* sprite);
    /// Shows a texture made at run time, such as a download, and keeps it for as long as it does.
    void SetTexture(std::shared_ptr<Texture> texture);
    bool KeepsAspect() const { return _keepAspect; }
    void SetKeepAspect(bool keepAspect) { Change(_keepAspect, keepAspect); }
    /// How much of it shows, in 0..1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { Change(_fillAmount, amount > 0 ? std::min(amount, 1.0f) : 0); }
    void SetFillFrom(FillFrom from) { Change(_fillFrom, from); }

protected:
    void Build(Figure& figure, Vector2 size, float pixel) override;
    /// The figure at a fill amount of 1.
    virtual void BuildWhole(Figure& figure, Vector2 size, float pixel) const;

private:
    Ref<Sprite> _sprite;
    std::shared_ptr<Texture> _keptTexture;
    /// Overrides the sprite's own border, in its pixels.
    std::optional<Insets> _slice;
    /// Units to a pixel of a sliced border.
    float _sliceScale = 1;
    bool _keepAspect = false;
    /// Keeps the aspect by cropping the sprite, where `keepAspect` leaves a margin.
    bool _cover = false;
    float _fillAmount = 1;
    FillFrom _fillFrom = FillFrom::Left;
};

} // namespace Orvane::Engine
