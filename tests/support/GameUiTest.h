#pragma once

#include "engine/base/Files.h"
#include "mmo/client/ui/UIMmoScreens.h"
#include "support/GameTest.h"
#include "support/UiDriver.h"
#include "ui/UITypes.h"

namespace Orvane::Testing {

/// A GameTest with every screen class and the shipped layouts, but none of the shipped definitions.
class GameUiTest : public GameTest, public UiDriver {
public:
    GameUiTest() {
        RegisterUITypes();
        MMO::RegisterMmoScreenTypes();
        const std::filesystem::path build = Engine::Files::ProgramFolder().parent_path();
        Assets::MountFolder(build / "content");
        // The character window names the places on the body by their armour types, and the status window the
        // attributes.
        for (const char* folder : {"constants", "input", "languages", "ui", "item-types/armor", "attributes"})
            MountShippedFolder(build / "written-content", folder);
        CreateEventSystem();
    }

    ~GameUiTest() override {
        World::Reset();
        ResetUI();
    }

private:
    static void MountShippedFolder(const std::filesystem::path& content, const char* folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(content / folder)) {
            if (entry.is_regular_file())
                files[entry.path().lexically_relative(content)] = Engine::Files::Read(entry).value();
        }
        AddFiles(std::move(files));
    }
};

} // namespace Orvane::Testing
