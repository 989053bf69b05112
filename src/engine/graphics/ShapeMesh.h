#pragma once

#include "engine/graphics/Mesh.h"

namespace Orvane::Engine {

/// A simple faceted solid around its origin, which content can write in place of a model.
class ShapeMesh : public Mesh {
public:
    /// A `Floor` is one rectangle that faces up. Round shapes stand upright.
    enum class Shape { Box, Floor, Sphere, Cylinder, Cone };

    Shape shape = Shape::Box;
    Vector3 size{1};
    /// How many sides a round shape has.
    int segments = 12;

    static void Describe(TypeBuilder<ShapeMesh>& type);

    /// Makes and commits the triangles. Loading does this.
    void Build();

protected:
    void OnLoaded() override { Build(); }

private:
    void AddQuad(std::array<Vector3, 4> corners, Rect uvArea = {0, 0, 1, 1});
    void AddSide(Vector3 center, Vector3 normal, Vector3 up);
    /// Turns an outline of (radius, height) points, from the bottom up, about the upright axis.
    void AddTurned(const std::vector<Vector2>& outline);
};

} // namespace Orvane::Engine
