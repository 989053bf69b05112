#include "engine/net/transport/EnetMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>

namespace Orvane::Engine {
namespace {

/// On a thread of its own, whose lists start empty whatever ran before on the test's thread.
void BlocksOfASizeAreReused() {
    const size_t sparesBefore = EnetMemory::SpareCount();
    ASSERT_EQ(sparesBefore, 0u);
    void* small = EnetMemory::Take(40);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(small) % alignof(std::max_align_t), 0u);
    // The whole of its size class is usable, not just what was asked for.
    std::memset(small, 0xab, 64);
    EnetMemory::Give(small);
    EXPECT_EQ(EnetMemory::SpareCount(), sparesBefore + 1);
    // Any size of the same class takes the spare, and a bigger one does not.
    EXPECT_EQ(EnetMemory::Take(64), small);
    void* bigger = EnetMemory::Take(65);
    EXPECT_NE(bigger, small);
    EXPECT_EQ(EnetMemory::SpareCount(), sparesBefore);

    void* large = EnetMemory::Take(64 * 1024);
    ASSERT_NE(large, nullptr);
    std::memset(large, 0, 64 * 1024);
    EnetMemory::Give(large);
    EXPECT_EQ(EnetMemory::SpareCount(), sparesBefore);

    EnetMemory::Give(small);
    EnetMemory::Give(bigger);
    EnetMemory::Give(nullptr);
    EXPECT_EQ(EnetMemory::SpareCount(), sparesBefore + 2);
}

TEST(EnetMemory, BlocksOfASizeAreReusedAndLargeOnesGoBackToTheHeap) {
    std::thread(BlocksOfASizeAreReused).join();
}

TEST(EnetMemory, ABlockMayBeFreedOnAnotherThreadAndOutliveTheThreadThatTookIt) {
    void* fromThread = nullptr;
    std::thread([&] {
        fromThread = EnetMemory::Take(100);
        void* kept = EnetMemory::Take(100);
        EnetMemory::Give(kept);
        EXPECT_EQ(EnetMemory::SpareCount(), 1u);
    }).join();
    ASSERT_NE(fromThread, nullptr);
    std::memset(fromThread, 1, 128);
    const size_t sparesBefore = EnetMemory::SpareCount();
    EnetMemory::Give(fromThread);
    EXPECT_EQ(EnetMemory::SpareCount(), sparesBefore + 1);
    EXPECT_EQ(EnetMemory::Take(128), fromThread);
    EnetMemory::Give(fromThread);
}

} // namespace
} // namespace Orvane::Engine
