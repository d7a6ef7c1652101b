// The size limit of the live stage map (one block per cell, rows of 2^k cells, a border of empty cells around the stage).
#pragma once

// Cells the live map may hold; a larger stage is refused.
constexpr long long kMaxMapCells = 1LL << 22;
