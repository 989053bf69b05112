/*
 * Turns each animation of a parsed glTF file into an AnimationClip with one track for each channel
 * that it can use. A channel's target picks the bone name and property, its sampler gives times
 * and values, and the values are mirrored from the file's handedness to the engine's. Finish runs
 * once a clip has all its tracks.
 */
#include "engine/animation/gltf/GltfClips.h"

#include "engine/animation/AnimationClip.h"

namespace Orvane::Engine::Gltf {
namespace {

/// Nothing for what we do not animate, such as the weights of morph targets.
std::optional<AnimationTrack::Property> PropertyOf(const std::string& path) {
    if (path == "translation")
        return AnimationTrack::Property::Position;
    if (path == "rotation")
        return AnimationTrack::Property::Rotation;
    if (path == "scale")
        return AnimationTrack::Property::Scale;
    return std::nullopt;
}

void ReadKeys(const File& file, const tinygltf::AnimationSampler& sampler, AnimationTrack& track) {
    if (sampler.interpolation == "STEP")
        track.interpolation = AnimationTrack::Interpolation::Step;
    else if (sampler.interpolation == "CUBICSPLINE")
        track.interpolation = AnimationTrack::Interpolation::Cubic;
    else if (sampler.interpolation != "LINEAR")
        file.Fail(fmt::format("the interpolation {} is not supported", sampler.interpolation));

    // Each time is a single number, which ReadVectors puts in x.
    for (const Vector4& time : file.ReadVectors(sampler.input))
        track.times.push_back(time.x);
    track.values = file.ReadVectors(sampler.output);
    for (Vector4& value : track.values) {
        // Scale needs no change, as mirroring an axis leaves the sizes along it alone. Cubic keys
        // carry tangents among the values, and the same sign changes are right for those.
        if (track.property == AnimationTrack::Property::Position)
            value = {MirrorVector(value), 0};
        else if (track.property == AnimationTrack::Property::Rotation)
            value = MirrorRotation(value);
    }
}

} // namespace

void ImportClips(File& file, const std::vector<std::string>& nodeNames) {
    for (const tinygltf::Animation& animation : file.Model().animations) {
        AnimationClip& clip = file.Add<AnimationClip>(animation.name, "Clip", "");
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            const std::optional<AnimationTrack::Property> property = PropertyOf(channel.target_path);
            if (!property || channel.target_node < 0)
                continue;
            // The property is set before ReadKeys, which chooses the mirroring by it.
            clip.tracks.push_back({file.At(nodeNames, channel.target_node, "node"), *property});
            ReadKeys(file, file.At(animation.samplers, channel.sampler, "sampler"), clip.tracks.back());
        }
        clip.Finish();
    }
}

} // namespace Orvane::Engine::Gltf
