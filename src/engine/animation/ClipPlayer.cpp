/*
 * Plays named clips as a stack of playbacks in which the newest fades in over the rest. CrossFade
 * pushes a playback with its own copy of the wrap mode and speed; Advance moves each one on and
 * adds it to the recipe by its weight. Replacing or removing a clip only takes the name off its
 * playbacks, which go on showing until they fade out or are cleared.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/animation/AnimationClip.h"

namespace Orvane::Engine {

void ClipPlayer::Describe(TypeBuilder<ClipPlayer>& type) {
    type.Base<Animated>();
    type.Field("clips", &ClipPlayer::clips);
    type.Field("playOnEnable", &ClipPlayer::playOnEnable);
    type.Field("wrapMode", &ClipPlayer::wrapMode);
    type.Operation("Play", &ClipPlayer::Play);
    type.Operation("Stop", &ClipPlayer::Stop);
}

void ClipPlayer::AddClip(const std::string& name, AnimationClip& clip) {
    // A model sets its clips up again under the same names at every spawn and change of weapon: the name's entries
    // are kept and overwritten, so that doing so takes no memory.
    ForgetPlaybacks(name);
    if (float* speed = Find(_speeds, name))
        *speed = 1;
    if (auto found = clips.find(name); found != clips.end())
        found.value() = &clip;
    else
        clips.emplace(name, &clip);
}

void ClipPlayer::RemoveClip(const std::string& name) {
    clips.unordered_erase(name);
    _speeds.erase(name);
    ForgetPlaybacks(name);
}

void ClipPlayer::ForgetPlaybacks(const std::string& name) {
    for (auto& [playback, weight] : _playing) {
        // A playback without a name equals no name, so IsPlaying turns false and CrossFade can
        // start the new clip under the old name.
        if (playback.name == name)
            playback.name.reset();
    }
}

void ClipPlayer::SetSpeed(const std::string& name, float speed) {
    _speeds[name] = speed;
    for (auto& [playback, weight] : _playing) {
        if (playback.name == name)
            playback.speed = speed;
    }
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
    if (_playing.IsEmpty())
        return false;
    const Playback& playback = _playing.Newest();
    // A clip that plays once is held at its length by the playhead, so it stops counting as
    // playing when it gets there.
    return playback.name == name &&
           (playback.wrapMode == WrapMode::Loop || playback.playhead.time < playback.clip->Length());
}

void ClipPlayer::CrossFade(const std::string& name, float fadeSeconds) {
    const AnimationClip* clip = FindClip(name);
    // The check lets callers ask for the same clip every frame without restarting it. Only the
    // newest playback counts: asking for a clip that is fading out pushes a second playback of it.
    if (clip && !IsPlaying(name))
        _playing.Push({name, clip, wrapMode, Speed(name)}, fadeSeconds);
}

void ClipPlayer::OnEnable() {
    Animated::OnEnable();
    Play(playOnEnable);
}

void ClipPlayer::Advance(float seconds) {
    if (_playing.IsEmpty())
        return;
    // Weights move first, as this may drop faded playbacks and the recipe needs the new shares.
    _playing.Advance(seconds);
    PoseRecipe& recipe = BeginRecipe();
    for (auto& [playback, weight] : _playing) {
        playback.playhead.Advance(seconds * playback.speed, playback.clip->Length(), playback.wrapMode);
        recipe.Add({playback.clip, playback.playhead.time, playback.playhead.step, weight});
    }
    Present();
}

} // namespace Orvane::Engine
