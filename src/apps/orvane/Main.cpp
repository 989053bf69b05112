#include "addons/Addons.h"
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
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Faction.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "host/Game.h"
#include "host/LanRpgNetworkManager.h"
#include "platform/Devices.h"
#include "platform/ImageFiles.h"
#include "records/PlayerCharacterData.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "ui/UITypes.h"
#include "ui/shell/hotkeys/UICharacterHotkey.h"
#include "ui/shell/hud/UISceneGameplay.h"
#include "ui/shell/settings/graphics/GraphicSettingInitializer.h"
#include "world/npc/NpcEntity.h"
#include <cstdlib>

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

void PeekPlay(int frame) {
    static bool started = false;
    const char* peek = std::getenv("PEEK");
    if (!peek || started || Engine::Scenes::Current() != "home")
        return;
    started = true;
    const auto* entity = Assets::Load<BasePlayerCharacterEntity>(std::string("entities/players/") + peek);
    const auto* map = Assets::Load<BaseMapInfo>("maps/vale");
    auto character = std::make_shared<PlayerCharacterData>();
    SetNewPlayerCharacterData(*character, "Tester", entity->characterDatabases.front()->DataId(), entity->EntityId(),
                              Assets::Load<Faction>("factions/dawn")->DataId());
    character->SetId("tester");
    character->SetCurrentMapName(map->Id());
    character->SetCurrentPosition(map->startPosition);
    auto* manager = World::Find<LanRpgNetworkManager>();
    manager->selectedCharacter = character;
    manager->startType = LanRpgNetworkManager::GameStartType::SinglePlayer;
    manager->StartGame();
}

void PeekAct(int frame) {
    const char* act = std::getenv("PEEK_ACT");
    BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity();
    static int arrived = -1;
    if (!act || !player)
        return;
    if (arrived < 0)
        arrived = frame;
    if (frame == arrived + 20 && std::string(act) == "talk") {
        for (auto* e : World::FindAll<NpcEntity>())
            if (e->Title() == "Wren")
                e->OnActivate();
    }
    if (frame == arrived + 10) {
        const int index =
            IndexOfNonEquipItem(*player, Assets::Load<BaseItem>("items/supplies/health-potion")->DataId());
        if (index >= 0)
            player->AssignItemHotkey("HOTKEY_1", *player->NonEquipItems()[index]);
        if (player->Skills().Count() > 0)
            player->AssignSkillHotkey("HOTKEY_2", *player->Skills()[0]);
        if (std::string(act) == "assign")
            for (UIBase* ui : World::FindAll<UIBase>(Engine::Inactive::Include))
                if (ui->Owner().Name() == "HotkeyAssigner") {
                    for (auto* slot : World::FindAll<UICharacterHotkey>())
                        if (slot->HotkeyId() == "HOTKEY_3")
                            slot->OnClickAssign();
                }
        if (std::string(act) == "near" || std::string(act) == "talk") {
            auto* npc = World::FindAll<BaseGameEntity>()[0];
            for (auto* e : World::FindAll<BaseGameEntity>())
                if (e->Title() == "Wren")
                    npc = e;
            player->Teleport(npc->Owner().Position() + Vector3(0, 0.3f, -1.5f), Quaternion());
        }
        if (std::string(act) == "dead") {
            player->SetCurrentHp(0);
            player->onDead.Raise();
        }
        if (std::string(act) == "settings")
            for (UIBase* ui : World::FindAll<UIBase>(Engine::Inactive::Include))
                if (ui->Owner().Name() == "Settings")
                    ui->Show();
    }
}

void RunCountedFrames(const Options& options) {
    for (int frame = 0; frame < *options.frames && !Application::IsQuitting(); ++frame) {
        PeekPlay(frame);
        PeekAct(frame);
        World::Step(COUNTED_FRAME_SECONDS);
    }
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
    ApplyGraphicSettings(options);
    if (options.screenshotFolder)
        StartScreenshotKey(*options.screenshotFolder);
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
