/*
 * Reads tracks of keys from content, checks them, and works out a bone's value or a sprite frame
 * at a given time. The codec fills a track, then Finish validates every track and measures the
 * clip's length. Sample indexes times and values without testing them, so it relies on that check
 * having passed. Rotations are stored as Vector4 and become quaternions only to be interpolated or
 * handed out.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/graphics/Sprite.h"

namespace Orvane::Engine {
namespace {

// The quaternion's constructor takes w first, while a key stores it last. Normalizing matters
// after cubic sampling, which does not keep unit length.
Quaternion KeyToRotation(Vector4 key) {
    return Math::Normalize(Quaternion(key.w, key.x, key.y, key.z));
}

Vector4 RotationToKey(Quaternion rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// Both tangents must already be scaled to the distance between the keys. At t = 0.5 the four
// weights are 0.5, 0.125, 0.5 and -0.125; at 0 and 1 the result is exactly `from` and `to`.
Vector4 Hermite(Vector4 from, Vector4 outTangent, Vector4 to, Vector4 inTangent, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return from * (2 * t3 - 3 * t2 + 1) + outTangent * (t3 - 2 * t2 + t) + to * (3 * t2 - 2 * t3) +
           inTangent * (t3 - t2);
}

// The track's property and interpolation must be set before this runs, as they decide how many
// parts a key has and how each is read.
void ReadTrackKeys(const Data& keys, AnimationTrack& track) {
    for (const Data& key : keys.Elements()) {
        const std::vector<Data> parts = key.Elements();
        const size_t valueCount = track.interpolation == AnimationTrack::Interpolation::Cubic ? 3 : 1;
        if (parts.size() != 1 + valueCount)
            key.Fail(valueCount == 1 ? "expected [time, value]" : "expected [time, tangent in, value, tangent out]");
        track.times.push_back(ReadValue<float>(parts[0]));
        for (const Data& value : std::span(parts).subspan(1)) {
            if (track.property == AnimationTrack::Property::Rotation)
                track.values.push_back(RotationToKey(ReadValue<Quaternion>(value)));
            else
                track.values.emplace_back(ReadValue<Vector3>(value), 0);
        }
    }
}

} // namespace

Vector4 AnimationTrack::Sample(float time) const {
    const bool isCubic = interpolation == Interpolation::Cubic;
    // Cubic keys lie flat in threes, so the value of key 2 is at index 7, between its tangents at
    // 6 and 8.
    const auto valueOf = [&](size_t key) { return values[isCubic ? key * 3 + 1 : key]; };

    // Finds the first key later than `time`. With times 0, 1, 1, 2 and time 1 that is index 3, so
    // of two keys at the same time the later one counts.
    const size_t next = std::ranges::upper_bound(times, time) - times.begin();
    if (next == 0)
        return valueOf(0);
    const size_t previous = next - 1;
    if (next == times.size() || interpolation == Interpolation::Step)
        return valueOf(previous);

    // Never zero, even with duplicate times: the next key is later than `time` and the previous
    // one is not.
    const float span = times[next] - times[previous];
    const float t = (time - times[previous]) / span;
    // Tangents are per second, so they are multiplied by the span to suit a t that runs from 0 to
    // 1.
    if (isCubic)
        return Hermite(valueOf(previous), values[previous * 3 + 2] * span, valueOf(next), values[next * 3] * span, t);
    if (property == Property::Rotation)
        return RotationToKey(Math::Slerp(KeyToRotation(values[previous]), KeyToRotation(values[next]), t));
    return Math::Lerp(values[previous], values[next], t);
}

Quaternion AnimationTrack::SampleRotation(float time) const {
    return KeyToRotation(Sample(time));
}

void AnimationTrack::Validate() const {
    const auto require = [&](bool holds, std::string_view fault) {
        if (!holds)
            throw std::invalid_argument(fmt::format("the {} track of \"{}\" {}", EnumName(property), bone, fault));
    };
    const auto isTime = [](float time) { return std::isfinite(time) && time >= 0; };
    const auto isValue = [](Vector4 value) { return Math::IsFinite(Vector3(value)) && std::isfinite(value.w); };

    // Comes first because Finish takes the last time, which an empty track does not have.
    require(!times.empty(), "has no keys");
    require(values.size() == times.size() * (interpolation == Interpolation::Cubic ? 3 : 1),
            "has not as many values as its times need");
    require(std::ranges::all_of(times, isTime) && std::ranges::is_sorted(times), "has times that do not ascend from 0");
    require(std::ranges::all_of(values, isValue), "has a value that is not finite");
}

void Codec<AnimationTrack>::Read(const Data& data, AnimationTrack& track) {
    // Set aside until the loop ends: members may come in any order, and the keys cannot be read
    // before the property and interpolation are known.
    std::optional<Data> keys;
    for (const auto& [name, member] : data.Members()) {
        if (name == "bone")
            track.bone = member.Text();
        else if (name == "property")
            track.property = ReadValue<AnimationTrack::Property>(member);
        else if (name == "interpolation")
            track.interpolation = ReadValue<AnimationTrack::Interpolation>(member);
        else if (name == "keys")
            keys = member;
        else
            member.Fail("a track has no such field");
    }
    if (track.property == AnimationTrack::Property::Rotation &&
        track.interpolation == AnimationTrack::Interpolation::Cubic)
        data.Fail("cubic rotations can only come from a model file");
    if (keys)
        ReadTrackKeys(*keys, track);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.Field("tracks", &AnimationClip::tracks);
    type.Field("frames", &AnimationClip::frames);
    type.Field("framesPerSecond", &AnimationClip::framesPerSecond);
}

Sprite* AnimationClip::FrameAt(float time) const {
    if (frames.empty())
        return nullptr;
    // At 10 frames per second, time 0.25 gives frame 2. Times before the start or past the end
    // give the first or last frame.
    return frames[Math::Clamp(Math::FloorToInt(time * framesPerSecond), 0, Count(frames) - 1)];
}

void AnimationClip::Finish() {
    // Written as a negation so that NaN is refused too.
    if (!(framesPerSecond > 0))
        throw std::invalid_argument("framesPerSecond must be above 0");
    // Five frames at 10 per second last 0.5 seconds; a track whose last key is at 0.8 stretches
    // the clip to 0.8.
    _length = static_cast<float>(frames.size()) / framesPerSecond;
    for (const AnimationTrack& track : tracks) {
        track.Validate();
        _length = std::max(_length, track.times.back());
    }
}

} // namespace Orvane::Engine
