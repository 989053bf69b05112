#include "platform/rendering/ScenePainter.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Quality.h"
#include "platform/gl/GlHelpers.h"
#include "platform/rendering/FlatShapes.h"
#include "platform/rendering/Lighting.h"
#include "platform/rendering/Shaders.h"

namespace Orvane::Engine::Platform {

namespace {

bool IsMesh(const Drawable& drawable) {
    return drawable.GetKind() == Drawable::Kind::Mesh || drawable.GetKind() == Drawable::Kind::SkinnedMesh;
}

/// The sky covers whatever has written no depth.
bool GoesBeforeSky(const MeshPiece& piece) {
    return !piece.material->IsTransparent() && piece.material->WritesDepth() &&
           piece.drawOrder < Material::TRANSPARENT_ORDER;
}

Bounds CullingBounds(const Drawable& drawable) {
    Bounds bounds = drawable.WorldBounds();
    // Leaves room for any pose, so that bones need not be read to find that nobody sees them.
    if (drawable.GetKind() == Drawable::Kind::SkinnedMesh)
        bounds.size = Vector3(1.6f * Math::Length(bounds.size));
    return bounds;
}

/// How far a shadow may reach from its caster, along the light.
constexpr float LONGEST_SHADOW = 80;

/// Whether anything of the box, or of the shadow that it throws down to a little below its foot, may be in view.
bool MayCastIntoView(const Bounds& box, Vector3 lightDirection, const Frustum& view) {
    const float descent = -lightDirection.y;
    const float length = descent > 0 ? std::min((box.size.y + 2) / descent, LONGEST_SHADOW) : LONGEST_SHADOW;
    const Vector3 shadowCenter = box.center + lightDirection * length;
    const Vector3 min = glm::min(box.Min(), shadowCenter - box.Extents());
    const Vector3 max = glm::max(box.Max(), shadowCenter + box.Extents());
    return view.MayShow(Bounds::FromMinMax(min, max), false);
}

float DepthOf(const Camera& camera, Vector3 point) {
    return Math::Dot(point - camera.Owner().Position(), camera.Owner().Forward());
}

/// How far along the camera's forward the box reaches to either side of its middle.
float DepthReach(const Camera& camera, const Bounds& bounds) {
    return Math::Dot(bounds.Extents(), glm::abs(camera.Owner().Forward()));
}

void BeginViewport(const Camera& camera, Vector2Int framebufferSize) {
    const Vector2Int min(glm::round(camera.viewport.Min() * Vector2(framebufferSize)));
    const Vector2Int max(glm::round(camera.viewport.Max() * Vector2(framebufferSize)));
    glViewport(min.x, min.y, max.x - min.x, max.y - min.y);
    glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
    SetCapability(GL_SCISSOR_TEST, camera.viewport != Rect{0, 0, 1, 1});

    const Color color = camera.backgroundColor;
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | (camera.background == Camera::Background::Color ? GL_COLOR_BUFFER_BIT : 0));
}

} // namespace

ScenePainter::ScenePainter(TextureStore& textures, Program& flatProgram, FrameStats& stats)
    : _stats(stats), _flatProgram(flatProgram),
      _skyProgram(Shaders::COMMON, Shaders::SKY_VERTEX, Shaders::SKY_FRAGMENT), _meshes(textures, stats),
      _flat(textures, stats) {}

void ScenePainter::BeginFrame(std::span<const DrawList* const> canvases) {
    _meshes.BeginFrame();
    _canvases = canvases;
    _candidates.clear();
    for (Drawable* drawable : Drawable::All()) {
        if (!drawable->forcedOff)
            _candidates.push_back({drawable, CullingBounds(*drawable)});
    }
}

void ScenePainter::Draw(const Camera& camera, GLuint framebuffer, Vector2Int framebufferSize) {
    if (!(camera.viewport.width > 0 && camera.viewport.height > 0))
        return;
    glEnable(GL_DEPTH_TEST);
    Lighting lighting(camera);
    const MeshPass pass{.shadowTaps = DrawShadows(camera, lighting), .lampCount = lighting.LampCount()};
    Sort(camera, Frustum(lighting.uniforms.worldToClip));

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    BeginViewport(camera, framebufferSize);
    SetView(lighting.uniforms);
    _meshes.Draw(_solid, pass);
    if (camera.background == Camera::Background::Sky)
        DrawSky();
    DrawLayers(camera, lighting.uniforms.worldToClip, pass);
}

std::vector<ScenePainter::Candidate> ScenePainter::Cull(const Camera& camera, const Frustum& frustum,
                                                        const ShadowView* shadows) {
    std::vector<Candidate> inside;
    for (const Candidate& candidate : _candidates) {
        Drawable& drawable = *candidate.drawable;
        const bool isWanted = shadows ? IsMesh(drawable) && drawable.shadowCasting != ShadowCasting::Off
                                      : drawable.shadowCasting != ShadowCasting::Only;
        if (!isWanted || !camera.layers.Contains(drawable.Owner().Layer()) || !frustum.MayShow(candidate.bounds))
            continue;
        if (shadows && !MayCastIntoView(candidate.bounds, shadows->lightDirection, shadows->view))
            continue;
        drawable.MarkDrawn();
        _meshes.Pose(drawable);
        inside.push_back(candidate);
    }
    return inside;
}

int ScenePainter::DrawShadows(const Camera& camera, Lighting& lighting) {
    const Quality& quality = Quality::Current();
    const Light* sun = lighting.ShadowCaster();
    const float distance = std::min(quality.ShadowDistance(), camera.farClipPlane);
    if (!sun || quality.Shadows() == ShadowQuality::None || distance <= 0)
        return 0;
    if (!_shadowMap || _shadowMap->Size() != quality.ShadowMapSize())
        _shadowMap.emplace(quality.ShadowMapSize());

    const ViewUniforms fromSun{.worldToClip = _shadowMap->Aim(camera, *sun, distance, lighting.uniforms)};
    _solid.clear();
    const ShadowView shadows{sun->Owner().Forward(), Frustum(lighting.uniforms.worldToClip)};
    for (const Candidate& caster : Cull(camera, Frustum(fromSun.worldToClip), &shadows))
        _meshes.Collect(*caster.drawable, 0, _solid);
    _meshes.ReduceToCasters(_solid);
    if (_solid.empty())
        return 0;
    MeshPainter::SortForBatching(_solid);

    _shadowMap->BeginDrawing();
    SetView(fromSun);
    _meshes.Draw(_solid, {.depthOnly = true});
    _shadowMap->EndDrawing();
    return quality.Shadows() == ShadowQuality::Soft ? 4 : 1;
}

void ScenePainter::Sort(const Camera& camera, const Frustum& frustum) {
    _solid.clear();
    _layers.clear();
    float nearestSheet = INFINITY;
    for (const auto& [drawable, bounds] : Cull(camera, frustum)) {
        const float depth = DepthOf(camera, bounds.center);
        Layer layer{.sortingOrder = drawable->sortingOrder,
                    .depth = depth,
                    .farthest = depth + DepthReach(camera, bounds),
                    .sequence = drawable->InstanceId().slot};
        const float nearest = depth - DepthReach(camera, bounds);
        if (!IsMesh(*drawable)) {
            const Material* material = drawable->MaterialFor(0);
            layer.drawOrder = material && material->drawOrder >= 0 ? material->drawOrder : Material::TRANSPARENT_ORDER;
            layer.what = drawable;
            _layers.push_back(layer);
            continue;
        }

        const auto first = std::ssize(_solid);
        _meshes.Collect(*drawable, layer.depth, _solid);
        const auto blended = std::stable_partition(_solid.begin() + first, _solid.end(), GoesBeforeSky);
        for (const MeshPiece& piece : std::span(blended, _solid.end())) {
            layer.drawOrder = piece.drawOrder;
            layer.isSheet = piece.material->WritesDepthFirst();
            if (layer.isSheet)
                nearestSheet = std::min(nearestSheet, nearest);
            layer.what = piece;
            _layers.push_back(layer);
        }
        _solid.erase(blended, _solid.end());
    }
    AddCanvasLayers(camera);

    MeshPainter::SortForBatching(_solid);
    // A sheet lays its depth, which would hide whatever is blended after it and behind its near face, such as a name
    // plate under a faded crown whose middle lies farther off. So sheets come after all else that is blended, and what
    // lies behind them is there for them to tint. What lies wholly in front of every sheet, such as a particle or a
    // window between the camera and a faded crown, comes after them, untinted, and is nearer than any depth that they
    // laid; what only reaches into a sheet's box is tinted, as if behind it.
    for (Layer& layer : _layers)
        layer.isInFrontOfSheets = !layer.isSheet && layer.farthest < nearestSheet;
    std::ranges::stable_sort(_layers, {}, [](const Layer& layer) {
        return std::tuple(layer.isInFrontOfSheets, layer.isSheet, layer.drawOrder, layer.sortingOrder, -layer.depth,
                          layer.sequence);
    });
}

void ScenePainter::AddCanvasLayers(const Camera& camera) {
    for (const DrawList* list : _canvases) {
        const float depth = DepthOf(camera, Vector3(list->toWorld[3]));
        if (list->inWorld && camera.layers.Contains(list->layer) && depth < camera.farClipPlane)
            _layers.push_back({Material::TRANSPARENT_ORDER, 0, depth, depth, UINT64_MAX, list});
    }
}

// After what is solid, so that only the pixels that show it are shaded.
void ScenePainter::DrawSky() {
    _skyProgram.Use();
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_noVertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    _stats.CountDraw(1);
}

void ScenePainter::DrawLayers(const Camera& camera, const Matrix4& worldToClip, const MeshPass& pass) {
    const Frustum frustum(worldToClip);
    FlatShapes shapes(camera, frustum, _flat);
    // Neighbours of one kind pile up, to be drawn together when the other kind comes.
    std::vector<MeshPiece> pieces;
    const auto drawPieces = [&] { _meshes.Draw(std::exchange(pieces, {}), pass); };
    const auto drawFlat = [&] {
        _flat.Draw(_flatProgram, worldToClip);
        _flat.Clear();
    };

    for (const Layer& layer : _layers) {
        if (const auto* piece = std::get_if<MeshPiece>(&layer.what)) {
            drawFlat();
            pieces.push_back(*piece);
            continue;
        }
        drawPieces();
        if (const auto* drawable = std::get_if<const Drawable*>(&layer.what))
            shapes.Add(**drawable);
        else
            _flat.AddCanvas(*std::get<const DrawList*>(layer.what));
    }
    drawPieces();
    if (&camera == Camera::Main())
        shapes.AddDebugLines();
    drawFlat();
}

void ScenePainter::SetView(const ViewUniforms& uniforms) {
    FillBuffer(GL_UNIFORM_BUFFER, _viewBuffer, std::span(&uniforms, 1), GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, Program::VIEW_BINDING, _viewBuffer);
}

} // namespace Orvane::Engine::Platform
