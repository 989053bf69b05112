#pragma once

#include "engine/physics/SurfaceCollider.h"

namespace Orvane::Engine {

/// Ground given as a regular grid of heights, which stretches from the origin along +X and +Z.
class HeightField : public Asset {
public:
    static void Describe(TypeBuilder<HeightField>& type);

    const std::shared_ptr<const TriangleSurface>& Surface() const { return _surface; }

protected:
    void OnLoaded() override;

private:
    /// Along X and Z.
    Positive<Vector2> _size{Vector2(1)};
    /// One row for each z, with one height for each x.
    std::vector<std::vector<float>> _heights;
    std::shared_ptr<const TriangleSurface> _surface;
};

/// Makes a height field solid.
class HeightFieldCollider : public SurfaceCollider {
public:
    static void Describe(TypeBuilder<HeightFieldCollider>& type);

    HeightField* Field() const { return _field; }
    void SetField(HeightField* field) { Reshape(_field, field); }

    const std::shared_ptr<const TriangleSurface>& Surface() const override;

private:
    HeightField* _field = nullptr;
};

} // namespace Orvane::Engine
