/*
 * Start launches Run on a worker, and the main thread polls Update until _isDone is set.
 */
#include "core/helpers/ThreadedJob.h"

namespace Orvane {

void ThreadedJob::Start() {
    // Joins any earlier run before its flags are reset; assigning to a std::thread that is still
    // joinable would end the program.
    Abort();
    _isDone = false;
    _isAborted = false;
    _exception = nullptr;
    _thread = std::thread(&ThreadedJob::Run, this);
}

void ThreadedJob::Abort() {
    _isAborted = true;
    if (_thread.joinable())
        _thread.join();
}

bool ThreadedJob::Update() {
    if (!IsDone())
        return false;
    OnFinished();
    return true;
}

Task<> ThreadedJob::WaitFor() {
    while (!Update())
        co_await NextFrame();
    if (IsError()) {
        Log::Error("ThreadedJob", "The job has failed");
        Log::Guard("ThreadedJob", [this] { std::rethrow_exception(_exception); });
    }
}

void ThreadedJob::Run() {
    try {
        ThreadFunction();
    } catch (...) {
        _exception = std::current_exception();
    }
    // Set last, so that whoever reads true also sees the finished _exception.
    _isDone = true;
}

} // namespace Orvane
