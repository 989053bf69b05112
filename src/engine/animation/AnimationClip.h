#pragma once

#include "engine/scene/TypeBuilder.h"

namespace Orvane::Engine {

class Sprite;

/// The keys of one property of one bone.
struct AnimationTrack {
    enum class Property { Position, Rotation, Scale };
    enum class Interpolation { Linear, Step, Cubic };

    /// The name of an object below the one that plays the clip; empty for that object itself.
    std::string bone;
    Property property = Property::Position;
    Interpolation interpolation = Interpolation::Linear;
    /// In seconds, ascending.
    std::vector<float> times;
    /// One for each time, or three when cubic: tangent in, value, tangent out. A rotation is (x, y, z, w).
    std::vector<Vector4> values;

    /// Before the first key and after the last, their values hold.
    Vector4 Sample(float time) const;
    Quaternion SampleRotation(float time) const;

    /// Throws std::invalid_argument unless the keys can be sampled.
    void Validate() const;
};

/// Content writes a track's `keys` as [[time, value], …], with rotations in Euler degrees.
template <>
struct Codec<AnimationTrack> {
    static std::string Name() { return "AnimationTrack"; }
    static void Read(const Data& data, AnimationTrack& track);
};

/// A motion: keys for bones, a run of sprite frames, or both. Whoever plays it decides whether it repeats.
class AnimationClip : public Asset {
public:
    std::vector<AnimationTrack> tracks;
    /// Shown in turn by the first sprite view at or below the object that plays the clip.
    std::vector<Sprite*> frames;
    float framesPerSecond = 10;

    static void Describe(TypeBuilder<AnimationClip>& type);

    /// In seconds.
    float Length() const { return _length; }
    /// Null for a clip without frames.
    Sprite* FrameAt(float time) const;

    /// Checks the keys and measures the length. Code that fills a clip calls it last.
    void Finish();

protected:
    void OnLoaded() override { Finish(); }

private:
    float _length = 0;
};

} // namespace Orvane::Engine
