/*
 * Each class ties one graphics option to the engine through a static Current and Set.
 * ChoiceSettingOf calls these to show which choice is in force, to apply a selected one and to
 * restore a stored one. It finds them, with SAVE_KEY and ROLE, by name in the class passed as
 * Self, so no virtual call is involved. Values are stored as int32_t, which makes the numbers
 * behind the enums part of the saved data.
 */
#pragma once

#include "engine/graphics/Quality.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Application.h"
#include "ui/shell/settings/graphics/ChoiceSetting.h"

namespace Orvane::GraphicSettings {

// The numbers are the sample counts themselves, as they are cast straight to and from the engine's
// value. They are also what is stored, so renumbering would change the meaning of saved choices.
enum class SampleCount : int32_t { Disabled = 0, x2 = 2, x4 = 4, x8 = 8 };
// The order matters, because the position is passed on as the texture reduction and is stored:
// FullRes is 0, HalfRes 1, QuaterRes 2 and EighthRes 3.
enum class TextureResolution : int32_t { FullRes, HalfRes, QuaterRes, EighthRes };

/// A quality level, which sets all the values that are part of it.
class QualityLevelSetting : public ChoiceSettingOf<QualityLevelSetting, int32_t> {
public:
    // A stored choice is looked up by this text, so after a change of key the old entry would no
    // longer be read.
    static constexpr std::string_view SAVE_KEY = "GRAPHIC_SETTING_QUALITY_LEVEL";
    // Taken from StoredValue and not spelled out again, so that both use the same key.
    static constexpr std::string_view SAVE_KEY_CUSTOM_LEVEL = StoredValue::CUSTOM_LEVEL_KEY;
    static constexpr auto ROLE = StoredValue::Role::Level;

    static int32_t Current() { return Engine::Quality::Current().Level(); }
    static void Set(int32_t value) { Engine::Quality::Current().SetLevel(value); }
    // The flag belongs to StoredValue and not to a widget, so it can be set or asked without any
    // object of this class.
    static void MarkAsCustomLevel() { StoredValue::SetCustomLevel(true); }
    static bool IsCustomQualityLevel() { return StoredValue::IsCustomLevel(); }
};

/// A window, or a way of filling the screen.
class FullScreenSetting : public ChoiceSettingOf<FullScreenSetting, Engine::FullScreenMode> {
public:
    static constexpr std::string_view SAVE_KEY = "GRAPHIC_SETTING_FULL_SCREEN_MODE";
    // The mode is not part of a quality level, so it can be loaded before the level is.
    static constexpr auto ROLE = StoredValue::Role::Independent;

    static Engine::FullScreenMode Current() { return Engine::Screen::Mode(); }
    static void Set(Engine::FullScreenMode value) { Engine::Screen::SetMode(value); }
};

/// How sharp textures stay when seen at a slant.
class AnisotropicFilteringSetting : public ChoiceSettingOf<AnisotropicFilteringSetting, Engine::AnisotropicFiltering> {
public:
    static constexpr std::string_view SAVE_KEY = "GRAPHIC_SETTING_ANISOTROPIC_FILTERING";
    // A level sets this option too, so a value stored for it must be loaded after the level or it
    // would be overwritten. The same holds for the other options with this role.
    static constexpr auto ROLE = StoredValue::Role::PartOfLevel;

    static Engine::AnisotropicFiltering Current() { return Engine::Quality::Current().Anisotropy(); }
    static void Set(Engine::AnisotropicFiltering value) { Engine::Quality::Current().SetAnisotropy(value); }
};

/// How many samples smooth the edges in each pixel.
class AntiAliasingSetting : public ChoiceSettingOf<AntiAliasingSetting, SampleCount> {
public:
    using Setting = SampleCount;

    static constexpr std::string_view SAVE_KEY = "GRAPHIC_SETTING_ANTI_ALIASING";
    static constexpr auto ROLE = StoredValue::Role::PartOfLevel;

    // The cast does not check the number. A count that the enum does not name equals no choice's
    // setting, so no toggle is shown as on.
    static SampleCount Current() { return Setting(Engine::Quality::Current().AntiAliasing()); }
    static void Set(SampleCount value) { Engine::Quality::Current().SetAntiAliasing(int(value)); }
};

/// The resolution of textures.
class TextureQualitySetting : public ChoiceSettingOf<TextureQualitySetting, TextureResolution> {
public:
    using Setting = TextureResolution;

    static constexpr std::string_view SAVE_KEY = "GRAPHIC_SETTING_TEXTURE_QUALITY";
    static constexpr auto ROLE = StoredValue::Role::PartOfLevel;

    static TextureResolution Current() { return Setting(Engine::Quality::Current().TextureReduction()); }
    // Choosing HalfRes hands 1 to the engine and stores 1, and Load casts that 1 back to HalfRes.
    static void Set(TextureResolution value) { Engine::Quality::Current().SetTextureReduction(int(value)); }
};

/// No shadows, hard ones or soft ones.
class ShadowsSetting : public ChoiceSettingOf<ShadowsSetting, Engine::ShadowQuality> {
public:
    static constexpr std::string_view SAVE_KEY = "GRAPHIC_SETTING_SHADOWS";
    static constexpr auto ROLE = StoredValue::Role::PartOfLevel;

    static Engine::ShadowQuality Current() { return Engine::Quality::Current().Shadows(); }
    static void Set(Engine::ShadowQuality value) { Engine::Quality::Current().SetShadows(value); }
};

/// Soft particles on or off.
class SoftParticlesSetting : public ChoiceSettingOf<SoftParticlesSetting, bool> {
public:
    static constexpr std::string_view SAVE_KEY = "GRAPHIC_SETTING_SOFT_PARTICLES";
    static constexpr auto ROLE = StoredValue::Role::PartOfLevel;

    static bool Current() { return Engine::Quality::Current().SoftParticles(); }
    // Choosing true stores 1, and Load takes any number above 0 as true, so only 0 or less
    // switches the particles off.
    static void Set(bool value) { Engine::Quality::Current().SetSoftParticles(value); }
};

/// Real-time reflections on or off.
class RealtimeReflectionProbesSetting : public ChoiceSettingOf<RealtimeReflectionProbesSetting, bool> {
public:
    static constexpr std::string_view SAVE_KEY = "GRAPHIC_SETTING_REALTIME_REFLECTION_PROBES";
    static constexpr auto ROLE = StoredValue::Role::PartOfLevel;

    static bool Current() { return Engine::Quality::Current().ReflectionProbes(); }
    static void Set(bool value) { Engine::Quality::Current().SetReflectionProbes(value); }
};

/// A limit on frames a second.
class TargetFramerateSetting : public ChoiceSettingOf<TargetFramerateSetting, int32_t, 60> {
public:
    static constexpr std::string_view SAVE_KEY = "GRAPHIC_SETTING_TARGET_FRAME_RATE";
    static constexpr auto ROLE = StoredValue::Role::Independent;

    static int32_t Current() { return Engine::Application::FrameCap(); }
    // The 60 in the base class is just the value a choice stands for until content sets its field.
    // It takes effect when that choice is applied, not by itself.
    static void Set(int32_t value) { Engine::Application::SetFrameCap(value); }
};

} // namespace Orvane::GraphicSettings
