/*
 * Keeps one list of lines, which is emptied by the first Draw or Lines call of a new frame.
 */
#include "engine/graphics/DebugLines.h"

#include "engine/base/Time.h"

namespace Orvane::Engine::DebugLines {

namespace {

std::vector<Line> frameLines;
int64_t linesFrame = 0;

std::vector<Line>& LinesOfThisFrame() {
    // The exchange notes the current frame and returns the one noted before.
    if (std::exchange(linesFrame, Time::FrameCount()) != Time::FrameCount())
        frameLines.clear();
    return frameLines;
}

} // namespace

void Draw(Vector3 from, Vector3 to, Color color) {
    LinesOfThisFrame().push_back({from, to, color});
}

std::span<const Line> Lines() {
    return LinesOfThisFrame();
}

void Reset() {
    frameLines.clear();
}

} // namespace Orvane::Engine::DebugLines
