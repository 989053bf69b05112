#pragma once

#include <filesystem>

#include "core/Vocabulary.h"

namespace Orvane {

/// Saves a picture of the window into a folder at each press of F12, numbered from 1.
class ScreenshotKey : public Component {
public:
    std::filesystem::path folder;

    static void Describe(TypeBuilder<ScreenshotKey>& type);

protected:
    void Update() override;

private:
    int _taken = 0;
};

/// Registers ScreenshotKey and puts one into the world that outlives every scene.
void StartScreenshotKey(const std::filesystem::path& folder);

} // namespace Orvane
