#pragma once

#include <cstddef>

namespace Orvane::Engine {

/// ENet asks for a few small blocks for every packet that it sends or receives (the packet, its command, a received
/// packet's bytes), and gives them back within a tick or two: a crowded server's heap would see thousands of such
/// calls a tick. Once installed, ENet takes its blocks from lists of spares kept by each thread, by size, and the
/// heap sees only the lists' growth.
namespace EnetMemory {

/// Hands ENet its allocator. Safe to call often; only the first call does anything, and it must come before ENet
/// allocates anything (a host is made), since the blocks are freed the same way as they were given.
void Install();

/// For tests: a block as ENet takes it, and back.
void* Take(size_t bytes);
void Give(void* block);
/// How many blocks the calling thread keeps for reuse, of all sizes.
size_t SpareCount();

} // namespace EnetMemory
} // namespace Orvane::Engine
