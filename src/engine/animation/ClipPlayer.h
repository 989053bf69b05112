#pragma once

#include "engine/animation/Animated.h"
#include "engine/animation/FadeStack.h"
#include "engine/animation/Playhead.h"

namespace Orvane::Engine {

/// Holds clips by name and cross-fades from whatever plays to the one that is asked for.
class ClipPlayer : public Animated {
public:
    OrderedMap<std::string, AnimationClip*> clips;
    /// The clip that starts when the player is enabled, if any.
    std::string playOnEnable;
    /// For the clips that start from now on.
    WrapMode wrapMode = WrapMode::Loop;

    static void Describe(TypeBuilder<ClipPlayer>& type);

    /// Replaces the clip of that name. Its speed starts at 1.
    void AddClip(const std::string& name, AnimationClip& clip);
    /// A clip that is showing stays in the pose until another has faded in, but no longer counts as playing.
    void RemoveClip(const std::string& name);
    AnimationClip* FindClip(const std::string& name) const { return ValueOr(clips, name); }

    float Speed(const std::string& name) const { return ValueOr(_speeds, name, 1); }
    /// Also for the clip while it plays.
    void SetSpeed(const std::string& name, float speed);

    /// Whether it was the last to start, and has not come to its end.
    bool IsPlaying(const std::string& name) const;
    /// Starts the clip from its beginning, unless it is playing or unknown.
    void CrossFade(const std::string& name, float fadeSeconds);
    void Play(const std::string& name) { CrossFade(name, 0); }
    /// Leaves the bones where they are.
    void Stop() { _playing.Clear(); }

protected:
    void OnEnable() override;
    void Advance(float seconds) override;

private:
    /// Those that play the clip of that name no longer count as playing it.
    void ForgetPlaybacks(const std::string& name);

    struct Playback {
        /// Nothing once the clip has been removed.
        std::optional<std::string> name;
        const AnimationClip* clip = nullptr;
        WrapMode wrapMode = WrapMode::Loop;
        /// Kept here, since looking it up by name each frame costs a server with many characters dearly.
        float speed = 1;
        Playhead playhead;
    };

    std::unordered_map<std::string, float> _speeds;
    FadeStack<Playback> _playing;
};

} // namespace Orvane::Engine
