#pragma once

#include <atomic>
#include <thread>

#include "core/Vocabulary.h"

namespace Orvane {

/// Work on a thread of its own, which must touch nothing of the world. A subclass whose work uses its own members
/// calls Abort in its destructor.
class ThreadedJob : public Engine::Referable {
public:
    ~ThreadedJob() override { ThreadedJob::Abort(); }

    bool IsDone() const { return _isDone; }
    bool IsError() const { return Exception() != nullptr; }
    /// What the work threw, once it is done.
    std::exception_ptr Exception() const { return IsDone() ? _exception : nullptr; }

    virtual void Start();
    /// Asks the work to stop, and waits until it has returned.
    virtual void Abort();
    /// Once the work is done, calls OnFinished and returns true.
    virtual bool Update();
    /// Calls Update every frame until then, and logs a failure.
    Task<> WaitFor();

protected:
    /// Runs on the worker. Long work should return when IsAborted.
    virtual void ThreadFunction() {}
    /// Runs on the main thread.
    virtual void OnFinished() {}

    bool IsAborted() const { return _isAborted; }

private:
    void Run();

    std::atomic<bool> _isDone = false;
    std::atomic<bool> _isAborted = false;
    std::exception_ptr _exception;
    std::thread _thread;
};

} // namespace Orvane
