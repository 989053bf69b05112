#include "engine/net/transport/EnetMemory.h"

#include <enet/enet.h>

#include <array>
#include <cstdlib>
#include <utility>

namespace Orvane::Engine::EnetMemory {
namespace {

/// Before each block, so that it is freed by the right list; the block after it keeps the heap's alignment.
struct alignas(std::max_align_t) BlockHeader {
    /// Into SIZE_CLASSES, or LARGE for a block that the heap gives and takes back directly.
    size_t sizeClass = 0;
    /// The next spare of its class, while it is one.
    BlockHeader* next = nullptr;
};

constexpr std::array<size_t, 6> SIZE_CLASSES{64, 128, 256, 512, 1024, 2048};
constexpr size_t LARGE = SIZE_CLASSES.size();
/// Enough for the packets of a few ticks of a crowded server; more than that goes back to the heap.
constexpr std::array<size_t, SIZE_CLASSES.size()> MAX_SPARES{8192, 8192, 4096, 2048, 1024, 1024};

size_t SizeClassOf(size_t bytes) {
    for (size_t sizeClass = 0; sizeClass < SIZE_CLASSES.size(); ++sizeClass) {
        if (bytes <= SIZE_CLASSES[sizeClass]) {
            return sizeClass;
        }
    }
    return LARGE;
}

struct Spares {
    std::array<BlockHeader*, SIZE_CLASSES.size()> heads{};
    std::array<size_t, SIZE_CLASSES.size()> counts{};

    ~Spares();
};

// Trivially destroyed, so it can still be read after the thread's spares are gone: a block freed while the thread
// ends, or by a static object destroyed after them, then goes straight back to the heap.
thread_local bool isThreadEnding = false;
thread_local Spares spares;

Spares::~Spares() {
    isThreadEnding = true;
    for (BlockHeader* head : heads) {
        while (head) {
            std::free(std::exchange(head, head->next));
        }
    }
}

void* ENET_CALLBACK Allocate(size_t bytes) {
    return Take(bytes);
}

void ENET_CALLBACK Free(void* block) {
    Give(block);
}

} // namespace

void Install() {
    static const bool isInstalled = [] {
        ENetCallbacks callbacks{};
        callbacks.malloc = Allocate;
        callbacks.free = Free;
        return enet_initialize_with_callbacks(ENET_VERSION, &callbacks) == 0;
    }();
    (void)isInstalled;
}

void* Take(size_t bytes) {
    const size_t sizeClass = SizeClassOf(bytes);
    if (sizeClass != LARGE && !isThreadEnding) {
        if (BlockHeader* spare = spares.heads[sizeClass]) {
            spares.heads[sizeClass] = spare->next;
            --spares.counts[sizeClass];
            return spare + 1;
        }
        bytes = SIZE_CLASSES[sizeClass];
    }
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + bytes));
    if (!header) {
        return nullptr;
    }
    header->sizeClass = sizeClass;
    return header + 1;
}

void Give(void* block) {
    if (!block) {
        return;
    }
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    const size_t sizeClass = header->sizeClass;
    if (sizeClass == LARGE || isThreadEnding || spares.counts[sizeClass] >= MAX_SPARES[sizeClass]) {
        std::free(header);
        return;
    }
    header->next = spares.heads[sizeClass];
    spares.heads[sizeClass] = header;
    ++spares.counts[sizeClass];
}

size_t SpareCount() {
    size_t count = 0;
    for (size_t sizeClass : spares.counts) {
        count += sizeClass;
    }
    return count;
}

} // namespace Orvane::Engine::EnetMemory
