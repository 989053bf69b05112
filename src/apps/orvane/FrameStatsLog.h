#pragma once

#include "core/Vocabulary.h"
#include "platform/Devices.h"

namespace Orvane {

/// Logs every few seconds how fast the game draws, with how many draw calls and triangles, and the most memory that
/// the process has held.
class FrameStatsLog : public Component {
public:
    static constexpr double PERIOD_SECONDS = 5;

    const Engine::Platform::Devices* devices = nullptr;

    static void Describe(TypeBuilder<FrameStatsLog>& type);

protected:
    void Update() override;

private:
    double _since = -1;
    int _frames = 0;
};

/// Registers FrameStatsLog and puts one into the world that outlives every scene.
void StartFrameStatsLog(const Engine::Platform::Devices& devices);

} // namespace Orvane
