#include "engine/base/MainThreadWake.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace Orvane::Engine {
namespace {

int Descriptor() {
    static const int descriptor = [] {
        const int made = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (made < 0)
            throw std::runtime_error("The main thread's wake cannot be made");
        return made;
    }();
    return descriptor;
}

} // namespace

void WakeMainThread() {
    const uint64_t one = 1;
    // A full counter is still readable: the wake is there either way.
    (void)write(Descriptor(), &one, sizeof(one));
}

int MainThreadWakeDescriptor() {
    return Descriptor();
}

void ClearMainThreadWake() {
    uint64_t count = 0;
    (void)read(Descriptor(), &count, sizeof(count));
}

} // namespace Orvane::Engine
