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
#include "host/Game.h"
#include "platform/Devices.h"
#include "platform/ImageFiles.h"
#include "platform/SecretService.h"
#include "ui/UITypes.h"
#include "ui/shell/settings/graphics/GraphicSettingInitializer.h"

namespace Orvane {

namespace {

namespace Application = Engine::Application;

constexpr std::string_view FIRST_SCENE = "splash";
const Engine::Vector2Int DEFAULT_SIZE{1280, 720};
constexpr int DEFAULT_FRAME_CAP = 60;
constexpr double COUNTED_FRAME_SECONDS = 1.0 / 30;
constexpr int EXIT_USAGE = 2;

void RegisterTypes() {
    Engine::RegisterEngineTypes();
    RegisterGameTypes();
    RegisterAddons();
    RegisterUITypes();
}

void MountContent(const Options& options) {
    const std::filesystem::path build = Engine::Files::ProgramFolder().parent_path();
    for (const char* folder : {"content", "written-content"}) {
        if (std::filesystem::is_directory(build / folder))
            Assets::MountFolder(build / folder);
    }
    for (const std::filesystem::path& folder : options.contentFolders)
        Assets::MountFolder(folder);
}

void ApplyGraphicSettings(const Options& options) {
    Application::SetFrameCap(DEFAULT_FRAME_CAP);
    GraphicSettings::GraphicSettingInitializer::Initialize();
    if (options.quality)
        Engine::Quality::Current().SetLevel(*options.quality);
    if (options.size)
        Engine::Screen::SetResolution({options.size->x, options.size->y});
}

void RunCountedFrames(const Options& options) {
    for (int frame = 0; frame < *options.frames && !Application::IsQuitting(); ++frame)
        World::Step(COUNTED_FRAME_SECONDS);
    if (options.screenshot)
        Engine::Platform::SavePng(Engine::Screen::Capture().value(), *options.screenshot);
    if (!Application::IsQuitting())
        Application::Quit();
}

int Play(const Options& options) {
    if (options.dataFolder)
        Engine::Files::SetDataFolder(*options.dataFolder);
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
    if (options.scene || options.templates.empty())
        Engine::Scenes::Load(options.scene.value_or(std::string(FIRST_SCENE)));
    if (!options.templates.empty())
        ShowTemplates(options.templates);

    if (options.frames)
        RunCountedFrames(options);
    return Application::Run();
}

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
    return Orvane::Main({arguments + 1, arguments + count});
}
