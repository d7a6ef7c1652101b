// The allocator's limit for blocks mapped on their own, fixed.
#include "platform/HeapPolicy.h"

#include <malloc.h>

namespace plat {

namespace {
// The allocator's own starting value: a fixed setting keeps it there.
constexpr int kMapThresholdBytes = 128 * 1024;
}  // namespace

void ReturnLargeBlocksToTheSystem() { mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes); }

}  // namespace plat
