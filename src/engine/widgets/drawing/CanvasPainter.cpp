/*
 * Walks the objects under a canvas and turns their graphics into vertices, batches and pointer
 * targets, passing transform, tint and clip down from parent to child. The result is cut into
 * stretches at each inner canvas, which has a painter of its own, so either can be painted again
 * without the other. Refresh has to run before HitTest and Collect, which read the stored
 * stretches and go through them in the same order: a stretch, then the inner canvas that ends it.
 */
#include "engine/widgets/drawing/CanvasPainter.h"

#include "engine/widgets/graphics/ClipArea.h"
#include "engine/widgets/graphics/Graphic.h"
#include "engine/widgets/graphics/OpacityGroup.h"

namespace Orvane::Engine {
namespace {

// Shared by all painters, so that no two lists get the same id.
uint64_t lastDrawListId = 0;

// Drops depth and keeps a flat transform whose columns are the x axis, the y axis and the
// position. A turn of 60 degrees about the vertical axis thus halves the width.
glm::mat3 FlatPose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 turn = rotation == Quaternion() ? glm::mat3(1) : glm::mat3_cast(rotation);
    return {Vector3(Vector2(turn[0]) * scale.x, 0), Vector3(Vector2(turn[1]) * scale.y, 0),
            Vector3(Vector2(position), 1)};
}

Vector2 Apply(const glm::mat3& matrix, Vector2 point) {
    return {matrix[0].x * point.x + matrix[1].x * point.y + matrix[2].x,
            matrix[0].y * point.x + matrix[1].y * point.y + matrix[2].y};
}

/// (left, bottom, right, top) of a transformed rectangle.
Vector4 ExtentOf(const Rect& rect, const glm::mat3& matrix) {
    const Vector2 center = Apply(matrix, rect.Center());
    // Absolute values keep the extent positive under any turn: a 10 by 4 rectangle turned by 90
    // degrees gets half sizes of 2 and 5.
    const Vector2 half =
        (glm::abs(Vector2(matrix[0])) * rect.width + glm::abs(Vector2(matrix[1])) * rect.height) * 0.5f;
    return {center - half, center + half};
}

Vector4 Overlap(const Vector4& a, const Vector4& b) {
    // Where the two do not meet, the result has its left beyond its right or its bottom above its
    // top, which IsInsideOut detects.
    return {glm::max(Vector2(a), Vector2(b)), glm::min(Vector2(a.z, a.w), Vector2(b.z, b.w))};
}

// Equal edges do not count, because HitTest passes a single point as an extent without size.
bool IsInsideOut(const Vector4& extent) {
    return extent.x > extent.z || extent.y > extent.w;
}

template <class T>
T* EnabledAs(Component& component) {
    return component.IsActiveAndEnabled() ? Cast<T>(&component) : nullptr;
}

} // namespace

void CanvasPainter::RefreshRoot(Canvas& root, bool force) {
    Context context;
    // A root in the world keeps the identity and a pixel scale of 0: it is painted in its own
    // space, and Collect supplies the way into the world.
    if (root.mode == Canvas::Mode::Overlay) {
        context.pixelScale = root.ScaleFactor();
        context.toList = FlatPose(root.Owner().Position(), {}, Vector3(context.pixelScale));
    }
    Refresh(root, context, force);
}

void CanvasPainter::Refresh(Canvas& canvas, const Context& context, bool force) {
    // The context is baked into the vertices, so a new tint, clip or transform from outside calls
    // for painting again, just as a change within does.
    if (force || _isStale || context != _context || HasAnythingMoved() || HasLostATexture()) {
        _context = context;
        _stretchCount = 0;
        _poses.clear();
        _textures.clear();
        BeginStretch();
        PaintTree(canvas.Area(), context);
        _isStale = false;
    }
    // Runs even when this canvas was up to date, since an inner one may have changed by itself.
    for (size_t i = 0; i < _stretchCount; ++i) {
        if (CanvasPainter* inner = InnerPainter(_stretches[i]))
            inner->Refresh(*_stretches[i].inner, _stretches[i].innerContext, force);
    }
}

// Comparing local poses is cheaper than being told of world poses: a name plate that follows its owner, for one,
// moves every frame without needing to be painted again.
bool CanvasPainter::HasAnythingMoved() const {
    return std::ranges::any_of(_poses, [](const PaintedPose& pose) {
        const SceneObject* object = pose.object;
        // An object that is gone counts as moved.
        return !object || object->LocalPosition() != pose.position || object->LocalScale() != pose.scale ||
               object->LocalRotation() != pose.rotation;
    });
}

bool CanvasPainter::HasLostATexture() const {
    return std::ranges::any_of(_textures, [](const Ref<const Texture>& texture) { return !texture; });
}

CanvasPainter* CanvasPainter::InnerPainter(const Stretch& stretch) {
    // Looked up at each use, so an inner canvas that is disabled disappears without painting the
    // outer one again.
    return stretch.inner && stretch.inner->IsActiveAndEnabled() ? stretch.inner->_painter.get() : nullptr;
}

void CanvasPainter::BeginStretch() {
    // A deque keeps its elements in place when it grows at the end, so list pointers given out by
    // Collect do not move.
    if (_stretchCount == _stretches.size())
        _stretches.emplace_back().list.id = ++lastDrawListId;
    Stretch& stretch = _stretches[_stretchCount++];
    // A reused list keeps its id; the version tells its new contents from the old.
    ++stretch.list.version;
    stretch.list.vertices.clear();
    stretch.list.indices.clear();
    stretch.list.batches.clear();
    stretch.targets.clear();
    stretch.inner = nullptr;
}

void CanvasPainter::PaintTree(UiRect& rect, Context context) {
    const SceneObject& object = rect.Owner();
    const Rect area = rect.ArrangedRect();
    context.tint = context.tint * rect.Tint();
    bool clips = false;
    // Goes through all components before any graphic is painted, so their order does not matter.
    // Two groups of opacity 0.5 multiply to 0.25.
    for (const auto& component : object.Components()) {
        if (const auto* group = EnabledAs<OpacityGroup>(*component)) {
            context.tint.a *= group->Opacity();
            context.takesPointer &= group->BlocksPointer();
        }
        clips |= EnabledAs<ClipArea>(*component) != nullptr;
    }
    for (const auto& component : object.Components()) {
        if (auto* graphic = EnabledAs<Graphic>(*component))
            PaintGraphic(*graphic, area, context);
    }
    // Applied after the object's own graphics, so it cuts its children but not itself. Under a
    // turned transform it is the upright box around the area.
    if (clips)
        context.clip = Overlap(context.clip, ExtentOf(area, context.toList));
    for (SceneObject* child : object.Children())
        PaintChild(*child, context);
}

void CanvasPainter::PaintChild(SceneObject& child, Context context) {
    UiRect* rect = child.IsActive() ? child.GetComponent<UiRect>() : nullptr;
    if (!rect || !rect->IsActiveAndEnabled())
        return;
    // Valid until the next child is added to the list, so it must not be used after PaintTree has
    // been called.
    const PaintedPose& pose =
        _poses.emplace_back(&child, child.LocalPosition(), child.LocalRotation(), child.LocalScale());
    context.toList *= FlatPose(pose.position, pose.rotation, pose.scale);
    if (!rect->_canvas)
        return PaintTree(*rect, context);

    // Ending the stretch here keeps the order: what was painted earlier lies behind the inner
    // canvas, and what follows goes into a new stretch in front of it.
    Stretch& stretch = _stretches[_stretchCount - 1];
    stretch.inner = rect->_canvas;
    stretch.innerContext = context;
    BeginStretch();
}

void CanvasPainter::PaintGraphic(Graphic& graphic, const Rect& rect, const Context& context) {
    const Vector4 extent = ExtentOf(rect, context.toList);
    // A graphic that may draw beyond its rectangle cannot be skipped by looking at the rectangle
    // alone.
    if (graphic.StaysInside() && IsInsideOut(Overlap(extent, context.clip)))
        return;
    // Comes before the test of the tint, so a fully transparent graphic can still take the
    // pointer.
    if (graphic.IsPointerTarget() && context.takesPointer)
        _stretches[_stretchCount - 1].targets.push_back({&graphic, glm::inverse(context.toList), rect, context.clip});
    const Color tint = context.tint * graphic.FigureTint();
    if (tint.a <= 0)
        return;

    // A figure begins at its bottom left, which goes on a whole pixel unless it is turned or scaled.
    glm::mat3 toList = context.toList;
    toList[2] = Vector3(Apply(toList, rect.Min()), 1);
    Vector2 size = rect.Size();
    const float scale = context.pixelScale;
    // Holds for an upright graphic whose whole scale is that of the canvas; others keep their
    // exact place and size.
    if (scale > 0 && Vector2(toList[0]) == Vector2(scale, 0) && Vector2(toList[1]) == Vector2(0, scale)) {
        // Rounds edges rather than the size, so neighbours that share an edge still meet. Edges at
        // 10.3 and 20.5 go to 10 and 21, and at a scale of 2 the figure is 5.5 units wide. The
        // extra thousandth sends an edge just short of a half upwards too.
        const Vector4 snapped = glm::floor(extent + 0.501f);
        toList[2] = {snapped.x, snapped.y, 1};
        size = Vector2(snapped.z - snapped.x, snapped.w - snapped.y) / scale;
    }
    Append(graphic.FigureFor(size, scale > 0 ? 1 / scale : 1), toList, tint, context.clip);
}

void CanvasPainter::Append(const Figure& figure, const glm::mat3& toList, Color tint, const Vector4& clip) {
    if (figure.indices.empty())
        return;
    DrawList& list = _stretches[_stretchCount - 1].list;
    // A figure without a texture fits any batch of the same clip, and a batch without one takes
    // the first that comes. Plain, A, plain, A make one batch, and a B after them starts another.
    // Trying just the last batch preserves the drawing order.
    const auto fits = [&](const UiBatch& batch) {
        return batch.clip == clip && (!figure.texture || !batch.texture || batch.texture == figure.texture);
    };
    if (list.batches.empty() || !fits(list.batches.back()))
        list.batches.push_back({.firstIndex = static_cast<uint32_t>(list.indices.size()), .clip = clip});
    UiBatch& batch = list.batches.back();
    batch.indexCount += static_cast<uint32_t>(figure.indices.size());
    // The texture is also remembered in the painter, where HasLostATexture watches it.
    if (figure.texture && !batch.texture)
        batch.texture = _textures.emplace_back(figure.texture);

    const auto firstVertex = static_cast<uint32_t>(list.vertices.size());
    const auto addedIndices = list.indices.insert(list.indices.end(), figure.indices.begin(), figure.indices.end());
    // Figures count their vertices from 0; after 8 earlier vertices, indices 0, 1, 2 become 8, 9,
    // 10.
    std::for_each(addedIndices, list.indices.end(), [&](uint32_t& index) { index += firstVertex; });

    const bool isTinted = tint != Color::WHITE;
    const Vector4 factors(tint.r, tint.g, tint.b, tint.a);
    list.vertices.insert(list.vertices.end(), figure.vertices.begin(), figure.vertices.end());
    for (UiVertex& vertex : std::span(list.vertices).subspan(firstVertex)) {
        vertex.position = Apply(toList, vertex.position);
        // The clamp stops a tint above 1 from overflowing: 200 times 1.5 ends at 255.
        if (isTinted)
            vertex.color = glm::clamp(Vector4(vertex.color) * factors + 0.5f, 0.0f, 255.0f);
    }
}

bool CanvasPainter::HasTargets() const {
    // A second stretch means there is an inner canvas, which counts as having targets without
    // being asked.
    return _stretchCount > 1 || (_stretchCount == 1 && !_stretches.front().targets.empty());
}

void CanvasPainter::HitTest(Vector2 point, std::vector<Graphic*>& hits) const {
    for (size_t i = 0; i < _stretchCount; ++i) {
        for (const Target& target : _stretches[i].targets) {
            // The point is taken into the graphic's own space, so a turned graphic is hit by its
            // true shape, while the clip is compared in the space of the list.
            if (target.rect.Contains(Apply(target.fromList, point)) && target.graphic &&
                !IsInsideOut(Overlap(target.clip, Vector4(point, point))))
                hits.push_back(target.graphic);
        }
        if (const CanvasPainter* inner = InnerPainter(_stretches[i]))
            inner->HitTest(point, hits);
    }
}

void CanvasPainter::Collect(const Canvas& root, std::vector<const DrawList*>& lists) {
    for (size_t i = 0; i < _stretchCount; ++i) {
        DrawList& list = _stretches[i].list;
        // Inner canvases are handed the same root, so its mode, place and layer hold for them too.
        // Setting these at each call lets a canvas move through the world without being painted
        // again.
        list.inWorld = root.mode == Canvas::Mode::World;
        list.toWorld = list.inWorld ? root.Owner().LocalToWorld() : Matrix4(1);
        list.layer = root.Owner().Layer();
        if (!list.batches.empty())
            lists.push_back(&list);
        if (CanvasPainter* inner = InnerPainter(_stretches[i]))
            inner->Collect(root, lists);
    }
}

} // namespace Orvane::Engine
