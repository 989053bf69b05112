/*
 * Builds settings screens out of JSON, works their widgets as a player would and checks the live
 * quality, screen and volume state along with the stored preferences. Restart stands in for a new
 * launch: it wipes part of the live state and lets the initializer bring it back from the
 * preferences. Some widgets act at once, while those with applyImmediately set to false wait for
 * the manager's Apply. The resolution tests first report a display and its modes, because the
 * dropdown is filled from them.
 */
#include "core/audio/AudioManager.h"
#include "engine/widgets/WidgetTypes.h"
#include "support/EngineTest.h"
#include "ui/shell/settings/SettingsTypes.h"
#include "ui/shell/settings/audio/AudioSettingManager.h"
#include "ui/shell/settings/graphics/ChoiceSettings.h"
#include "ui/shell/settings/graphics/GraphicSettingInitializer.h"
#include "ui/shell/settings/graphics/GraphicSettingManager.h"
#include "ui/shell/settings/graphics/ScreenResolutionSetting.h"
#include "ui/shell/settings/graphics/SliderSettings.h"

namespace Orvane::GraphicSettings {
namespace {

using Engine::Button, Engine::Dropdown, Engine::Label, Engine::Quality, Engine::Slider, Engine::Toggle;
namespace Preferences = Engine::Preferences;
namespace Screen = Engine::Screen;

class SettingsScreen : public Testing::EngineTest {
protected:
    // The component names in the JSON are looked up among registered types, so both registrations
    // come before the first Open.
    SettingsScreen() {
        Engine::RegisterWidgetTypes();
        RegisterSettingsTypes();
    }

    // Puts the children under one object that carries the canvas, the toggle group and both
    // managers. Doubled braces are fmt's escape for single ones; the children come in as an
    // argument, so they are written with plain braces. A second call points screen at the new
    // tree, and Part then searches only there.
    void Open(std::string_view children) {
        screen =
            Spawn(fmt::format(R"({{"components": {{"Canvas": {{}}, "ToggleGroup": {{}}, "GraphicSettingManager": {{}},
            "AudioSettingManager": {{}}}}, "children": [{}]}})",
                              children));
        Step();
    }

    // The name is a path below the current screen, such as "Row/On", and must lead to an object
    // that has a T.
    template <class T>
    T& Part(std::string_view name) const {
        return *screen->FindChild(name)->GetComponent<T>();
    }

    // Quality and screen go back to their defaults before the initializer runs, so what a test
    // reads from them afterwards came from the preferences. The frame cap is not reset here.
    static void Restart() {
        Preferences::Close();
        Quality::Current() = {};
        Screen::Reset();
        GraphicSettingInitializer::Initialize();
    }

    SceneObject* screen = nullptr;
};

TEST_F(SettingsScreen, VolumeWidgetsStoreAtOnceAndCanBeTakenBack) {
    AudioManager& volumes = *AudioManager::Singleton();
    // Set before the screen opens, so that 0.8 is the value that ResetAudioSetting has to go back
    // to.
    volumes.SetVolumeLevelSetting("SFX", 0.8f);
    Open(R"({"name": "Level", "components": {"Slider": {}, "AudioSlider": {"type": "Sfx"}}},
            {"name": "Row", "children": [{"name": "On", "components": {"Toggle": {}, "AudioToggle": {"type": "Sfx"}}}]},
            {"name": "Text", "components": {"Label": {}, "AudioText": {"type": "Sfx"}}})");
    EXPECT_EQ(Part<Slider>("Level").Value(), 0.8f);

    Part<Slider>("Level").SetValue(0.333f);
    Part<Toggle>("Row/On").OnSubmit();
    Step();
    // 0.333 is shown as a whole percentage, 33%.
    EXPECT_EQ(Part<Label>("Text").GetText(), "33%");
    EXPECT_FALSE(volumes.GetVolumeIsOn("SFX"));

    screen->GetComponent<AudioSettingManager>()->ResetAudioSetting();
    // The reset reaches the widgets and the stored level without another step.
    EXPECT_EQ(Part<Slider>("Level").Value(), 0.8f);
    EXPECT_TRUE(Part<Toggle>("Row/On").IsOn());
    EXPECT_EQ(volumes.sfxVolumeSetting.Level(), 0.8f);
}

TEST_F(SettingsScreen, OwnValuesAreRestoredOnlyUntilALevelIsChosenAgain) {
    Open(R"({"name": "Low", "components": {"Button": {}, "QualityLevelSetting": {"setting": 0, "button": "@."}}},
            {"name": "Soft", "components": {"Button": {}, "ShadowsSetting": {"setting": "Soft", "button": "@."}}},
            {"name": "Thirty", "components": {"Button": {}, "TargetFramerateSetting": {"setting": 30, "button": "@."}}},
            {"name": "Scale", "components": {"Slider": {}, "ResolutionScalingSetting": {"slider": "@."}}})");
    // The level comes first and the own shadows after it. In the other order the level would
    // replace them, as the second half of the test shows.
    Part<Button>("Low").OnSubmit();
    Part<Button>("Soft").OnSubmit();
    Part<Slider>("Scale").SetValue(0);
    Restart();
    EXPECT_EQ(Quality::Current().Level(), 0);
    EXPECT_EQ(Quality::Current().Shadows(), Engine::ShadowQuality::Soft);
    // The slider stands at 0, but the scale does not go below 0.1.
    EXPECT_EQ(Quality::Current().ResolutionScale(), 0.1f);

    Part<Button>("Low").OnSubmit();
    Part<Button>("Thirty").OnSubmit();
    // Restart leaves the cap as it is, so it is changed here; otherwise the 30 at the end could be
    // a leftover of the button press.
    Engine::Application::SetFrameCap(0);
    Restart();
    // Picking Low again puts its own shadows back in force. The 2 saved for Soft is still in the
    // preferences but is no longer applied, so a saved key alone does not mean that it counts. The
    // frame rate was picked after the level and did not revive the shadows either.
    EXPECT_EQ(Quality::Current().Shadows(), Engine::ShadowQuality::None);
    EXPECT_EQ(Preferences::GetInt("GRAPHIC_SETTING_SHADOWS"), 2);
    EXPECT_EQ(Engine::Application::FrameCap(), 30);
}

TEST_F(SettingsScreen, ConfirmingAppliesOnlyWhatThePlayerPickedLast) {
    // The index runs from 0, so the toggles are Level0 to Level2. The last child is inactive and
    // holds settings that nobody touches, to show that Apply leaves them alone.
    Open(R"({"name": "Level${index}", "repeat": 3, "components": {"Toggle": {},
                "QualityLevelSetting": {"setting": "$index", "toggle": "@.", "applyImmediately": false}}},
            {"name": "${row}", "repeat": ["x2", "x8"], "components": {"Button": {},
                "AntiAliasingSetting": {"setting": "$row", "button": "@.", "applyImmediately": false}}},
            {"active": false, "components": {"ScreenResolutionSetting": {}, "QualityLevelSettingIncreaseButton": {},
                "Slider": {}, "ShadowDistanceSetting": {"slider": "@."}}})");
    auto* manager = screen->GetComponent<GraphicSettingManager>();
    EXPECT_TRUE(Part<Toggle>("Level2").IsOn());
    // Nothing has been picked yet, so this Apply must not write any of the keys checked below.
    // Saving a default would turn it into a choice of the player.
    manager->Apply();
    for (const std::string_view key : {QualityLevelSetting::SAVE_KEY, ShadowDistanceSetting::SAVE_KEY,
                                       ScreenResolutionSetting::SAVE_KEY_SCREEN_WIDTH})
        EXPECT_FALSE(Preferences::Has(key)) << key;

    Part<Toggle>("Level1").OnSubmit();
    Part<Button>("x8").OnSubmit();
    Part<Button>("x2").OnSubmit();
    // The picks are only pending, so the live level is still 2.
    EXPECT_EQ(Quality::Current().Level(), 2);
    manager->Apply();
    EXPECT_EQ(Quality::Current().Level(), 1);
    // Of x8 and then x2 the later pick wins, and it also survives the change to level 1. A value
    // of its own next to the level makes the quality custom.
    EXPECT_EQ(Quality::Current().AntiAliasing(), 2);
    EXPECT_TRUE(QualityLevelSetting::IsCustomQualityLevel());
}

constexpr std::string_view RESOLUTION_LIST =
    R"({"name": "List", "components": {"Dropdown": {}, "ScreenResolutionSetting": {"dropdown": "@."}}})";

TEST_F(SettingsScreen, CurrentResolutionIsTheLastThatMatches) {
    // Entries 1 and 2 have the same size and differ only in the rate. The display runs at 75 Hz,
    // so the last one, index 2, is selected.
    Screen::ReportDisplay({1920, 1080, 75}, {{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 75}});
    Screen::ReportSize({1920, 1080});
    Open(RESOLUTION_LIST);
    EXPECT_EQ(Part<Dropdown>("List").Options().at(0).text, "1280x720 @ 60Hz");
    EXPECT_EQ(Part<Dropdown>("List").Value(), 2);

    // A saved rate of 60 takes precedence over the display's 75 once the mode change makes the
    // list look again, and the selection moves to index 1.
    Preferences::SetInt("GRAPHIC_SETTING_REFRESH_RATE", 60);
    Screen::SetMode(Engine::FullScreenMode::FullScreenWindow);
    Step();
    EXPECT_EQ(Part<Dropdown>("List").Value(), 1);
}

TEST_F(SettingsScreen, CustomResolutionLeavesTheListWithItsOption) {
    // 2000x1000 is in neither reported mode, so the list gets an extra entry marked as custom and
    // selects it.
    Screen::ReportDisplay({2000, 1000, 50}, {{800, 600, 60}, {1024, 768, 60}});
    Open(RESOLUTION_LIST);
    Dropdown& list = Part<Dropdown>("List");
    EXPECT_EQ(list.Options().at(list.Value()).text, "2000x1000 @ 50Hz (Custom)");

    list.SetValue(1);
    // Once another entry is picked, only the two reported modes remain. OnClickNext then has to
    // work on the shortened list.
    EXPECT_EQ(list.Options().size(), 2u);
    Part<ScreenResolutionSetting>("List").OnClickNext();
    Restart();
    EXPECT_EQ(Screen::TakeRequest(), (Engine::Resolution{1024, 768, 60}));
}

TEST_F(SettingsScreen, IncreaseButtonWrapsAndCopesWithTooFewNames) {
    Open(
        R"({"name": "None", "components": {"Button": {}, "QualityLevelSettingIncreaseButton": {"qualitySettings": []}}},
            {"name": "Next", "components": {"Button": {}, "Label": {}, "QualityLevelSettingIncreaseButton": {"text": "@."}}})");
    // With an empty list of names there is nothing to step through, and the level stays at 2.
    Part<Button>("None").OnSubmit();
    EXPECT_EQ(Quality::Current().Level(), 2);
    EXPECT_EQ(Part<Label>("Next").GetText(), "High");
    // Level 2 is the last of the default names, so the next one is level 0, "Low".
    Part<Button>("Next").OnSubmit();
    EXPECT_EQ(Part<Label>("Next").GetText(), "Low");
    EXPECT_EQ(Quality::Current().Level(), 0);

    Quality::Current().SetLevel(2);
    Open(R"({"components": {"QualityLevelSettingIncreaseButton": {"qualitySettings": ["Fast", "Fine"]}}})");
    // Level 2 has no name in a list of two, and just opening the screen brings the level back to
    // 0.
    EXPECT_EQ(Quality::Current().Level(), 0);
}

} // namespace
} // namespace Orvane::GraphicSettings
