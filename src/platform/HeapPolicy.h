// How the process's heap hands memory back to the system.
#pragma once

namespace plat {

// Large blocks (pictures decoded while loading, textures of a stage that ended) are mapped on
// their own and given back to the system when freed. Left to itself the allocator raises that
// limit after the first such block is freed, and the pictures decoded at start-up then stay in
// the heap's free space for the whole run. Call once, before anything is loaded.
void ReturnLargeBlocksToTheSystem();

}  // namespace plat
