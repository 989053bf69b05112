/*
 * Turns the command line into one run of the game and its outcome into an exit status. Main
 * answers the requests that only print and hands the rest to Play, which claims the data folder,
 * registers types, mounts content and opens the devices, in that order, before it loads a scene or
 * templates and runs the loop. Failures to load content are shown on screen and remembered in a
 * flag, while other exceptions end the run and are printed by Main.
 */
#include "addons/Addons.h"
#include "apps/orvane/FrameStatsLog.h"
#include "apps/orvane/Options.h"
#include "apps/orvane/Preview.h"
#include "apps/orvane/ScreenshotKey.h"
#include "core/Vocabulary.h"
#include "engine/EngineTypes.h"
#include "engine/base/Files.h"
#include "engine/graphics/Quality.h"
#include "engine/net/LanDiscovery.h"
#include "engine/scene/Application.h"
#include "engine/scene/ContentReference.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "entities/BaseGameEntity.h"
#include "gamedata/GameInstance.h"
#include "host/Game.h"
#include "mmo/client/ui/UIMmoScreens.h"
#include "platform/Devices.h"
#include "platform/ImageFiles.h"
#include "platform/SecretService.h"
#include "platform/Window.h"
#include "ui/UITypes.h"
#include "ui/shell/launch/ContentErrorScreen.h"
#include "ui/shell/settings/graphics/GraphicSettingInitializer.h"

namespace Orvane {

namespace {

namespace Application = Engine::Application;

constexpr std::string_view FIRST_SCENE = "splash";
const Engine::Vector2Int DEFAULT_SIZE{1280, 720};
constexpr int DEFAULT_FRAME_CAP = 60;
// A fixed step, whatever the real clock says, so that the same count of frames covers the same
// game time: 90 frames are 3 seconds.
constexpr double COUNTED_FRAME_SECONDS = 1.0 / 30;
// Sets a mistake on the command line apart from a run that failed, which ends with EXIT_FAILURE.
constexpr int EXIT_USAGE = 2;

void RegisterTypes() {
    Engine::RegisterEngineTypes();
    RegisterGameTypes();
    RegisterAddons();
    RegisterUITypes();
    MMO::RegisterMmoScreenTypes();
}

// The game's own folders are mounted first and those of the command line after them, in the order
// given, as --content is to lie over the game's content. A missing folder of the game's own is
// skipped; Options has already refused a missing one from the user.
void MountContent(const Options& options) {
    const std::filesystem::path build = Engine::Files::ProgramFolder().parent_path();
    for (const char* folder : {"content", "written-content"}) {
        if (std::filesystem::is_directory(build / folder))
            Assets::MountFolder(build / folder);
    }
    for (const std::filesystem::path& folder : options.contentFolders)
        Assets::MountFolder(folder);
}

// The options come after the initializer, so that they have the last word over whatever it sets.
void ApplyGraphicSettings(const Options& options) {
    Application::SetFrameCap(DEFAULT_FRAME_CAP);
    GraphicSettings::GraphicSettingInitializer::Initialize();
    if (options.quality)
        Engine::Quality::Current().SetLevel(*options.quality);
    if (options.size)
        Engine::Screen::SetResolution({options.size->x, options.size->y});
}

// Steps the world itself instead of leaving that to Application::Run, and asks to quit before Play
// gets there. It needs options.frames to be set. A game that quits early ends the count, but the
// screenshot is still taken.
void RunCountedFrames(const Options& options) {
    for (int frame = 0; frame < *options.frames && !Application::IsQuitting(); ++frame)
        World::Step(COUNTED_FRAME_SECONDS);
    // A screen that cannot be captured makes value() throw, which Main turns into a failed exit.
    if (options.screenshot)
        Engine::Platform::SavePng(Engine::Screen::Capture().value(), *options.screenshot);
    if (!Application::IsQuitting())
        Application::Quit();
}

/// Whether the game's characters and things in an object, which need the data and the network manager that the launch
/// scenes bring, would start without them, and so could only fail.
bool NeedsRunningGame(const SceneObject& root) {
    // Inactive objects count too, as they could be activated later. Once a GameInstance exists,
    // nothing is searched and nothing is refused.
    return !GameInstance::Singleton() && root.FindInChildren<BaseGameEntity>(Engine::Inactive::Include);
}

/// A map started alone is refused with the reason.
void RefuseLoneMap(std::string_view scene) {
    // A scene that does not exist passes this check, so that the load that follows reports it as
    // missing.
    const std::string asset = fmt::format("scenes/{}", scene);
    if (!Assets::Exists(asset) || !NeedsRunningGame(Assets::Load<Engine::Scene>(asset)->Root()))
        return;
    throw Engine::LoadError(fmt::format(
        "{}.json: this is a map of the game, and it needs the game's data and a running game, which scenes/{}.json "
        "starts. Start without --scene and travel there, or start with --scene {}",
        asset, FIRST_SCENE, FIRST_SCENE));
}

/// So is a character or a thing of the game shown alone.
void RefuseLoneGameObjects(std::span<const std::string> templates) {
    // The whole list is checked before ShowTemplates copies the first one, so a refusal leaves
    // none of them half shown.
    for (const std::string& name : templates) {
        if (NeedsRunningGame(*Assets::Load<SceneObject>(name)))
            throw Engine::LoadError(fmt::format(
                "{}.json: this is one of the game's characters or things, and it needs the game's data and a running "
                "game, which scenes/{}.json starts. Show the model that it wears with --template, or meet it in the "
                "game",
                name, FIRST_SCENE));
    }
}

/// Two games on one folder would write over each other's saves, and a game that cannot write there loses its player's
/// work: the first is refused, the second told at once, on screen and in the log.
void ClaimDataFolder(const Options& options) {
    using enum Engine::Files::FolderClaim::Result;
    const Engine::Files::FolderClaim claim = Engine::Files::ClaimDataFolder();
    const std::string folder = Engine::Files::DataFolder().string();
    // This case throws, so Play goes no further. An offscreen run gets no message box, only the
    // text that Main prints.
    if (claim.result == InUse) {
        const std::string text = fmt::format("Another Orvane is already playing with the data folder {}. Close it "
                                             "first, or start this one with --data-dir and a folder of its own.",
                                             folder);
        if (!options.offscreen)
            Engine::Platform::ShowMessage("Orvane", text, true);
        throw std::runtime_error(text);
    }
    // This case only warns, and the game starts all the same.
    if (claim.result == Unwritable) {
        const std::string text = fmt::format(
            "Nothing can be saved in the data folder {} ({}): characters, worlds and settings will be lost when the "
            "game ends. Start it with --data-dir and a folder that can be written to keep them.",
            folder, claim.error.message());
        Log::Error("Orvane", "{}", text);
        if (!options.offscreen)
            Engine::Platform::ShowMessage("Orvane", text, false);
    }
}

// The scope guards and locals undo themselves in reverse order: the secret store lets go of its
// service before the service is destroyed, the engine is reset while the devices still exist, and
// the data folder is released last of all.
int Play(const Options& options) {
    // Must come before the claim, which is made on whichever folder is set by then.
    if (options.dataFolder)
        Engine::Files::SetDataFolder(*options.dataFolder);
    ClaimDataFolder(options);
    // Stands after the claim, so a start refused because another game holds the folder throws
    // before there is anything to release.
    const ScopeExit release(Engine::Files::ReleaseDataFolder);
    Application::SetMobile(options.mobile);
    if (options.discoveryAddress)
        Engine::LanDiscovery::OverrideBroadcastAddress(*options.discoveryAddress);
    RegisterTypes();
    MountContent(options);

    const Engine::Platform::Devices devices({"Orvane", options.size.value_or(DEFAULT_SIZE), options.offscreen});
    const ScopeExit tidy(Engine::ResetEngine);
    const std::unique_ptr<Engine::Platform::SecretService> secrets = Engine::Platform::SecretService::Connect();
    Engine::SecretStore::Install(secrets.get());
    const ScopeExit forgetSecrets([] { Engine::SecretStore::Install(nullptr); });
    ApplyGraphicSettings(options);
    if (options.screenshotFolder)
        StartScreenshotKey(*options.screenshotFolder);
    if (options.stats)
        StartFrameStatsLog(devices);
    // Set by a failure at any time in the run, not only at the start. It also tells the handler
    // below whether the failure has been reported already.
    bool hasContentErrors = false;
    Engine::Scenes::OnFailed().Add([&](const std::string&, const Engine::LoadError& failure) {
        hasContentErrors = true;
        ContentErrorScreen::Show(failure.Problems());
    });
    try {
        if (options.scene)
            RefuseLoneMap(*options.scene);
        // With neither option the first scene loads; with --template alone no scene does; with
        // both, the templates are put into the named scene.
        if (options.scene || options.templates.empty())
            Engine::Scenes::Load(options.scene.value_or(std::string(FIRST_SCENE)));
        if (!options.templates.empty()) {
            RefuseLoneGameObjects(options.templates);
            ShowTemplates(options.templates);
        }
    } catch (const Engine::LoadError& failure) {
        // A scene's load has reported its own failure; a template's and a refused map's have not.
        if (!hasContentErrors)
            Engine::Scenes::ReportFailure(
                options.scene.value_or(options.templates.empty() ? "" : options.templates.front()), failure);
    }

    if (options.frames)
        RunCountedFrames(options);
    const int exitCode = Application::Run();
    // A content error makes the run a failure even when the player then quits normally, so a
    // script can tell from the status.
    return hasContentErrors ? EXIT_FAILURE : exitCode;
}

// Mistakes in the arguments are caught apart from failures of the run, as they get a status of
// their own and a hint at --help.
int Main(std::span<char* const> arguments) {
    Options options;
    try {
        options = Options::Parse(arguments);
    } catch (const std::exception& mistake) {
        fmt::print(stderr, "orvane: {} Try --help.\n", mistake.what());
        return EXIT_USAGE;
    }
    if (options.help) {
        fmt::print("{}", Options::Usage());
        return EXIT_SUCCESS;
    }
    if (options.contentReference) {
        // The reference needs the registered types alone, so it is printed without claiming the
        // data folder or opening a window.
        RegisterTypes();
        fmt::print("{}", Engine::ContentReference());
        return EXIT_SUCCESS;
    }

    try {
        return Play(options);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "orvane: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}

} // namespace
} // namespace Orvane

int main(int count, char** arguments) {
    // Skips the program's own name, so that Parse sees only options and their values.
    return Orvane::Main({arguments + 1, arguments + count});
}
