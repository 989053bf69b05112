#pragma once

#include "engine/scene/Component.h"

namespace Orvane::Engine {

class Material;

/// `Only` casts a shadow and is not seen itself.
enum class ShadowCasting { Off, On, Only };

/// The base of everything that cameras draw. Without a platform it is only data.
class Drawable : public Component {
public:
    enum class Kind { Mesh, SkinnedMesh, Sprite, TileMap, Line, Particles };

    /// One for each part of a mesh, the last serving any parts beyond it; with none a mesh is matt in its vertex
    /// colours. Other drawables are unlit, and take only colour, blending and draw order from the first.
    std::vector<Material*> materials;
    /// Only meshes cast and receive shadows.
    ShadowCasting shadowCasting = ShadowCasting::On;
    bool receiveShadows = true;
    /// Hides it without touching its enabled flag.
    bool forcedOff = false;
    /// Among transparent things of one draw order, higher is drawn in front, whatever the distance.
    int sortingOrder = 0;

    static void Describe(TypeBuilder<Drawable>& type);
    /// The enabled ones, in no particular order.
    static const std::vector<Drawable*>& All();

    Kind GetKind() const { return _kind; }
    virtual Bounds WorldBounds() const = 0;

    /// Null when it has none for that part.
    Material* MaterialFor(size_t part) const;
    /// Swaps each shared material for a copy that lasts as long as this component, to be changed freely.
    const std::vector<Material*>& OwnMaterials();

    /// Whether a camera, or its shadows, showed it in this frame or the last.
    bool WasDrawnLately() const;
    /// For the platform.
    void MarkDrawn();

protected:
    explicit Drawable(Kind kind);

    void OnEnable() override;
    void OnDisable() override;

private:
    Kind _kind;
    int64_t _drawnFrame = -2;
    /// A twin of this component points at the same copies, so it helps to keep them alive.
    struct Copies {
        std::vector<std::shared_ptr<Material>> inherited;
        std::vector<std::shared_ptr<Material>> own;
    };
    friend struct Codec<Copies>;
    Copies _copies;
};

} // namespace Orvane::Engine
