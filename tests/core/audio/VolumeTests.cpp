#include "core/CoreTypes.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioSourceSetter.h"
#include "core/audio/AudioSourcesSetterByTags.h"
#include "core/audio/StateMachineAudioSourcePlayer.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Preferences.h"
#include "engine/scene/Application.h"
#include "support/EngineTest.h"
#include "support/Tones.h"

namespace Orvane {
namespace {

using Engine::AudioSource, Testing::MakeTone;

class Volumes : public Testing::EngineTest {
protected:
    Volumes() {
        RegisterCoreTypes();
        Engine::Application::SetHasGraphics(true);
    }

    static AudioManager& Manager() { return *AudioManager::Singleton(); }
    static std::vector<Engine::Voice>& Voices() { return Engine::Mixer::Get().voices; }
};

TEST_F(Volumes, LevelIsScaledAndSurvivesBeingSwitchedOff) {
    Spawn(R"({"components": {"AudioManager": {"sfxVolumeSetting": {"volumeScale": 0.8},
        "otherVolumeSettings": [{"id": "VOICE", "volumeScale": 0.1}, {"id": "VOICE", "volumeScale": 0.3}]}}})");
    const Ref<SceneObject> second = Spawn(R"({"components": {"AudioManager": {}}})");
    Step();
    EXPECT_FALSE(second);
    EXPECT_FLOAT_EQ(Manager().GetVolumeLevel("VOICE"), 0.3f);
    EXPECT_EQ(Manager().GetVolumeLevel("UNKNOWN"), 0);

    Manager().SetVolumeLevelSetting("SFX", 0.5f);
    Manager().SetVolumeIsOn("SFX", false);
    EXPECT_EQ(Manager().GetVolumeLevel("SFX"), 0);
    Engine::Preferences::Close();
    EXPECT_EQ(Engine::Preferences::GetInt("SETTING_VOLUME_ON_SFX", -1), 0);
    EXPECT_EQ(Engine::Preferences::GetFloat("SETTING_VOLUME_LEVEL_SFX"), 0.5f);

    Manager().SetVolumeIsOn("SFX", true);
    AudioManager::PlaySfxClipAtPoint(MakeTone(1), {}, 0.5f);
    EXPECT_FLOAT_EQ(Voices().at(0).volumeScale, 0.2f);
}

TEST_F(Volumes, WithoutGraphicsNothingSoundsButSettingsStillRead) {
    Engine::Application::SetHasGraphics(false);
    EXPECT_EQ(Manager().GetVolumeLevel("BGM"), 0);
    EXPECT_EQ(Manager().GetVolumeLevelSetting("BGM"), 1);
    EXPECT_TRUE(Engine::Mixer::Get().IsPaused());
    AudioManager::PlaySfxClipAtPoint(MakeTone(1), {});
    EXPECT_THAT(Voices(), testing::IsEmpty());
}

TEST_F(Volumes, SetterPlaysItsSourcesClipAndFollowsWholePercents) {
    MountShippedContent();
    const SceneObject* music = Spawn(fmt::format(
        R"({{"components": {{"AudioSourceSetter": {{"type": "Bgm"}}, "AudioSource": {{"loop": true, "clip": "{}"}}}}}})",
        Assets::Names("sounds").at(0)));
    const auto* source = music->GetComponent<AudioSource>();
    EXPECT_EQ(Voices().size(), 1u);
    for (const auto& [level, heard] : {std::pair(0.555f, 0.555f), std::pair(0.559f, 0.555f), std::pair(0.56f, 0.56f)}) {
        Manager().SetVolumeLevelSetting("BGM", level);
        Step();
        EXPECT_EQ(source->volume, heard);
    }
    music->GetComponent<AudioSourceSetter>()->Pause();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Volumes, SetterAtAPointNeedsAClipAndCannotBeStopped) {
    auto* setter =
        Spawn(R"({"position": [1, 2, 3], "components": {"AudioSourceSetter": {"playMode": "PlayClipAtPoint"}}})")
            ->GetComponent<AudioSourceSetter>();
    EXPECT_THAT(Voices(), testing::IsEmpty());
    setter->randomClips = {MakeTone(1)};
    setter->Play();
    setter->Stop();
    EXPECT_EQ(Voices().at(0).point, Vector3(1, 2, 3));
}

TEST_F(Volumes, TagsChooseTheSettingOfEverySourceThatHasNone) {
    const SceneObject* root = Spawn(R"({"components": {"AudioSourcesSetterByTags": {"setOnStart": true,
        "noTagSetting": "Ambient", "customIdTags": [{"tag": "Talk", "id": "OLD"}, {"tag": "Talk", "id": "VOICE"}]}},
        "children": [
            {"tag": "SFX", "active": false, "components": {"AudioSource": {}}},
            {"tag": "Talk", "components": {"AudioSource": {}}},
            {"components": {"AudioSource": {}}},
            {"tag": "BGM", "components": {"AudioSource": {}, "AudioSourceSetterWithoutControls": {}}}]})");
    Step();
    std::vector<std::string> ids;
    for (const AudioComponent* follower : root->FindAllInChildren<AudioComponent>(Inactive::Include))
        ids.push_back(follower->SettingId());
    EXPECT_THAT(ids, testing::ElementsAre("SFX", "VOICE", "AMBIENT", "MASTER"));
}

TEST_F(Volumes, StateSoundPlaysOnceALoopAndLeavesNothingBehind) {
    for (const auto& [triggerTime, plays] : {std::pair(0.5f, 3), std::pair(0.0f, 1), std::pair(1.0f, 0)}) {
        SCOPED_TRACE(triggerTime);
        auto* player = Spawn(R"({"components": {"StateMachineAudioSourcePlayer": {"state": "Walk"}, "Animator":
            {"stateMachine": {"type": "StateMachine", "layers": [{"states": [{"name": "Walk", "motion": {"clip":
                {"type": "AnimationClip", "tracks": [{"keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]}}}]}]}}}})")
                           ->GetComponent<StateMachineAudioSourcePlayer>();
        player->triggerTime = triggerTime;
        player->randomClips = {MakeTone(0.1f)};
        std::set<uint64_t> heard;
        for (int frame = 0; frame < 3 / FRAME; ++frame) {
            Step();
            for (const Engine::Voice& voice : Voices())
                heard.insert(voice.id);
        }
        EXPECT_EQ(Count(heard), plays);
        EXPECT_EQ(World::Find<AudioSource>(), nullptr);
        Destroy(&player->Owner());
    }
}

} // namespace
} // namespace Orvane
