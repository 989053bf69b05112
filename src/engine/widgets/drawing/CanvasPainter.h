#pragma once

#include "engine/widgets/drawing/Canvas.h"
#include "engine/widgets/drawing/Figure.h"

namespace Orvane::Engine {

/// Turns the tree of one canvas into draw lists and pointer targets, and keeps them until something in it changes.
class CanvasPainter {
public:
    void Invalidate() { _isStale = true; }
    /// Paints again what has changed on a root canvas and those inside it; with `force`, everything.
    void RefreshRoot(Canvas& root, bool force);

    bool HasTargets() const;
    /// Appends the targets at a point in the space of the draw lists, back to front.
    void HitTest(Vector2 point, std::vector<Graphic*>& hits) const;
    void Collect(const Canvas& root, std::vector<const DrawList*>& lists);

private:
    /// What an object inherits from those above it.
    struct Context {
        glm::mat3 toList{1};
        Color tint = Color::WHITE;
        Vector4 clip = UiBatch::UNCLIPPED;
        /// The canvas's scale where edges can be put on whole pixels, else 0.
        float pixelScale = 0;
        bool takesPointer = true;

        bool operator==(const Context&) const = default;
    };

    struct Target {
        Ref<Graphic> graphic;
        glm::mat3 fromList;
        Rect rect;
        Vector4 clip;
    };

    /// What lies between two inner canvases, followed by the second of them.
    struct Stretch {
        DrawList list;
        std::vector<Target> targets;
        Ref<Canvas> inner;
        Context innerContext;
    };

    /// The local pose with which an object was painted.
    struct PaintedPose {
        Ref<SceneObject> object;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    void Refresh(Canvas& canvas, const Context& context, bool force);
    bool HasAnythingMoved() const;
    bool HasLostATexture() const;
    void BeginStretch();
    void PaintTree(UiRect& rect, Context context);
    void PaintChild(SceneObject& child, Context context);
    void PaintGraphic(Graphic& graphic, const Rect& rect, const Context& context);
    void Append(const Figure& figure, const glm::mat3& toList, Color tint, const Vector4& clip);
    static CanvasPainter* InnerPainter(const Stretch& stretch);

    /// The first `_stretchCount` are in use; the others keep their memory.
    std::deque<Stretch> _stretches;
    size_t _stretchCount = 0;
    std::vector<PaintedPose> _poses;
    std::vector<Ref<const Texture>> _textures;
    Context _context;
    bool _isStale = true;
};

} // namespace Orvane::Engine
