/*
 * Turns a pose recipe into local poses for a rig, a sprite frame and root motion. For each layer,
 * AddSample sums weighted track values by bone and property, and BlendSums averages them, lays
 * them over the pose and empties the sums for the next layer. WritePose then hands the result to
 * the objects. MeasureRootMotion deals apart from that with the one bone that AddSample leaves
 * out.
 */
#include "engine/animation/PoseMixer.h"

#include "engine/animation/AnimationClip.h"
#include "engine/graphics/SpriteView.h"

namespace Orvane::Engine {
namespace {

using TrackProperty = AnimationTrack::Property;

// The enum's values index the per-property arrays in _sums and _isAnimated.
constexpr size_t POSITION_SLOT = static_cast<size_t>(TrackProperty::Position);
constexpr size_t ROTATION_SLOT = static_cast<size_t>(TrackProperty::Rotation);
constexpr size_t SCALE_SLOT = static_cast<size_t>(TrackProperty::Scale);

/// The track's value or, for an additive layer, its change since the first frame.
Vector4 ContributionOf(const AnimationTrack& track, float time, bool isAdditive) {
    if (!isAdditive)
        return track.Sample(time);
    if (track.property != TrackProperty::Rotation)
        return track.Sample(time) - track.Sample(0);
    // The change stands on the right of the first rotation: first * change gives the current one.
    // BlendRotation applies it on the same side.
    const Quaternion change = Math::Inverse(track.SampleRotation(0)) * track.SampleRotation(time);
    return {change.x, change.y, change.z, change.w};
}

Vector3 BlendVector(Vector3 below, Vector4 layer, float influence, bool isAdditive) {
    // With 1 below, 2 in the layer and an influence of 0.5, an additive layer gives 2 and an
    // ordinary one 1.5.
    return isAdditive ? below + Vector3(layer) * influence : Math::Lerp(below, Vector3(layer), influence);
}

Quaternion BlendRotation(Quaternion below, Vector4 layer, float influence, bool isAdditive) {
    // A weighted average of quaternions is shorter than unit length, so it has to be normalized
    // before use.
    const Quaternion rotation = Math::Normalize(Quaternion(layer.w, layer.x, layer.y, layer.z));
    const Quaternion target = isAdditive ? below * rotation : rotation;
    return influence >= 1 ? target : Math::Slerp(below, target, influence);
}

/// The first motion followed by the second, which is given in the space that the first leaves.
RootMotion Chain(const RootMotion& first, const RootMotion& second) {
    return {first.translation + first.rotation * second.translation, first.rotation * second.rotation};
}

/// The tracks of the bone that carries a clip's travel; either may be missing.
struct RootTracks {
    const AnimationTrack* position = nullptr;
    const AnimationTrack* rotation = nullptr;

    Quaternion TurnAt(float time) const {
        // The turn since the clip's start, in the space of the bone's parent, hence the inverse on
        // the right. Without a rotation track there is no turn.
        return rotation ? rotation->SampleRotation(time) * Math::Inverse(rotation->SampleRotation(0)) : Quaternion();
    }

    /// Relative to the heading at `from`, which the owner has already taken on.
    RootMotion Between(float from, float to) const {
        const Quaternion undoHeading = Math::Inverse(TurnAt(from));
        const Vector3 travel = position ? Vector3(position->Sample(to) - position->Sample(from)) : Vector3();
        return {undoHeading * travel, undoHeading * TurnAt(to)};
    }
};

} // namespace

// _pose takes its size from _rig, and _sums and _isAnimated take theirs from _pose. Members are
// initialized in the order of their declaration, so the class has to declare them in that order.
PoseMixer::PoseMixer(SceneObject& root, const std::string& rootMotionBone)
    : _rig(root), _rootMotionBone(rootMotionBone.empty() ? Rig::NO_BONE : _rig.Find(rootMotionBone)),
      _spriteView(root.FindInChildren<SpriteView>(Inactive::Include)), _pose(_rig.Bones().size()), _sums(_pose.size()),
      _isAnimated(_pose.size()) {}

void PoseMixer::Apply(const PoseRecipe& recipe) {
    // Each call starts from the rest pose, so additive layers do not pile up from one frame to the
    // next.
    std::ranges::transform(_rig.Bones(), _pose.begin(), &Rig::Bone::rest);
    for (const PoseRecipe::Layer& layer : recipe.Layers()) {
        if (!(layer.blend.weight > 0) || layer.sampleCount == 0)
            continue;
        for (const ClipSample& sample : recipe.SamplesOf(layer))
            AddSample(sample, layer.blend.isAdditive);
        BlendSums(layer.blend);
    }
    WritePose();
    ShowSprite(recipe);
}

void PoseMixer::AddSample(const ClipSample& sample, bool isAdditive) {
    // Holds one bone index for each of the clip's tracks, in the same order.
    const std::vector<int>& bones = _rig.BonesOf(*sample.clip);
    for (size_t i = 0; i < bones.size(); ++i) {
        // The root motion bone is left alone because its movement is reported by
        // MeasureRootMotion; posing it as well would show the travel twice.
        if (bones[i] == Rig::NO_BONE || bones[i] == _rootMotionBone)
            continue;
        const AnimationTrack& track = sample.clip->tracks[i];
        Sum& sum = _sums[bones[i]][static_cast<size_t>(track.property)];
        const Vector4 value = ContributionOf(track, sample.time, isAdditive);
        // A quaternion and its negation are the same turn, and would cancel out.
        const bool isOpposed = track.property == TrackProperty::Rotation && Math::Dot(sum.value, value) < 0;
        // Only the value is negated. The weight sum stays positive, since BlendSums divides by it.
        sum.value += value * (isOpposed ? -sample.weight : sample.weight);
        sum.weight += sample.weight;
    }
}

void PoseMixer::BlendSums(const LayerBlend& blend) {
    const std::vector<bool>* coverage = blend.mask ? &_rig.CoverageOf(*blend.mask) : nullptr;
    for (size_t bone = 0; bone < _pose.size(); ++bone) {
        // Emptied before the mask is checked; otherwise the sums of a bone outside the mask would
        // leak into the next layer.
        const PerProperty<Sum> sums = std::exchange(_sums[bone], {});
        if (coverage && !(*coverage)[bone])
            continue;
        BonePose& pose = _pose[bone];
        for (size_t slot = 0; slot < sums.size(); ++slot) {
            if (sums[slot].weight <= 0)
                continue;
            // Stays set, so a property that was once animated is still written when no clip moves
            // it any more, and goes back to rest.
            _isAnimated[bone][slot] = true;
            const Vector4 average = sums[slot].value / sums[slot].weight;
            // Samples of 2 and 4 at weight 0.25 each average to 3 with a weight of 0.5, so in a
            // full layer they go half the way from the pose below. Weights above 1 do not
            // overshoot.
            const float influence = std::min(sums[slot].weight, 1.0f) * std::min(blend.weight, 1.0f);
            if (slot == ROTATION_SLOT) {
                pose.rotation = BlendRotation(pose.rotation, average, influence, blend.isAdditive);
            } else {
                Vector3& vector = slot == POSITION_SLOT ? pose.position : pose.scale;
                vector = BlendVector(vector, average, influence, blend.isAdditive);
            }
        }
    }
}

void PoseMixer::WritePose() {
    for (size_t bone = 0; bone < _pose.size(); ++bone) {
        const PerProperty<bool>& isAnimated = _isAnimated[bone];
        SceneObject* object = _rig.Bones()[bone].object;
        if (!object || isAnimated == PerProperty<bool>{})
            continue;
        // SetLocalPose takes all three properties, so those that no clip has moved are passed back
        // as they are, which leaves them to other code.
        object->SetLocalPose(isAnimated[POSITION_SLOT] ? _pose[bone].position : object->LocalPosition(),
                             isAnimated[ROTATION_SLOT] ? _pose[bone].rotation : object->LocalRotation(),
                             isAnimated[SCALE_SLOT] ? _pose[bone].scale : object->LocalScale());
    }
}

void PoseMixer::ShowSprite(const PoseRecipe& recipe) {
    if (!_spriteView)
        return;
    // Pictures cannot be blended, so the clip with the greatest share shows.
    const ClipSample* shown = nullptr;
    float shownShare = 0;
    for (const PoseRecipe::Layer& layer : recipe.Layers()) {
        float strongest = 0;
        for (const ClipSample& sample : recipe.SamplesOf(layer)) {
            const float share = sample.clip->frames.empty() ? 0 : sample.weight * layer.blend.weight;
            // A higher layer takes over with at least half, or with no less than the share shown
            // below it: 0.6 replaces 1.0, but 0.3 does not replace 0.8. Clips without frames have
            // a share of 0 and never pass.
            if (share > strongest && share >= std::min(shownShare, 0.5f)) {
                shown = &sample;
                strongest = share;
            }
        }
        // Updated only after the layer, so that its samples compete with each other by `strongest`
        // alone.
        shownShare = std::max(shownShare, strongest);
    }
    if (shown)
        _spriteView->sprite = shown->clip->FrameAt(shown->time);
}

RootMotion PoseMixer::MeasureRootMotion(const PoseRecipe& recipe) {
    const SceneObject* bone = HasIndex(_rig.Bones(), _rootMotionBone) ? _rig.Bones()[_rootMotionBone].object : nullptr;
    if (!bone)
        return {};

    RootMotion motion;
    for (const PoseRecipe::Layer& layer : recipe.Layers()) {
        // Additive layers and masks that leave the bone out have no say in the travel.
        if (layer.blend.isAdditive || (layer.blend.mask && !_rig.CoverageOf(*layer.blend.mask)[_rootMotionBone]))
            continue;
        RootMotion average;
        float weight = 0;
        for (const ClipSample& sample : recipe.SamplesOf(layer)) {
            const RootMotion travel = TravelOf(sample);
            weight += sample.weight;
            // A running average: with weights 1 and 3 the factors are 1 and then 0.75. The weight
            // has to be added first, so that the first sample replaces the empty start.
            average.translation = Math::Lerp(average.translation, travel.translation, sample.weight / weight);
            average.rotation = Math::Slerp(average.rotation, travel.rotation, sample.weight / weight);
        }
        // A layer without samples has an influence of 0 and keeps the motion from the layers
        // below.
        const float influence = std::min(weight, 1.0f) * layer.blend.weight;
        motion.translation = Math::Lerp(motion.translation, average.translation, influence);
        motion.rotation = Math::Slerp(motion.rotation, average.rotation, influence);
    }

    // Tracks are relative to the bone's parent, whose scale and rotation take the travel to the
    // world. Bone 0 uses its own space instead; any other bone must have a parent.
    const SceneObject& space = _rootMotionBone == 0 ? *bone : *bone->Parent();
    // Rotating out of the space and back in expresses the same turn about world axes.
    return {space.DirectionToWorld(motion.translation * space.Scale()),
            space.Rotation() * motion.rotation * Math::Inverse(space.Rotation())};
}

RootMotion PoseMixer::TravelOf(const ClipSample& sample) {
    RootTracks tracks;
    const std::vector<int>& bones = _rig.BonesOf(*sample.clip);
    for (size_t i = 0; i < bones.size(); ++i) {
        const AnimationTrack& track = sample.clip->tracks[i];
        if (bones[i] == _rootMotionBone && track.property != TrackProperty::Scale)
            (track.property == TrackProperty::Position ? tracks.position : tracks.rotation) = &track;
    }

    const float length = sample.clip->Length();
    const float from = sample.time - sample.step;
    // The start lies within the clip, so a single stretch covers the step. A clip without length
    // also ends here, before the division by it.
    if (length <= 0 || (from >= 0 && from <= length))
        return tracks.Between(from, sample.time);

    // The step went round the clip: out at one end, perhaps through whole loops, and in at the other.
    constexpr int MOST_LOOPS = 16;
    // With length 2, time 0.5 and step 5, `from` is -4.5 and wraps is -3: the travel runs from 1.5
    // to 2, through two whole loops, then from 0 to 0.5, which makes 5. The clamp bounds the work,
    // so the travel of a longer step is cut short.
    const int wraps = Math::FloorToInt(Math::Clamp(from / length, -MOST_LOOPS, MOST_LOOPS));
    // Forward play enters at 0 and leaves at the end; backward play does the reverse.
    const float entry = from < 0 ? 0 : length;
    const float exit = length - entry;
    RootMotion travel = tracks.Between(from - static_cast<float>(wraps) * length, exit);
    for (int loop = 1; loop < std::abs(wraps); ++loop)
        travel = Chain(travel, tracks.Between(entry, exit));
    // Stretches are chained rather than added, since a clip that turns sends each later stretch in
    // a new direction.
    return Chain(travel, tracks.Between(entry, sample.time));
}

} // namespace Orvane::Engine
