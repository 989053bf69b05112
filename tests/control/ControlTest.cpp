/*
 * Mounts the built content folder, then copies from the written content two named files and
 * whatever lies directly in three folders, and registers them under their relative names.
 */
#include "control/ControlTest.h"

#include "engine/base/Files.h"

namespace Orvane::Testing {

void ControlTest::MountShippedControls() {
    const std::filesystem::path build = Engine::Files::ProgramFolder().parent_path();
    const std::filesystem::path written = build / "written-content";
    Assets::MountFolder(build / "content");

    std::vector<std::string> names{"effects/disc.json", "ui/screen.json"};
    // The iterator throws if a folder is missing and does not descend into subfolders.
    for (const char* folder : {"controllers", "cameras", "input"}) {
        for (const auto& file : std::filesystem::directory_iterator(written / folder))
            names.push_back(fmt::format("{}/{}", folder, file.path().filename().string()));
    }
    std::map<std::string, std::string> files;
    for (const std::string& name : names)
        files[name] = Engine::Files::Read(written / name).value();
    AddFiles(std::move(files));
}

} // namespace Orvane::Testing
